/*
 * Turns sample words into serial flash units: Step finds clock edges and collects lane bits, and
 * at a full unit phase decides from m_framePos and the current descriptor what the unit is. A
 * command unit fills m_current through Lookup, and applyFlags turns its flag bits into mode
 * changes. Data units go to registerWrite, whose octal and lane changes wait in the m_pending
 * fields until ResetFrame. The host calls Start first, since it loads the part and clears what
 * most setters write. For each frame it then calls ResetFrame and ArmCommand, and Step for each
 * change.
 */
#include "plugins/dec_sflash/SflashBusEngine.h"

#include <algorithm>
#include <cstdio>

namespace sflash {

namespace {

// The shift works on all 64 bits, as flag numbers here go up to 61.
inline bool flag(uint64_t flags, int bit) { return (flags >> bit) & 1; }

// framePos saturates far beyond any header (the longest dummy phase is 512 bits), so that a
// frame of endless data does not wrap it.
constexpr int kFramePosCap = 0x7FFF;

} // namespace

// The one process-wide command table: the host runs one decode at a time.
bool SflashBusEngine::Start(const _PLUGINCFG *cfg)
{
    // The part is loaded before anything else because its header words 0 and 1 supply the timings
    // when the settings leave those fields at zero.
    const uint32_t partId = cfg->dwSettings[2];
    LoadPart(m_part, partId);

    const uint64_t mhz = cfg->u64SampleRate / 1000000;
    // The sample period in hundredths of a nanosecond: 200 MHz gives 1000 / 200 * 100 = 500, that
    // is 5 ns. The settings fields are scaled to the same unit, so a tCLQV field of 4 is 500 as
    // well.
    const int64_t p = mhz ? int64_t(1000.0 / double(mhz) * 100) : 0;
    const uint32_t word0 = cfg->dwSettings[0];
    const uint32_t tclqvField = (word0 >> 24) & 0xF, tshslField = (word0 >> 16) & 0xFF;
    const int64_t tclqv = tclqvField ? int64_t(tclqvField) * 125 : int64_t(m_part.HeaderWord(0));
    const int64_t tshsl = tshslField ? int64_t(tshslField) * 500 : int64_t(m_part.HeaderWord(1));
    auto samples = [&](int64_t t) -> int {
        if (p < 1)
            return t > 0 ? 1 : 0; // a rate below 1 MHz has no usable period
        // Rounds up so that a wait is not cut short: t = 625 at p = 500 gives 2 samples. The cap
        // keeps the result inside an int.
        return int(std::min<int64_t>(t / p + (t % p ? 1 : 0), 1 << 30));
    };
    m_tclqvSamples = samples(tclqv);
    // A sample longer than tCLQV: the output a falling edge launches has settled by the sample
    // after it, so the first change after the edge already shows the new bit.
    m_settledBySample = p >= 1 && tclqv > 0 && tclqv < p;
    m_readWait = m_settledBySample ? 1 : m_tclqvSamples;
    m_tshslSamples = samples(tshsl);

    // Everything from here on returns to power-up state, including what SetCommandQuadStart,
    // SetOctal and similar setters write, so they must be called after Start. m_readOnRisingEdge
    // and m_quadEnableTracking are left as they were.
    m_bitCount = 0;
    m_readDirection = false;
    m_laneMode = kX1;
    m_lastOpcode = -1;
    m_lastIndex = kUnknownIndex;
    m_commandArmed = false;
    m_wrapActive = false;
    m_wrapCode = 0;
    m_wrapWriteState = 0;
    m_continuousRead = m_addressSuppressed = m_skipFirstEdge = m_continuousReadAllowed = false;
    m_continuousReadAlways = false;
    m_quadCommandMode = m_fourByteMode = m_skipReadData = m_singleLaneOnly = m_unknownAsRead = false;
    m_dummyFamily = -1;
    m_dummyCode = 0;
    m_dummyRuleActive = m_dummyFromSettings = false;
    m_settingsVariant = 0;
    m_strobeAllowed = m_strobeForced = m_strobeInUse = false;
    m_octalMode = false;
    m_octalVendorClass = 0;
    m_dualCommandMode = false;
    m_octalWriteState = m_ioModeWriteState = m_fourByteWriteState = m_configWriteKind = 0;
    m_quadEnableState = 0;
    m_commandExtensionPending = false;
    m_octalDummyClocks = 0;
    // -1 means that no change is waiting; 0 is a real value here, as it switches the mode off at
    // the next frame.
    m_pendingOctal = m_pendingDoubleTransfer = m_pendingLaneMode = -1;
    m_doubleTransfer = m_doubleTransferAtFrameStart = false;
    m_sampleLevel = 1;
    m_readLevel = m_readOnRisingEdge ? 1 : 0;
    m_readPending = m_launchWaiting = false;
    m_current = CurrentCommand();
    m_currentFlags = 0;
    m_previousArmsReset = false;
    m_framePos = m_extensionBits = m_dataUnits = 0;
    m_clockSlot = kSlotSclk;
    return true;
}

void SflashBusEngine::SetChannelMap(const int32_t *map)
{
    // Limits each channel to 0-127, so level() reads at most byte 15 of the sample word. An
    // unassigned (negative) channel reads channel 0.
    for (int s = 0; s < kSlots; ++s)
        m_slots[s] = map[s] < 0 ? 0 : map[s] > 127 ? 127 : map[s];
    // SIO0-SIO3 on four ascending channels of one byte (the usual wiring): the four lanes are
    // one shift and mask of that byte.
    const int32_t sio0 = m_slots[kSlotSio0];
    // SIO0 may sit at bit 4 at most: from there SIO3 is bit 7, while from bit 5 it would fall into
    // the next byte.
    m_quadPacked = (sio0 & 7) <= 4 && m_slots[kSlotSio1] == sio0 + 1 && m_slots[kSlotSio2] == sio0 + 2 &&
                   m_slots[kSlotSio3] == sio0 + 3;
}

void SflashBusEngine::SetContinuousReadStart(bool on)
{
    if (!on)
        return;
    // A continuous-read frame carries no command byte, so the command it continues has to be in
    // place beforehand. Lookup is given m_quadCommandMode, so SetCommandQuadStart must come before
    // this call.
    m_continuousRead = m_continuousReadAllowed = true;
    Lookup(m_part, 0xEB, m_quadCommandMode, &m_current, &m_lastIndex);
    m_lastOpcode = 0xEB;
    m_currentFlags = m_current.flags;
}

void SflashBusEngine::SetContinuousReadAlways(bool on)
{
    if (!on)
        return;
    SetContinuousReadStart(true);
    // Unlike m_continuousRead, this flag is not cleared by a mode byte or by deviceReset; only
    // Start clears it.
    m_continuousReadAlways = true;
}

// Fixes the dummy code from outside the bus traffic: m_dummyFromSettings makes registerWrite
// ignore configuration writes. The top byte of the part id picks the rule family that
// applyDummyRule will use, so the part must be loaded first. applyFlags also calls this for flag
// bit 52.
void SflashBusEngine::SetDummyOverride(bool enable, int code)
{
    m_dummyFromSettings = enable;
    if (!enable) {
        m_dummyCode = 0;
        m_dummyRuleActive = false;
        return;
    }
    m_dummyCode = code;
    m_dummyRuleActive = true;
    switch (m_part.id >> 24) {
    case 0x1E: m_dummyFamily = 4; break;
    case 0x9D: m_dummyFamily = 7; break;
    case 0x20: m_dummyFamily = 3; break;
    case 0xC2:
    case 0xC8: m_dummyFamily = (m_part.flags & 0x400) ? 6 : 0; break;
    default: m_dummyFamily = 0; break;
    }
}

// The class chosen here tells command() what follows an opcode in octal mode: classes 0, 2 and 4
// expect a command extension byte, classes 1 and 3 switch to double transfer. Switching octal off
// leaves m_doubleTransfer as it is.
void SflashBusEngine::SetOctal(bool octal, bool singleTransfer)
{
    m_octalMode = octal;
    if (!octal) {
        m_octalVendorClass = 0;
        return;
    }
    m_doubleTransfer = !singleTransfer;
    m_octalWriteState = 0;
    switch (m_part.id >> 24) {
    case 0x20: m_octalVendorClass = 4; break;
    case 0x34: m_octalVendorClass = 2; break;
    case 0x9D:
    case 0xEF: m_octalVendorClass = 3; break;
    case 0x9F: m_octalVendorClass = 1; break;
    case 0xC2:
    case 0xC7:
    case 0xC8: m_octalVendorClass = 0; break;
    default: break; // other makers keep the class they had
    }
}

// Prepares the state for a new frame but does not arm the command. An unknown opcode clears
// m_commandArmed, so without a new ArmCommand the next frame would be taken as plain data from its
// first byte.
void SflashBusEngine::ResetFrame()
{
    m_bitCount = 0;
    m_currentFlags = 0;
    m_clockSlot = kSlotSclk;
    m_commandExtensionPending = m_strobeForced = m_strobeInUse = m_skipFirstEdge = m_readPending = false;
    m_launchWaiting = false;
    m_octalDummyClocks = 0;
    m_framePos = m_extensionBits = m_dataUnits = 0;
    if (m_quadEnableTracking)
        m_quadEnableState = 0;
    // The command byte always comes from the host; the unknown-command direction is taken once a
    // command is found unknown.
    m_readDirection = false;
    // Double transfer outlives a frame only in continuous read or octal mode; otherwise the next
    // command byte starts in single transfer. This runs before the pending values are applied, so
    // a register write from the last frame has the final word.
    if (!(m_continuousRead || m_continuousReadAlways || m_octalMode))
        m_doubleTransfer = false;
    if (m_doubleTransferAtFrameStart)
        m_doubleTransfer = true;
    m_configWriteKind = 0;
    // A four-byte register write normally ends with its frame, so later data is not taken for that
    // register.
    if (!m_continuousRead)
        m_fourByteWriteState = 0;
    m_readLevel = m_readOnRisingEdge ? 1 : 0;
    // Mode changes from register writes take effect here and not when written, because the rest of
    // the writing frame still runs in the old mode.
    if (m_pendingOctal >= 0) {
        m_octalMode = m_pendingOctal != 0;
        m_octalWriteState = 0;
        m_pendingOctal = -1;
    }
    if (m_pendingDoubleTransfer >= 0) {
        m_doubleTransfer = m_pendingDoubleTransfer != 0;
        m_pendingDoubleTransfer = -1;
    }
    if (m_pendingLaneMode >= 0) {
        // A lane mode from a register write is the mode the next frames' commands run in.
        m_quadCommandMode = m_pendingLaneMode == kX4;
        m_pendingLaneMode = -1;
    }
    // The width of the command byte, with quad ahead of dual and dual ahead of octal. A quad mode
    // changed by applyFlags during a frame reaches the command lanes only through this line.
    m_laneMode = m_quadCommandMode ? kX4 : m_dualCommandMode ? kX2 : m_octalMode ? kX8 : kX1;
}

int SflashBusEngine::level(int slot) const
{
    const int32_t ch = m_slots[slot];
    // Channels are packed lowest bit first: channel 10 is bit 2 of byte 1.
    return (m_word[ch >> 3] >> (ch & 7)) & 1;
}

uint32_t SflashBusEngine::lanes() const
{
    switch (m_laneMode) {
    // With one lane the host sends on SIO0 and the flash answers on SIO1, so the direction picks
    // the wire. In the wider modes both sides share the same lanes, with SIO0 as the lowest bit.
    case kX1: return uint32_t(level(m_readDirection ? kSlotSio1 : kSlotSio0));
    case kX2: return uint32_t(level(kSlotSio1) << 1 | level(kSlotSio0));
    case kX4:
        if (m_quadPacked) {
            const int32_t sio0 = m_slots[kSlotSio0];
            return uint32_t(m_word[sio0 >> 3] >> (sio0 & 7)) & 0xF;
        }
        return uint32_t(level(kSlotSio3) << 3 | level(kSlotSio2) << 2 | level(kSlotSio1) << 1 | level(kSlotSio0));
    default: {
        uint32_t v = 0;
        // Relies on the slots of SIO0 to SIO7 being consecutive (2 to 9).
        for (int s = kSlotSio7; s >= kSlotSio0; --s)
            v = v << 1 | uint32_t(level(s));
        return v;
    }
    }
}

// Sets the data width from flag bits 4, 5 and 50, the first one set counting. With none set the
// width stays, so a command in quad mode keeps four lanes for its data.
void SflashBusEngine::applyDataLanes()
{
    if (flag(m_currentFlags, 4))
        m_laneMode = kX2;
    else if (flag(m_currentFlags, 5))
        m_laneMode = kX4;
    else if (flag(m_currentFlags, 50))
        m_laneMode = kX8;
}

// The counterpart for the address phase, from bits 6, 7 and 51, also leaving the width alone when
// none is set.
void SflashBusEngine::applyAddressLanes()
{
    if (flag(m_currentFlags, 6))
        m_laneMode = kX2;
    else if (flag(m_currentFlags, 7))
        m_laneMode = kX4;
    else if (flag(m_currentFlags, 51))
        m_laneMode = kX8;
}

bool SflashBusEngine::inDummyWindow() const
{
    // With a 24-bit address, 8 mode bits and 16 dummy bits the window starts at 8 + 24 + 8 = 40
    // and covers positions 40 to 55.
    const int from = 8 + m_extensionBits + m_current.addressBits + m_current.modeBits;
    return m_commandArmed && m_current.dummyBits > 0 && m_framePos >= from && m_framePos < from + m_current.dummyBits;
}

int SflashBusEngine::bitsPerUnit() const
{
    // These two families can give dummy lengths that are not a multiple of 8. Family 7 with code 2
    // on one lane has 2 + 7 = 9 bits: whole bytes would swallow 7 bits of data, while units of one
    // edge end exactly at 9.
    if ((m_dummyFamily == 6 || m_dummyFamily == 7) && inDummyWindow())
        return bitsPerEdge();
    return 8;
}

// Returns true when this sample completes a unit; UnitCode and UnitStart then describe it. Bits
// from the host are taken on the clock edge itself, bits from the flash only once the
// clock-to-output time has passed.
bool SflashBusEngine::Step(int64_t sampleIndex)
{
    m_now = sampleIndex;
    const int clk = level(m_clockSlot);
    // Done before the lanes are read, so that the first data bit is already sampled at the data
    // width.
    if (m_commandArmed && m_framePos >= headerEnd())
        applyDataLanes();

    uint32_t bits = 0;
    uint64_t start = uint64_t(sampleIndex);
    bool captured = false;
    if (!m_readDirection || m_readOnRisingEdge) {
        if (clk == m_lastClockLevel)
            return false;
        m_lastClockLevel = clk;
        if (!m_doubleTransfer) {
            if (clk != m_sampleLevel)
                return false;
        } else if (m_skipFirstEdge) {
            // Flag bit 18 switched to double transfer on the rising edge that took the last
            // command bit; the falling edge after it carries no bit.
            m_skipFirstEdge = false;
            return false;
        }
        bits = lanes();
        captured = true;
    } else {
        const bool edge = clk != m_lastClockLevel;
        if (edge)
            m_lastClockLevel = clk;
        // The clock level is tracked before leaving, so that edge detection stays right although
        // no read unit is produced.
        if (m_skipReadData)
            return false;
        const int64_t distance = m_tclqvSamples;
        if (!m_doubleTransfer) {
            // With samples longer than tCLQV, the level after the first change past the launching
            // edge: a change one sample after it is the flash's output settling, not the next bit.
            const uint32_t now = lanes();
            // Example with tCLQV of 2 samples: a falling edge at 100 makes its bit due at 102. The
            // first change at or after 102 takes it from m_laneLatch, the level the lanes held up
            // to that change, and the bit is dated 102.
            if (m_readPending && sampleIndex - m_edgePosition >= m_readWait) {
                bits = m_settledBySample ? now : m_laneLatch;
                start = uint64_t(m_edgePosition + distance);
                captured = true;
                m_readPending = false;
            }
            m_laneLatch = now;
            // Comes after the capture above, so that one change can both take the bit of the
            // previous falling edge and launch the next one.
            if (edge && clk == m_readLevel) {
                if (!m_readPending) {
                    m_readPending = true;
                    m_edgePosition = sampleIndex;
                } else {
                    m_launchWaiting = true; // launched once the pending bit is taken
                }
            } else if (m_launchWaiting && !m_readPending && clk == m_readLevel) {
                m_launchWaiting = false;
                m_readPending = true;
                m_edgePosition = sampleIndex;
            }
        } else {
            if (edge) {
                if (!m_readPending) {
                    m_readPending = true;
                } else {
                    // In double transfer each edge also closes the bit of the edge before it. With
                    // a distance of 2 and edges at 100 and 101, the bit is not yet due and the
                    // present lanes are used; with edges at 100 and 105 the latched level is.
                    bits = sampleIndex - m_lastEdgePosition < distance ? lanes() : m_laneLatch;
                    start = uint64_t(m_edgePosition + distance);
                    captured = true;
                }
                m_lastEdgePosition = m_edgePosition = sampleIndex;
            } else if (m_readPending && sampleIndex - m_lastEdgePosition >= distance) {
                bits = m_laneLatch;
                start = uint64_t(m_edgePosition + distance);
                captured = true;
                // The bit is taken, so the next edge only launches a new one instead of taking
                // this one twice.
                m_readPending = false;
            }
            m_laneLatch = lanes();
        }
        if (!captured)
            return false;
    }
    addBits(bits, int64_t(start));
    if (m_bitCount < bitsPerUnit())
        return false;

    const uint8_t byte = uint8_t(m_shift);
    const uint32_t kind = phase(byte);
    m_bitCount = 0;
    // phase may have turned the direction round or changed the lane width, on which lanes()
    // depends, so the latch is read again and the timing restarts from this sample.
    if (m_doubleTransfer && kind >= kDataIn) {
        m_edgePosition = m_lastEdgePosition = sampleIndex;
        m_laneLatch = lanes();
    }
    return true;
}

void SflashBusEngine::addBits(uint32_t bits, int64_t start)
{
    if (m_bitCount == 0) {
        // The unit is dated by its first bit, not by the sample that completes it.
        m_unitStart = uint64_t(start);
        m_shift = 0;
    }
    // Without a command byte applyFlags does not run, and ResetFrame has cleared m_currentFlags,
    // so the flags and address lanes come from the table row of the last command.
    if (m_continuousRead || m_continuousReadAlways) {
        m_currentFlags = DescriptorFlags(m_part, m_lastIndex);
        applyAddressLanes();
    }
    if (m_singleLaneOnly)
        m_laneMode = kX1;
    const int n = bitsPerEdge();
    // The earliest bits end up highest: on four lanes 0xA followed by 0x5 gives 0xA5.
    m_shift = (m_shift << n | (bits & ((1u << n) - 1))) & 0xFF;
    m_bitCount += n;
}

void SflashBusEngine::widenAddress()
{
    // Four-byte mode turns 24 address bits into 32. The limit of 32 matters in continuous read,
    // where this runs again on the same m_current in the next frame. Flag bit 48 exempts a
    // command.
    if (m_current.addressBits > 0 && !flag(m_current.flags, 48) && m_fourByteMode)
        m_current.addressBits = std::min(m_current.addressBits + 8, 32);
    if (m_addressSuppressed)
        m_current.addressBits = 0;
}

void SflashBusEngine::command(uint8_t byte)
{
    const bool found = Lookup(m_part, byte, m_laneMode == kX4, &m_current, &m_lastIndex);
    // An unknown opcode has no usable header, so the rest of the frame is reported as data in the
    // direction m_unknownAsRead gives.
    if (!found) {
        m_commandArmed = false;
        m_readDirection = m_unknownAsRead;
    }
    m_framePos = 8;
    m_lastOpcode = byte;
    // Runs before applyFlags, so a command that switches four-byte mode affects the address length
    // from the next command on, not its own.
    widenAddress();
    m_addressValue = 0;
    m_dataUnits = 0;
    if (m_octalMode && (m_octalVendorClass == 0 || m_octalVendorClass == 2 || m_octalVendorClass == 4))
        m_commandExtensionPending = true;
    if (m_octalMode && (m_octalVendorClass == 1 || m_octalVendorClass == 3))
        m_doubleTransfer = true;
}

void SflashBusEngine::deviceReset()
{
    m_fourByteWriteState = 0;
    m_fourByteMode = m_continuousRead = m_addressSuppressed = m_continuousReadAllowed = false;
    // Quad command mode is left only when quad-enable tracking is on; otherwise it survives the
    // reset.
    if (m_quadEnableTracking) {
        m_quadCommandMode = false;
        m_quadEnableState = 0;
    }
    m_wrapCode = m_wrapWriteState = 0;
    m_wrapActive = false;
    // Zero requests a change, so octal and double transfer end at the next ResetFrame while this
    // frame finishes as it began.
    m_pendingOctal = 0;
    m_pendingDoubleTransfer = 0;
}

// Called once per command byte, after command() has filled m_current. Most flags only record a
// state that later units, registerWrite or the next frame act on.
void SflashBusEngine::applyFlags()
{
    const uint64_t f = m_current.flags;
    m_currentFlags = f;
    if (flag(f, 2))
        m_quadCommandMode = true;
    if (flag(f, 3))
        m_quadCommandMode = false;
    if (!flag(f, 2) && !flag(f, 3))
        applyAddressLanes();
    if (flag(f, 10))
        m_addressSuppressed = true;
    if (flag(f, 17))
        m_addressSuppressed = false;
    // A reset takes two commands in a row: one with bit 41, then one with bit 11. The marker is
    // renewed after the test, so a command in between cancels it.
    if (flag(f, 11) && m_previousArmsReset)
        deviceReset();
    m_previousArmsReset = flag(f, 41);
    if (flag(f, 15))
        m_fourByteMode = true;
    if (flag(f, 16))
        m_fourByteMode = false;
    if (flag(f, 18)) {
        m_doubleTransfer = true;
        if (m_octalVendorClass != 4)
            m_skipFirstEdge = true;
    }
    if (flag(f, 19))
        m_quadEnableState = 1;
    else if (flag(f, 20))
        m_quadEnableState = 2;
    else if (flag(f, 21))
        m_quadEnableState = 3;
    // Two parallel tables: the first set bit in this order gives the kind beside it, for example
    // bit 23 gives kind 2. registerWrite uses the kind to read the configuration byte.
    static const int kConfigBits[8] = {23, 60, 22, 30, 33, 37, 46, 45};
    static const int kConfigKinds[8] = {2, 9, 1, 3, 4, 5, 7, 8};
    for (int k = 0; k < 8; ++k)
        if (flag(f, kConfigBits[k])) {
            m_configWriteKind = kConfigKinds[k];
            break;
        }
    // The state tells registerWrite where the wrap code sits: 1 means bits 0-1 of the byte, 2
    // means bits 5-6.
    if (flag(f, 24))
        m_wrapWriteState = 1;
    else if (flag(f, 25))
        m_wrapWriteState = 2;
    if (flag(f, 26) && m_wrapWriteState)
        m_wrapActive = true;
    if (flag(f, 29))
        m_fourByteWriteState = 1;
    else if (flag(f, 40))
        m_fourByteWriteState = 2;
    else if (flag(f, 56))
        m_fourByteWriteState = 3;
    else if (flag(f, 58))
        m_fourByteWriteState = 4;
    if (flag(f, 31))
        m_settingsVariant = 1;
    // Of several family bits the first in this order counts.
    if (flag(f, 27)) {
        m_dummyRuleActive = true;
        // A family that is still unset (-1) or 0 is kept.
        if (m_dummyFamily > 0)
            m_dummyFamily = 1;
    } else if ((flag(f, 34) && m_quadCommandMode) || flag(f, 59)) {
        m_dummyRuleActive = true;
        m_dummyFamily = 0;
    } else if (flag(f, 35) || flag(f, 36) || flag(f, 38) || flag(f, 39) || flag(f, 43)) {
        m_dummyRuleActive = true;
        m_dummyFamily = flag(f, 35) ? 2 : flag(f, 36) ? 3 : flag(f, 38) ? 4 : flag(f, 39) ? 5 : 6;
    } else if (flag(f, 52)) {
        // With no rule in force the code is derived from the command's own descriptor: 16 dummy
        // and 8 mode bits give 4 + 2 = 6. The family is set afterwards because SetDummyOverride
        // chooses one by part id.
        if (!m_dummyRuleActive)
            SetDummyOverride(true, m_current.dummyBits / 4 + m_current.modeBits / 4);
        m_dummyRuleActive = true;
        m_dummyFamily = 7;
    }
    if (flag(f, 42))
        m_octalWriteState = 1;
    else if (flag(f, 49))
        m_octalWriteState = 2;
    else if (flag(f, 55))
        m_octalWriteState = 3;
    else if (flag(f, 53))
        m_octalWriteState = 4;
    // Comes after widenAddress, so in octal mode these commands have a 32-bit address whatever the
    // four-byte mode says.
    if (flag(f, 47) && m_octalMode)
        m_current.addressBits = 4 * 8;
    if (flag(f, 61))
        m_ioModeWriteState = 1;
}

// Works out the dummy bits of the current command from the family, code, lane width and transfer
// rate. phase calls it for each address unit of a read, before the dummy window opens, so a second
// run on its own result must not change that result.
void SflashBusEngine::applyDummyRule()
{
    CurrentCommand &cur = m_current;
    const int c = m_dummyCode, m = m_laneMode, M = cur.modeBits;
    const bool dtr = m_doubleTransfer;
    const bool octalLanes = m == kX8 || m_octalMode;
    auto set = [&](int table, int minus) {
        // Where M is passed as minus, the table value covers mode and dummy bits together;
        // headerEnd counts the mode bits separately, so they are taken off here.
        if (table >= 0) // a code or lane outside a table leaves the dummy bits as they are
            cur.dummyBits = std::max(table - minus, 0);
    };
    if (!m_dummyRuleActive) {
        if (m_octalMode && (m_configWriteKind == 7 || m_configWriteKind == 8) && flag(cur.flags, 0)) {
            // A number of clocks, turned into bits on eight lanes: 4 clocks at double transfer are
            // 64 bits, 20 at single transfer are 160.
            int d = m_configWriteKind == 7 ? 4 : 20;
            if (m == kX8)
                d *= dtr ? 16 : 8;
            cur.dummyBits = d;
            m_configWriteKind = 0;
        }
        return;
    }
    switch (m_dummyFamily) {
    case 0:
        if (octalLanes) {
            // This holds bits, not clocks: code 3 gives 7 * 16 = 112 at single and 7 * 32 = 224 at
            // double transfer, 14 clocks on eight lanes in both cases.
            m_octalDummyClocks = std::max(10 - c, 0) * (dtr ? 32 : 16);
            cur.dummyBits = std::max(m_octalDummyClocks - (dtr ? 2 * M : M), 0);
        } else if (cur.dummyBits > 0 && m_quadCommandMode) {
            const int a = dummy::A(c);
            if (a >= 0)
                set(dtr ? 2 * a : a, M);
        }
        break;
    case 2: {
        // Maps the read opcodes to table rows by their high digit: 0x0B to 0, 0x3B to 1, 0x6B to
        // 2, 0xBB to 3 and 0xEB to 4.
        const int low = cur.opcode & 0xF, row = (cur.opcode >> 4) / 3;
        if (low == 0xB || low == 0xC)
            set(dummy::H(m_settingsVariant, row, c), 0);
        else if (low == 0xD || low == 0xE)
            set(dummy::I(m_settingsVariant, row, c), 0);
        break;
    }
    case 3:
        if (m_configWriteKind != 0) {
            const int a = dummy::A(c);
            if (a >= 0)
                set(dtr ? 2 * a : a, M);
        } else if (c != 0 && c != 15) {
            // Codes 1 to 14 are multiplied by a factor for the lane width; 0 and 15 take a fixed
            // length from dummy::E instead.
            const int f = dummy::F(m);
            if (f >= 0)
                set(f * c, M);
        } else {
            set(dummy::E(m), M);
        }
        break;
    case 4: set(dummy::B(c), M); break;
    case 5:
        if (m == kX4)
            set(dummy::B(c), M);
        break;
    case 6:
        m_octalDummyClocks = std::max(10 - c, 0) * (m == kX8 ? (dtr ? 32 : 16) : 2);
        if (m == kX1)
            cur.dummyBits = std::max((10 - c) * 2 + 7, 0);
        if (m_octalMode)
            cur.dummyBits = m_octalDummyClocks;
        // The rule switches itself off after one run, so the address units that follow leave the
        // length as it is until a command or register write activates a rule again.
        m_dummyRuleActive = false;
        break;
    case 7:
        if (m_octalMode) {
            cur.dummyBits = std::max((10 - c) * 16, 0);
        } else if (cur.dummyBits > 0) {
            const int cc = dummy::C(c);
            if (m != kX4)
                cur.dummyBits = std::max((dtr ? 2 * c : c) + 7 - M, 0);
            else if (cc < 0)
                break;
            else if (M == 0)
                cur.dummyBits = dtr ? 2 * cc : cc + 4;
            else {
                // Codes 0 and 1 leave no room for a mode phase, so it is removed from the header.
                // The next line therefore uses cur.modeBits and not the older M.
                if (c < 2)
                    cur.modeBits = 0;
                cur.dummyBits = std::max(dtr ? 2 * cc - cur.modeBits : cc - cur.modeBits + 4, 0);
            }
        }
        break;
    case 8:
        if (cur.dummyBits > 0) {
            if (cur.opcode == 0x85 || cur.opcode == 0xB5 || cur.opcode == 0x68) {
                if (m_octalMode)
                    cur.dummyBits = 64;
            } else {
                // In octal mode the code counts clocks of 8 bits, so code 16 gives 128 bits;
                // otherwise it is the bit count itself.
                cur.dummyBits = m_octalMode ? 8 * c : c;
            }
        }
        break;
    default:
        if (cur.dummyBits > 0)
            set(dummy::G(m, c), M);
        break;
    }
}

void SflashBusEngine::selectStrobe()
{
    m_clockSlot = kSlotSclk;
    // m_strobeForced stands in for both the octal and the double transfer condition, but never for
    // m_strobeAllowed.
    if (m_readDirection && m_strobeAllowed && (m_octalMode || m_strobeForced) && (m_doubleTransfer || m_strobeForced)) {
        m_strobeInUse = true;
        m_clockSlot = kSlotDqs;
        m_readPending = false;
        // The last level belonged to SCLK. Without loading the strobe's own level, a mere
        // difference between the two lines would count as an edge.
        m_lastClockLevel = level(kSlotDqs);
    }
}

uint32_t SflashBusEngine::phase(uint8_t byte)
{
    uint32_t kind;
    bool dataUnit = false;
    bool limited = false;
    // Taken before the position or the dummy rule changes below, because this is the size the unit
    // was collected with.
    const int bpu = bitsPerUnit();
    const bool wasReading = m_readDirection;
    if (!m_commandArmed) {
        m_readDirection = m_unknownAsRead;
        kind = m_unknownAsRead ? kDataOut : kDataIn;
        selectStrobe();
    } else if (m_framePos == 0 && !m_continuousRead) {
        // Read before applyFlags, which may change the quad mode: the code must show the width
        // this command was sent in.
        const int laneCode = m_quadCommandMode ? 1 : m_dualCommandMode ? 3 : m_octalMode ? 2 : 0;
        command(byte);
        m_unitCode = uint32_t(laneCode) << 24 | uint32_t(byte) << 16 | uint32_t(m_lastIndex) << 8 | kCommand;
        applyFlags();
        // A read with no address, mode or dummy bits has its header end at 8, so the flash drives
        // the lanes right after the opcode.
        if (m_commandArmed && !m_commandExtensionPending && m_framePos >= headerEnd() &&
            (flag(m_current.flags, 0) || flag(m_current.flags, 12)))
            m_readDirection = true;
        if (m_doubleTransfer && m_readDirection && !wasReading && !m_strobeInUse) {
            m_readPending = true;
            m_edgePosition = m_lastEdgePosition = m_now;
            applyDataLanes();
            m_laneLatch = lanes();
        }
        return kCommand;
    } else if (m_commandExtensionPending && m_framePos == 8) {
        m_commandExtensionPending = false;
        m_framePos = 16;
        // Moves the address, mode and dummy windows back by the extension byte.
        m_extensionBits = 8;
        // The rule otherwise runs with the address units, which this command does not have.
        if (m_current.addressBits == 0)
            applyDummyRule();
        kind = kExtension;
        m_unitCode = uint32_t(byte) << 16 | uint32_t(m_continuousRead) << 8 | kExtension;
        if (m_framePos >= headerEnd() && (flag(m_current.flags, 0) || flag(m_current.flags, 12)))
            m_readDirection = true;
        return kind;
    } else {
        if (m_framePos == 0) { // a continuous-read frame begins with its address
            m_framePos = 8;
            widenAddress();
            m_addressValue = 0;
            m_dataUnits = 0;
        }
        const int A = m_current.addressBits, M = m_current.modeBits, E = m_extensionBits;
        // m_framePos is where the unit began. With 24 address and 8 mode bits, 8, 16 and 24 are
        // address bytes, 32 is the mode byte, and 40 starts the dummy or data phase.
        if (A > 0 && m_framePos <= A + E) {
            kind = kAddress;
            m_addressValue = m_addressValue << 8 | byte;
            if (flag(m_current.flags, 0))
                applyDummyRule();
        } else if (M > 0 && m_framePos <= E + A + M) {
            kind = kMode;
            const uint64_t f = DescriptorFlags(m_part, m_lastIndex);
            if (flag(f, 8)) {
                // Equal halves (0xFF) end continuous read, complementary halves (0xA5) start it,
                // and any other byte leaves it unchanged. The result decides whether the next
                // frame begins with an address.
                if ((byte >> 4) == (byte & 0xF))
                    m_continuousRead = false;
                else if ((byte >> 4) == (~byte & 0xF))
                    m_continuousRead = true;
            } else if (flag(f, 9)) {
                m_continuousRead = (byte & 0x30) == 0x20;
            } else if (flag(f, 28)) {
                m_continuousRead = (byte & 0xF0) == 0xA0;
            } else if (flag(f, 32) && m_continuousReadAllowed) {
                // In each width this is the bit that SIO0 carries on the first edge of the mode
                // byte; a 0 there keeps continuous read on. Eight lanes are ruled out before the
                // table entry is used.
                static const uint8_t kLaneBit[4] = {0x80, 0x40, 0x10, 0};
                m_continuousRead = m_laneMode != kX8 && !(byte & kLaneBit[m_laneMode]);
            }
        } else if (m_current.dummyBits > 0 && m_framePos < headerEnd()) {
            kind = kDummy;
        } else if (m_current.dummyBits > 0) {
            kind = kDataOut;
            dataUnit = true;
        } else {
            kind = m_readDirection ? kDataOut : kDataIn;
            dataUnit = true;
            if (kind == kDataIn)
                m_laneLatch = 0;
        }
        if (dataUnit) {
            ++m_dataUnits;
            // With 24 data bits the fourth unit is past the limit: it is reported as kIdle and not
            // passed to registerWrite.
            if (m_current.dataBits > 0 && m_dataUnits > m_current.dataBits / 8)
                limited = true;
        }
    }
    if (kind != kCommand)
        m_framePos = std::min(m_framePos + bpu, kFramePosCap);
    if (dataUnit && !limited)
        registerWrite(byte, kind == kDataIn);

    // After the header: a read turns the direction round; a dummy unit that ends it re-selects
    // the strobe.
    if (m_commandArmed && !m_commandExtensionPending && m_framePos >= headerEnd()) {
        if (flag(m_current.flags, 0) || flag(m_current.flags, 12))
            m_readDirection = true;
        if (kind == kDummy)
            selectStrobe();
    }

    switch (kind) {
    case kAddress:
        // The wrap code is stored plus one, so that 0 can mean no wrap.
        m_unitCode = (m_wrapActive ? uint32_t(m_wrapCode + 1) << 24 : 0) | uint32_t(byte) << 16 |
                     uint32_t(m_current.addressBits / 8) << 8 | kAddress;
        break;
    case kDummy: m_unitCode = uint32_t(bpu) << 8 | uint32_t(byte) << 16 | kDummy; break;
    default:
        if (limited)
            m_unitCode = kIdle;
        else
            m_unitCode = uint32_t(m_continuousRead ? 1 : 0) << 8 | uint32_t(byte) << 16 | kind;
        break;
    }
    // On parts with this flag, quad command mode set by the current command is taken back once a
    // data, mode or dummy unit follows; a bare command keeps it.
    if (kind >= kDataIn && (m_part.flags & 0x4000) && flag(m_currentFlags, 2))
        m_quadCommandMode = false;
    if (m_doubleTransfer && m_readDirection && !wasReading && !m_strobeInUse) {
        m_readPending = true; // the first read bit was launched by the edge that ended the header
        m_edgePosition = m_lastEdgePosition = m_now;
        applyDataLanes();
        m_laneLatch = lanes();
    }
    return kind;
}

// Follows the mode changes that register data brings. withConfig is false for data read from the
// flash: the wrap and configuration parts are then skipped, but the four-byte, octal and I/O mode
// parts still learn from the value read back.
void SflashBusEngine::registerWrite(uint8_t byte, bool withConfig)
{
    const bool first = m_dataUnits == 1;
    if (withConfig && first && m_wrapWriteState) {
        if (m_wrapWriteState == 1) {
            // Bit 4 set means no wrap. In state 2 a byte of 0x40 turns wrap on with code 2.
            m_wrapActive = !(byte & 0x10);
            m_wrapCode = byte & 3;
        } else if (m_wrapWriteState == 2) {
            m_wrapActive = !(byte & 0x10);
            m_wrapCode = (byte >> 5) & 3;
        }
        m_wrapWriteState = 0;
    }
    if (withConfig && first && m_configWriteKind && !m_dummyFromSettings) {
        switch (m_configWriteKind) {
        case 1:
            m_dummyFamily = 1;
            m_dummyCode = byte >> 6;
            // Example: 0xA0 gives dummy code 2 and turns four-byte mode on.
            m_fourByteMode = byte & 0x20;
            break;
        case 2:
        case 9:
            if (m_configWriteKind == 9 || m_quadCommandMode) {
                // Set after the wrap block above has run, so this byte is not decoded twice. The
                // state stays for a later command with flag bit 26, which turns on the wrap whose
                // code is stored here.
                m_wrapWriteState = 2;
                m_wrapCode = byte & 3;
                m_dummyCode = (byte >> 4) & 3;
                m_dummyFamily = 0;
            }
            break;
        case 3:
            if (m_quadEnableState == 2) {
                m_dummyFamily = 2;
                m_dummyCode = byte >> 6;
            }
            break;
        case 4: {
            // Indexed by the low two bits, where 3 means no wrap. A byte of 0x8B gives dummy code
            // 8, disallows continuous read through bit 3 and turns wrap off.
            static const int kWrap[4] = {1, 2, 3, -1};
            m_dummyFamily = 3;
            m_dummyCode = byte >> 4;
            m_continuousReadAllowed = !(byte & 8);
            m_wrapActive = kWrap[byte & 3] >= 0;
            m_wrapCode = std::max(kWrap[byte & 3], 0);
            break;
        }
        case 5:
            m_wrapWriteState = 3;
            m_dummyFamily = 4;
            m_wrapCode = (byte & 3) + 1;
            m_dummyCode = (byte >> 4) & 3;
            break;
        default: break;
        }
        m_configWriteKind = 0;
    }
    // The state is not cleared here, so later bytes of the same frame are examined too; states 2
    // to 4 ignore the first byte.
    switch (m_fourByteWriteState) {
    case 1:
        if (first)
            m_fourByteMode = byte & 0x80;
        break;
    case 2:
        if (!first)
            m_fourByteMode = byte & 0x10;
        break;
    case 3:
        if (!first && m_addressValue == 0x800003)
            m_fourByteMode = byte & 0x80;
        break;
    case 4:
        if (!first && m_addressValue == 5)
            m_fourByteMode = byte == 0xFE;
        break;
    default: break;
    }
    if (m_octalWriteState) {
        // Only records the change for ResetFrame. Without octal the double transfer request is
        // dropped as well.
        auto octalFromNextFrame = [&](bool on, bool dtr) {
            m_pendingOctal = on ? 1 : 0;
            m_pendingDoubleTransfer = on && dtr ? 1 : 0;
            m_pendingLaneMode = on ? kX8 : kX1;
        };
        const uint32_t a = m_addressValue;
        switch (m_octalWriteState) {
        case 1:
            if (a == 0) {
                // The address selects the register. Once in octal mode a write to address 0 keeps
                // it, and the low two bits only choose the transfer: 2 is double, anything else
                // single.
                if ((byte & 3) == 1 || (byte & 3) == 2 || m_octalMode) {
                    octalFromNextFrame(true, (byte & 3) == 2);
                    m_strobeForced = true;
                } else {
                    octalFromNextFrame(false, false);
                }
            } else if (a == 0x200) {
                m_strobeForced = byte & 2;
            } else if (a == 0x300) {
                m_dummyCode = byte & 7;
            }
            break;
        case 2:
            if (a == 0) {
                if (byte == 0xE7 || byte == 0xC7 || byte == 0xB7 || byte == 0x97 || m_octalMode) {
                    octalFromNextFrame(true, byte == 0xE7 || byte == 0xC7);
                    m_strobeForced = byte == 0xC7 || byte == 0x97;
                } else {
                    octalFromNextFrame(false, false);
                    m_strobeForced = byte == 0xDF;
                }
            } else if (a == 1) {
                m_dummyCode = byte & 2;
            }
            break;
        case 3:
            if (a == 0x800006)
                octalFromNextFrame(byte & 1, byte & 2);
            break;
        case 4:
            if (a == 0) {
                if (byte == 0xC7 || byte == 0xE7) {
                    octalFromNextFrame(true, true);
                    m_strobeAllowed = byte == 0xE7;
                } else if (byte == 0xFF) {
                    octalFromNextFrame(false, false);
                    m_strobeAllowed = true;
                }
            } else if (a == 1) {
                m_dummyRuleActive = true;
                m_dummyFamily = 8;
                m_dummyCode = byte;
            }
            break;
        default: break;
        }
        // Only the first data byte after the command is interpreted.
        m_octalWriteState = 0;
    }
    if (m_ioModeWriteState == 1) {
        if (m_addressValue == 0) {
            if (byte == 0xE7 || byte == 0xC7 || m_quadCommandMode) {
                m_pendingLaneMode = kX4;
                m_strobeForced = byte == 0xE7;
            } else {
                // Going back to one lane also ends double transfer at the next frame, while the
                // quad branch leaves the transfer rate alone.
                m_pendingLaneMode = kX1;
                m_pendingDoubleTransfer = 0;
                m_strobeForced = byte == 0xFF;
            }
        } else if (m_addressValue == 1) {
            m_dummyRuleActive = true;
            m_dummyCode = byte;
        }
        m_ioModeWriteState = 0;
    }
}

} // namespace sflash
