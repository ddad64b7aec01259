/*
 * Turns the level changes of two channels into bus records with a numbered state machine.
 * RunDecode sets up the walk and feeds each change to onEvent, which handles the states that
 * depend on SDATA edges or SCLK rises and passes SCLK falls to onClock. States 0 to 13 cover
 * arbitration, 14 to 16 the start condition, 17 and 18 address and command, and 19 the fields,
 * which fieldClock and nextField walk from the command's list. m_start carries the start of the
 * current element between the steps, since many records are written only when the element is
 * complete.
 */
#include "plugins/dec_spmi/SpmiDecoder.h"

#include "plugins/dec_spmi/SpmiCommands.h"
#include "plugins/dec_spmi/SpmiSettings.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

namespace spmi {

namespace {
constexpr int kBatch = 256;
constexpr int64_t kArbitrationTimeoutPs = 96000000; // 96 us waiting for an SSC
constexpr int64_t kCompatibilityTimeoutPs = 4000000; // 4 us within a frame's fields
} // namespace

// Codes and positions are parallel stores, so a failed decode, an empty one or unequal counts
// clears both and reports no records.
int64_t SpmiDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Codes().Count() != Positions().Count()) {
        ResetStores();
        return 0;
    }
    PublishStores(cfg);
    return Positions().Count();
}

bool SpmiDecoder::RunDecode(_PLUGINCFG *cfg)
{
    if (DataCheckRefuses(this, cfg))
        return false;
    // The rate is a divisor below, so zero has to be turned away here.
    if (!ChannelsUsable(cfg, 2) || cfg->u64SampleRate == 0)
        return false;
    m_sclkCh = cfg->iChannelMap[0];
    m_sdataCh = cfg->iChannelMap[1];
    m_arbitration = ArbitrationOn(cfg);
    m_version = VersionOf(cfg);
    // Rounded down to whole picoseconds and kept at 1 or more, so that the timeouts still advance
    // at very high rates. 100 MHz gives 10000.
    m_psPerSample = std::max<int64_t>(int64_t(1000000000000ull / cfg->u64SampleRate), 1);
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule());
    // A range without length has nothing to decode and no span for the progress.
    if (range.end <= range.start)
        return false;
    SampleCursor cursor;
    if (!cursor.Init(cfg, range.start, range.end))
        return false;
    cursor.ClearChannels();
    cursor.AddChannel(m_sclkCh);
    cursor.AddChannel(m_sdataCh);
    m_first = cursor.RangeStart();
    m_last = cursor.RangeEnd();
    uint8_t word[16] = {};
    if (!cursor.Seek(m_first, word))
        return false;
    // The levels before the first change are needed to tell which line an event moved. Channel 10,
    // for example, is bit 2 of byte 1.
    m_sclk = (word[m_sclkCh >> 3] >> (m_sclkCh & 7)) & 1;
    m_sdata = (word[m_sdataCh >> 3] >> (m_sdataCh & 7)) & 1;
    // The walk's members outlive a run, so they are set back here. The period of 5 samples stands
    // in until two SCLK falls have been seen.
    m_prevSdataChange = 0;
    m_state = idleState();
    m_start = -1;
    m_period = 5;
    m_lastFall = -1;
    m_n = 0;
    m_fields = nullptr;

    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 0);
    const ChangeBit sclkBit(m_sclkCh), sdataBit(m_sdataCh);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        // A refused step ends only the loop: the closing idle record is still written, and the
        // records so far count as the result.
        if (!progress.Step(batch[n - 1].position))
            break;
        for (int i = 0; i < n; ++i)
            onEvent(batch[i].position, sclkBit.In(batch[i]), sdataBit.In(batch[i]));
    }
    // The bus is idle from the last element on (a walk that never knew a start has no end).
    if (m_start >= 0)
        append(kIdle, std::max(std::min(m_last, m_start + m_period), Positions().Count() ? Positions().Last() : 0));
    return Positions().Count() > 0 && Positions().Count() == Codes().Count();
}

void SpmiDecoder::onEvent(int64_t now, bool sclk, bool sdata)
{
    const bool sclkChanged = sclk != m_sclk, sdataChanged = sdata != m_sdata;
    // Returning before the members are updated keeps the previous SDATA change intact for state
    // 15.
    if (!sclkChanged && !sdataChanged)
        return;
    const int sdataChange = sdataChanged ? (sdata ? 1 : -1) : 0;
    const int previousSdata = m_prevSdataChange;
    m_sclk = sclk;
    m_sdata = sdata;
    m_prevSdataChange = sdataChange;

    // Checked only when an event arrives, which is then handled in the new state. At 100 MHz the
    // limit is 9600 samples. Without arbitration, state 14 is itself the idle state and has no
    // timeout.
    if (m_state == 14 && m_arbitration && (now - m_start) * m_psPerSample >= kArbitrationTimeoutPs)
        m_state = 0;
    // Compatibility mode uses the 2.0 lists, so a frame that stops before its acknowledge would
    // otherwise take the next frame's clocks as its remaining fields. The time runs from m_start,
    // the latest element start, not from the start of the frame.
    if (m_version == kVersionCompatibility && m_state == 19 && (now - m_start) * m_psPerSample >= kCompatibilityTimeoutPs)
        m_state = idleState();
    const bool clock = sclkChanged && !sclk;
    if (clock) {
        if (m_lastFall >= 0)
            m_period = now - m_lastFall;
        m_lastFall = now;
    }
    const int bit = sdata ? 1 : 0;

    switch (m_state) {
    case 0:
        if (sclkChanged && sclk && sdata) {
            // Idle begins one clock period after the last element's start, and only if the gap is
            // longer: start 1000, period 10 and a rise at 1050 put it at 1010.
            if (m_start + m_period < now)
                append(kIdle, m_start + m_period);
            m_start = now;
            m_state = 1;
        }
        return;
    case 1:
        // The arbitration start is recorded only once SCLK falls. If SDATA falls alone first, the
        // start is dropped without a record; when both fall in one event, it counts as a clock.
        if (sdataChange < 0 && !clock) {
            m_start = -1;
            m_state = 0;
        } else if (clock) {
            append(kArbitrationStart, m_start);
            m_start = now;
            m_state = 2;
        }
        return;
    case 14:
        // The start condition is an SDATA pulse while SCLK stays low. This is its rise; a
        // simultaneous SCLK change rules it out.
        if (sdataChange > 0 && !sclk && !sclkChanged) {
            if (m_start + m_period < now)
                append(kIdle, m_start + m_period);
            m_start = now;
            m_state = 15;
        }
        return;
    case 15:
        // The fall must be the very next event. An SCLK edge in between sends the walk back to
        // wait for a new rise.
        if (sdataChange < 0 && !sclkChanged && previousSdata > 0) {
            append(kSsc, m_start);
            m_start = now;
            m_state = 16;
        } else {
            m_state = 14;
        }
        return;
    case 16:
        if (sclkChanged && sclk) {
            append(kIdle, m_start);
            m_start = now;
            m_n = 0;
            m_value = 0;
            // The count of ones starts here and runs through address, command and parity bit, so
            // state 18 must not clear it.
            m_ones = 0;
            m_state = 17;
        }
        return;
    default:
        break;
    }
    if (clock)
        onClock(now, bit);
}

// Runs once for each SCLK fall outside states 0, 1 and 14 to 16. Single-bit elements are recorded
// at once, longer ones at their last clock with the position of their first.
void SpmiDecoder::onClock(int64_t now, int bit)
{
    switch (m_state) {
    case 2:
        append(kBusPark, now);
        m_start = now;
        m_state = 3;
        return;
    case 3:
        append(kConnectBit, now, uint32_t(bit));
        m_start = now;
        // A connect bit of 1 is followed by a two-bit master id and a bus park; with 0 the A-bit
        // comes next.
        m_state = bit ? 4 : 6;
        m_n = 0;
        m_value = 0;
        return;
    case 4:
        if (++m_n == 1)
            m_start = now;
        m_value = m_value << 1 | uint32_t(bit);
        if (m_n == 2) {
            append(kConnectMasterId, m_start, m_value & 3);
            m_start = now;
            m_state = 5;
        }
        return;
    case 5:
        append(kBusPark, now);
        m_start = now;
        m_state = 6;
        return;
    case 6:
        append(kArbitrationBit, now, uint32_t(bit));
        m_start = now;
        m_state = bit ? 7 : 9;
        m_n = 0;
        m_value = 0;
        return;
    case 7:
    case 11:
        append(kBusPark, now);
        m_start = now;
        // The slave branches of the A-bit and the SR-bit share code; the state number tells them
        // apart and selects the record type later.
        m_state = m_state == 7 ? 8 : 12;
        m_n = 0;
        m_value = 0;
        return;
    case 8:
    case 12:
        if (++m_n == 1)
            m_start = now;
        // Each address bit lasts two clocks and is read on the first. Odd clocks reading 0, 1, 0,
        // 1 give address 5 after eight clocks.
        if (m_n & 1)
            m_value = m_value << 1 | uint32_t(bit);
        if (m_n == 8) {
            append(m_state == 8 ? kArbitrationSlave : kSecondarySlave, m_start, m_value & 0xF);
            m_start = now;
            m_state = 14;
        }
        return;
    case 9:
    case 13: {
        if (++m_n == 1)
            m_start = now;
        const uint32_t type = m_state == 9 ? kMasterPriority : kMasterSecondary;
        // The first 1 decides the level, and 0x10 marks that there was a winner: a 1 on the third
        // clock gives 0x12. Four zeros give a plain 3, after which the primary round goes on to
        // the SR-bit and the secondary round returns to waiting for arbitration.
        if (bit) {
            append(type, m_start, 0x10 | uint32_t(m_n - 1));
            m_start = now;
            m_state = 14;
        } else if (m_n == 4) {
            append(type, m_start, 3);
            m_start = now;
            m_state = m_state == 9 ? 10 : 0;
        }
        return;
    }
    case 10:
        append(kSecondaryRequestBit, now, uint32_t(bit));
        m_start = now;
        m_state = bit ? 11 : 13;
        m_n = 0;
        m_value = 0;
        return;
    case 17:
        // The address cannot be recorded yet, because its type and position depend on the command.
        // Both candidate positions are kept: clock 1 for a slave address, clock 3 for a master id.
        ++m_n;
        if (m_n == 1)
            m_clock1 = now;
        if (m_n == 3)
            m_clock3 = now;
        m_value = m_value << 1 | uint32_t(bit);
        m_ones += bit;
        if (m_n == 4) {
            m_state = 18;
            m_n = 0;
        }
        return;
    case 18:
        ++m_n;
        if (m_n == 1 || m_n == 9)
            m_start = now;
        if (m_n <= 8) {
            m_command = (m_command << 1 | uint32_t(bit)) & 0xFF;
            m_ones += bit;
        }
        // The first bit replaces the whole value, which discards what the previous frame left.
        if (m_n == 1)
            m_command = uint32_t(bit);
        if (m_n == 8) {
            // The address goes out before the command to keep positions ascending. Group 0
            // commands get no address record.
            m_row = CommandRow(m_command);
            const SpmiCommand &c = CommandAt(m_row);
            const uint32_t address = m_value & 0xF;
            if (c.group == 1)
                append(kSlaveAddress, m_clock1, address);
            else if (c.group == 2 || c.group == 3)
                append(kMasterId, m_clock3, address);
            append(kCommand, m_start, m_command);
            m_start = now;
        } else if (m_n == 9) {
            // The parity record carries the number of ones, parity bit included, not the bit
            // itself. Address 0101, command 0x35 and parity 1 give 2 + 4 + 1 = 7.
            m_ones += bit;
            append(kParity, now, uint32_t(m_ones));
            m_start = now;
            startFields();
        }
        return;
    case 19:
        fieldClock(now, bit);
        return;
    default:
        return;
    }
}

// Called at the command's parity clock, so the first field begins with the next SCLK fall. m_row
// and m_command must already be set, because they choose the list and the repeats.
void SpmiDecoder::startFields()
{
    const SpmiCommand &c = CommandAt(m_row);
    m_fields = m_version == kVersionV10 ? c.fieldsV10 : c.fieldsV20;
    m_field = 0;
    m_state = 19;
    m_repeats = int(m_fields[0] & 0xF & m_command) + 1;
    m_n = 0;
    m_value = 0;
    m_ones = 0;
    m_heldZero = false;
    m_secondPhase = false;
    m_phaseClock = 0;
    m_phaseBits = 0;
    if (m_fields[0] == 0)
        m_state = idleState();
}

// Clears the per-element counters, then either repeats the current field or moves on. At the
// ending 0 the walk goes idle, and fieldClock does not read the list again until startFields has
// set it anew.
void SpmiDecoder::nextField()
{
    m_n = 0;
    m_value = 0;
    m_ones = 0;
    m_heldZero = false;
    m_secondPhase = false;
    m_phaseClock = 0;
    m_phaseBits = 0;
    if (--m_repeats > 0)
        return;
    ++m_field;
    if (m_fields[m_field] == 0) {
        m_state = idleState();
        return;
    }
    m_repeats = int(m_fields[m_field] & 0xF & m_command) + 1;
}

// The low nibble is only the repeat mask, so it is removed before the kind is compared.
void SpmiDecoder::fieldClock(int64_t now, int bit)
{
    const uint32_t kind = m_fields[m_field] & ~0xFu;
    switch (kind) {
    case kFieldAddress:
    case kFieldAddressHigh:
    case kFieldAddressLow:
    case kFieldData:
    case kFieldData2:
    case kFieldData3: {
        ++m_n;
        if (m_n == 1 || m_n == 9)
            m_start = now;
        m_ones += bit;
        if (m_n <= 8)
            m_value = (m_value << 1 | uint32_t(bit)) & 0xFF;
        if (m_n == 8) {
            // The address kinds are numerically below the data kinds, which makes this comparison
            // enough; all three data kinds give the same record type.
            const uint32_t type = kind <= kFieldAddressLow ? kRegisterAddress : kData;
            if (m_value != 0) {
                append(type, m_start, m_value);
            } else {
                // A zero byte waits for its parity: with it all zero the slave did not answer.
                m_heldZero = true;
                m_heldAt = m_start;
            }
            m_start = now;
        } else if (m_n == 9) {
            // Parity is odd, so nine zeros cannot be a valid byte and become one no-response
            // record at the byte's start. A real zero byte has parity 1: the held 0 is written
            // first, then a parity record with count 1. When m_ones is 0 the byte was 0 too, so
            // m_heldAt belongs to this byte.
            if (m_ones > 0) {
                if (m_heldZero)
                    append(kind <= kFieldAddressLow ? kRegisterAddress : kData, m_heldAt, 0);
                append(kParity, now, uint32_t(m_ones));
            } else {
                append(kNoResponse, m_heldAt);
            }
            m_start = now;
            nextField();
        }
        return;
    }
    case kFieldBusPark:
        append(kBusPark, now);
        m_start = now;
        nextField();
        return;
    case kFieldHandover:
        append(kBusHandover, now);
        m_start = now;
        nextField();
        return;
    case kFieldUndefined:
        append(kUndefined, now);
        m_start = now;
        nextField();
        return;
    case kFieldAck:
        append(kAcknowledge, now, uint32_t(bit));
        m_start = now;
        nextField();
        return;
    // Takes ten clocks when a master claims the bus. A 1 on clock 2, for instance, gives level 1,
    // the id on clocks 3 and 4, a bus park from clock 5, parity on 9 and the handover on 10.
    case kFieldTransfer: {
        ++m_n;
        if (m_n == 1 || m_n == 9)
            m_start = now;
        m_ones += bit;
        if (!m_secondPhase) {
            // The earlier the 1, the higher the level: clocks 1, 2 and 3 give 2, 1 and 0. Without
            // one, clock 4 ends the field as idle.
            if (bit && m_n <= 3) {
                append(kTransferLevel, m_start, uint32_t(3 - m_n));
                m_secondPhase = true;
                m_phaseClock = 0;
            } else if (m_n == 4) {
                append(kIdle, m_start);
                m_start = now;
                nextField();
            }
            return;
        }
        ++m_phaseClock;
        // Phase clocks count from the claiming 1, so the id and the park shift with it. Phase
        // clock 3 marks where the park starts, although its record is written only at clock 8.
        if (m_phaseClock == 1 || m_phaseClock == 3)
            m_start = now;
        if (m_phaseClock <= 2)
            m_phaseBits = m_phaseBits << 1 | uint32_t(bit);
        if (m_phaseClock == 2) {
            append(kTransferMasterId, m_start, m_phaseBits & 3);
            m_start = now;
        }
        if (m_n == 8) {
            append(kBusPark, m_start);
        } else if (m_n == 9) {
            append(kParity, now, uint32_t(m_ones));
        } else if (m_n >= 10) {
            append(kBusHandover, now);
            m_start = now;
            nextField();
        }
        return;
    }
    default:
        m_state = idleState();
        return;
    }
}

} // namespace spmi
