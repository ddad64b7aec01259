/*
 * Decodes an I3C bus from its SCL and SDA level changes into two parallel lists, m_codes and
 * m_positions. Decode fixes the sample range, opens the cursor and runs runEventLoop, which
 * recognises START, STOP and the HDR patterns and gathers bits or symbols according to the bus
 * mode. A complete unit goes to the handler for that mode, which writes records and moves the
 * state number in Walk that decides how the next unit is read. The same walk can fill a drive lane
 * or a direction lane instead of records, and the output helpers drop whatever does not belong to
 * the chosen form. Device entries from the settings exist only while the loop runs.
 */
#include "plugins/framework/engines/i3c/I3cAnalysis.h"

#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace i3c {

// Takes the whole header byte, address and RnW together. The listed values are the addresses one
// bit away from 0x7E, in both directions, plus 0x7E with read set. For example 0x7E ^ 0x40 is
// 0x3E, which gives 0x7C and 0x7D. The regular broadcast header 0xFC is not among them.
bool IsReservedAddressByte(uint32_t b)
{
    switch (b & 0xFF) {
    case 0x7C: case 0x7D: case 0xBC: case 0xBD: case 0xDC: case 0xDD: case 0xEC: case 0xED:
    case 0xF4: case 0xF5: case 0xF8: case 0xF9: case 0xFD: case 0xFE: case 0xFF:
        return true;
    default:
        return false;
    }
}

// Runs the 16 bits of word through a five-bit CRC, most significant bit first, with feedback 0x05.
// The caller passes the running value, so a chain of words needs one call per word. From the seed
// 0x1F, a first bit of 0 gives feedback 1 and 0x1E ^ 0x05 = 0x1B.
uint32_t DdrCrc5(uint32_t crc, uint32_t word)
{
    for (int bit = 15; bit >= 0; --bit) {
        const uint32_t feedback = ((word >> bit) & 1) ^ ((crc >> 4) & 1);
        crc = ((crc << 1) & 0x1E) ^ (feedback ? 0x05 : 0);
    }
    return crc & 0x1F;
}

bool IsCccDirectionError(int ccc, int rnw)
{
    // This also covers the -1 that stands for no CCC seen, so an address without a preceding code
    // raises no direction error.
    if (ccc < 0x80 || ccc > 0x9C)
        return false;
    // The first group has to be read and the default group has to be written, while the middle
    // group accepts both. So 0x8B with RnW 0 is an error, and so is 0x87 with RnW 1.
    switch (ccc) {
    case 0x8B: case 0x8C: case 0x8D: case 0x8E: case 0x8F: case 0x90: case 0x91: case 0x94: case 0x95: case 0x99:
        return rnw != 1;
    case 0x92: case 0x97: case 0x9A:
        return false;
    default:
        return rnw != 0;
    }
}

bool HasDefiningByte(int ccc)
{
    // A code listed here makes onSdrUnit take the following byte as a defining byte instead of
    // data.
    switch (ccc) {
    case 0x12: case 0x2A: case 0x2D: case 0x90: case 0x92: case 0x94: case 0x95: case 0x97: case 0x9A: case 0x9D:
        return true;
    default:
        return false;
    }
}

// Turns 12 two-bit symbols into 18 bits. Two symbols form a base-3 number that fills three bits,
// so 2 then 1 gives 3 * 2 + 1 = 7.
uint32_t TernaryDecode(uint32_t symbols)
{
    uint32_t out = 0;
    for (int k = 0; k < 6; ++k) {
        const uint32_t pair = (symbols >> (4 * k)) & 0xF;
        const uint32_t hi = pair >> 2, lo = pair & 3;
        // The pair 2, 2 would be 8 and does not fit three bits, and 3 is no symbol. One such pair
        // turns the whole word into 0, which a caller cannot tell from a valid zero word.
        if (hi == 3 || lo == 3 || (hi == 2 && lo == 2))
            return 0;
        out |= (3 * hi + lo) << (3 * k);
    }
    return out;
}

// Inverse of TernaryDecode. Each three-bit group splits into quotient and remainder by 3, so 7
// becomes the symbols 2 and 1, the nibble 0x9. The pair 2, 2 cannot arise because the group stops
// at 7.
uint32_t TernaryEncode(uint32_t value)
{
    uint32_t out = 0;
    for (int k = 0; k < 6; ++k) {
        const uint32_t v = (value >> (3 * k)) & 7;
        out |= ((v / 3) << 2 | (v % 3)) << (4 * k);
    }
    return out;
}

std::string TernaryToSymbolDigits(uint32_t value)
{
    const uint32_t symbols = TernaryEncode(value);
    std::string text(12, '0');
    // The first character comes from the top symbol, bits 23 and 22. The value 7 prints as
    // 000000000021.
    for (int i = 0; i < 12; ++i)
        text[size_t(i)] = char('0' + ((symbols >> (22 - 2 * i)) & 3));
    return text;
}

// ---------------------------------------------------------------------------------------------

struct cJxI3CAnalysis::Walk {
    // Mode 0 is SDR, 1 is ENTDAA and 2 upward are the HDR modes. nextMode holds the choice made on
    // a unit's ninth bit until SCL falls, so the end of that bit is still handled as SDR.
    int busMode = 0, nextMode = 0;
    bool unitDone = false;
    // The bits above the low byte name the kind of transfer and the low byte the step within it. A
    // repeated START or HDR Restart clears the low byte, which returns to the first step of the
    // same kind, for example 0x105 to 0x100.
    int state = 0;
    bool inFrame = false, hdrStart = false, waitRestart = false, i2c = false;
    // Survives a repeated START so that the direct address after it can be checked against the
    // code. STOP, HDR Exit and Target Reset put it back to -1.
    int lastCcc = -1;
    int rnw = 0;
    int index = 0;
    int bits = 0;
    uint64_t collected = 0;
    int64_t pos1 = -1, pos2 = -1, pos8 = -1, pos9 = -1, parityPos = -1;
    uint32_t crc = 0x1F;
    bool afterStart = false;
    bool startCandidate = false;
    int64_t startPos = -1;
    bool stopCandidate = false;
    int64_t stopPos = -1;
    // Counts SDA changes while SCL stays low, starting with a fall. Odd counts therefore leave SDA
    // low and even counts leave it high.
    int exitCount = 0;
    int64_t exitPos = -1;
    int restartCount = 0;
    int64_t restartPos = -1;
    bool suspended = false;
    bool markArmed = true;
    bool markOn = false;
    // HDR-DDR: the preamble taken, the next word's bit count.
    bool preambleTaken = false;
    // HDR-Ternary: the open group of transitions and the word's symbols.
    bool groupOpen = false;
    int64_t groupPos = 0;
    int groupScl = 0, groupSda = 0, groupSclLevel = 0;
    int symbols = 0;
    uint32_t trits = 0;
    int64_t wordPos = -1;
    // Longest distance, in samples, between changes that still count as one ternary transition.
    int64_t window = 0;
    uint32_t pidHigh = 0;

    // Drops the bits and symbols gathered so far but leaves state, index, rnw and crc alone, as
    // those span several units. Positions go to -1, which drive and direction ignore.
    void clearUnit()
    {
        bits = 0;
        collected = 0;
        pos1 = pos2 = pos8 = pos9 = parityPos = -1;
        unitDone = false;
        preambleTaken = false;
        symbols = 0;
        trits = 0;
        wordPos = -1;
    }
};

cJxI3CAnalysis::cJxI3CAnalysis() = default;

cJxI3CAnalysis::~cJxI3CAnalysis()
{
    freeDevices();
    m_report.reset();
    m_codes.Release();
    m_positions.Release();
}

void cJxI3CAnalysis::AfterDecode(uint8_t *) {}
void cJxI3CAnalysis::FormatOtherRecord(const PluginSettingsV2 &, const int32_t *, char *, int32_t, int32_t *) {}

// Selector values 1 to 6 pick a mark from the settings. With any other value the range starts at
// sample 0, and RangeEnd falls back to mark 0, the end of the capture.
int64_t cJxI3CAnalysis::RangeStart(const PluginSettingsV2 &s)
{
    const uint32_t k = kRangeFrom.get(&s);
    return (k >= 1 && k <= 6) ? s.i64Marks[k] : 0;
}

int64_t cJxI3CAnalysis::RangeEnd(const PluginSettingsV2 &s)
{
    const uint32_t k = kRangeTo.get(&s);
    return (k >= 1 && k <= 6) ? s.i64Marks[k] : s.i64Marks[0];
}

int cJxI3CAnalysis::StartMode(const PluginSettingsV2 &s)
{
    // Layout 0 has flag bits in place of the mode field, and the I2C flag wins when both are set.
    // The result is 0 for SDR, 1 for I2C, 2 for DDR and 3 or 4 for ternary; a field value above 4
    // falls back to 0.
    if (LayoutVersion(s.wDecoderFlags) == 0) {
        if (s.wDecoderFlags & kFlagOldI2c)
            return 1;
        return (s.wDecoderFlags & kFlagOldDdr) ? 2 : 0;
    }
    const int mode = int(kModeField.get(&s));
    return mode <= 4 ? mode : 0;
}

void cJxI3CAnalysis::ReportOptions(const PluginSettingsV2 &s, bool *detail, bool *debug, bool *ternary)
{
    // Other layouts get fixed choices: detail and ternary on, debug off.
    if (LayoutVersion(s.wDecoderFlags) == 1) {
        *detail = kCccDetailField.get(&s);
        *debug = kMipiDebugField.get(&s);
        *ternary = kTernaryField.get(&s);
    } else {
        *detail = true;
        *debug = false;
        *ternary = true;
    }
}

void cJxI3CAnalysis::buildDevices()
{
    // Frees earlier entries first, so that filling the slots again leaks nothing and slots beyond
    // the new count stay null.
    freeDevices();
    const PluginSettingsV2 &s = *m_settings;
    // The block holds 14 entries after the first four words; a larger count reads those.
    const int count = std::min<int>(int(kDeviceCountField.get(&s)), kMaxDeviceEntries);
    const bool i2cStart = StartMode(s) == 1;
    // An entry takes two setting words: the first says which addresses are given, the second holds
    // the addresses and the type.
    for (int i = 0; i < count; ++i) {
        const uint32_t first = s.dwSettings[kFirstEntryWord + 2 * i];
        const uint32_t second = s.dwSettings[kFirstEntryWord + 1 + 2 * i];
        auto *d = new Device;
        const uint32_t type = kEntryType.From(second);
        d->isI2c = type == 0;
        d->dcr = type == 1 ? 81 : 0;
        // An address that is not given becomes -1, which no seven-bit bus address can match.
        // Dynamic addresses are also ignored when the capture starts in I2C mode.
        d->staticAddress = kEntryStaticGiven.From(first) ? int(kEntryStatic.From(second)) : -1;
        d->dynamicAddress = (kEntryDynamicGiven.From(first) && !i2cStart) ? int(kEntryDynamic.From(second)) : -1;
        m_devices[i] = d;
    }
}

void cJxI3CAnalysis::freeDevices()
{
    // The reference lets the slot itself become null, so the destructor can call this again after
    // the walk has already freed the entries.
    for (Device *&d : m_devices) {
        delete d;
        d = nullptr;
    }
}

bool cJxI3CAnalysis::configuredI2c(int address) const
{
    for (const Device *d : m_devices)
        if (d && d->isI2c && d->staticAddress == address)
            return true;
    return false;
}

bool cJxI3CAnalysis::mctpDynamic(int address) const
{
    for (const Device *d : m_devices)
        if (d && d->dcr == 204 && d->dynamicAddress == address)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Output.

void cJxI3CAnalysis::event(uint32_t type, int64_t position)
{
    // Records are suppressed while either lane is being built, because the lane's state entries
    // share the same two lists.
    if (m_driveLane || m_directionLane)
        return;
    const uint32_t codes[2] = {kType | type, kError};
    m_codes.AppendEach(codes, 2);
    // The position is repeated once per code so that both lists stay equally long, which Decode
    // checks at the end.
    m_positions.AppendCopies(position, 2);
}

void cJxI3CAnalysis::value(uint32_t type, uint32_t error, uint32_t index, uint32_t v, int64_t position)
{
    if (m_driveLane || m_directionLane)
        return;
    // A plain record is four codes in fixed order: type, error, index, value. Masking to 24 bits
    // keeps a payload from running into the tag above it.
    const uint32_t codes[4] = {kType | type, kError | (error & kLow24), kIndex | (index & kLow24), kValue | (v & kLow24)};
    m_codes.AppendEach(codes, 4);
    m_positions.AppendCopies(position, 4);
}

void cJxI3CAnalysis::value2(uint32_t type, uint32_t error, uint32_t v1, uint32_t v2, int64_t position)
{
    if (m_driveLane || m_directionLane)
        return;
    // Carries a second value code for results that need two, such as the halves of a 48-bit PID or
    // a received and a computed CRC. The index is 0.
    const uint32_t codes[5] = {kType | type, kError | (error & kLow24), kIndex, kValue | (v1 & kLow24),
                               kValue | (v2 & kLow24)};
    m_codes.AppendEach(codes, 5);
    m_positions.AppendCopies(position, 5);
}

void cJxI3CAnalysis::drive(int64_t position, int phase, int mode, int rnw, bool legacy)
{
    if (!m_driveLane || position < 0)
        return;
    // Phase sits in bits 0 and 1, the mode from bit 2, the legacy flag in bit 7 and RnW in bit 8.
    // Phase 2 in mode 1 with RnW 1 gives 0x106.
    const uint32_t state = uint32_t(phase) | uint32_t(mode) << 2 | (legacy ? 0x80u : 0u) | uint32_t(rnw & 1) << 8;
    // The mask 0x183 covers phase, legacy flag and RnW but not the mode. A change of mode alone
    // therefore adds no entry, and neighbouring stretches with the same drive merge into one.
    if (m_codes.Count() > 0 && ((m_codes.Last() ^ (kType | state)) & 0x183) == 0)
        return;
    m_codes.Append(kType | state);
    m_positions.Append(position);
}

void cJxI3CAnalysis::direction(int64_t position, int rnw)
{
    // The drive lane wins when both lane flags are set. A position of -1 means the bit was not
    // reached, so nothing is written.
    if (!m_directionLane || m_driveLane || position < 0)
        return;
    const uint32_t state = uint32_t(rnw & 1);
    // The lane holds changes of direction, so a repeated state is left out.
    if (m_codes.Count() > 0 && (m_codes.Last() & kLow24) == state)
        return;
    m_codes.Append(kType | state);
    m_positions.Append(position);
}

// ---------------------------------------------------------------------------------------------
// Decode and the walk.

bool cJxI3CAnalysis::Decode(PluginSettingsV2 &settings)
{
    m_settings = &settings;
    // Checked before the lists are reset, so a stop at this point leaves the earlier contents in
    // place.
    if (FwCheckStop() & 1)
        return false;
    m_codes.Reset();
    m_positions.Reset();
    m_scl = settings.iChannelMap[0];
    m_sda = settings.iChannelMap[1];
    m_driveLane = settings.wDecoderFlags & kFlagDriveLane;
    m_directionLane = settings.wDecoderFlags & kFlagDirectionLane;
    // Cursors in either order and outside the capture name its part inside it.
    const int64_t captureEnd = std::max<int64_t>(settings.i64Marks[0], 0);
    int64_t first = RangeStart(settings), last = RangeEnd(settings);
    if (first > last)
        std::swap(first, last);
    // With marks 500 and -20 and a capture end of 400, the swap gives -20 to 500 and the clamp 0
    // to 400.
    m_start = std::clamp<int64_t>(first, 0, captureEnd);
    m_end = std::clamp<int64_t>(last, 0, captureEnd);
    if (!FwCursorOpen(m_start, m_end))
        return false;
    FwCursorClearChannels();
    FwCursorAddChannel(m_scl);
    FwCursorAddChannel(m_sda);
    const bool walked = runEventLoop();
    // Closed before the result is looked at, so a failed walk does not leave the cursor open.
    FwCursorClose();
    if (!walked)
        return false;
    // Codes and positions are read as pairs, so lists of unequal length count as failure, as does
    // an empty result.
    if (m_positions.Count() == 0 || m_positions.Count() != m_codes.Count())
        return false;
    // This call starts with a zeroed buffer, while the calls from the walk start with a 1 in the
    // first byte. That lets AfterDecode tell them apart.
    uint8_t scratch[512] = {};
    AfterDecode(scratch);
    return true;
}

// Walks the level changes once and returns false only when the first sample cannot be reached. A
// stop request ends the loop early but still returns true, so Decode keeps what was recorded up to
// then.
bool cJxI3CAnalysis::runEventLoop()
{
    int64_t p = FwCursorFirst();
    uint8_t word[16] = {};
    if (!FwCursorSeek(&p, word))
        return false;
    // At least 1, so that the progress range is not empty for a single sample.
    const int64_t span = std::max<int64_t>(FwCursorLast() - p + 1, 1);
    FwSetProgressRange(0, 800, span);
    buildDevices();

    Walk w;
    // Twelve nanoseconds in samples, rounded down: 6 at 500 MHz. Below about 83.3 MHz it is 0, and
    // then each change forms a group of its own.
    w.window = int64_t(double(m_settings->u64SampleRate) / 1e9 * 12.0);
    const int mode = StartMode(*m_settings);
    w.i2c = mode == 1;
    w.hdrStart = mode >= 2 && mode <= 4;
    // A capture that begins in an HDR mode may open in the middle of a word. Nothing is decoded
    // until an HDR Restart shows where a word begins.
    w.waitRestart = w.hdrStart;
    w.busMode = mode == 1 ? 0 : mode;
    w.state = mode == 2 ? 0x300 : (mode == 3 || mode == 4) ? 0x500 : 0;
    w.markOn = m_settings->wDecoderFlags & kFlagMarkActivity;

    const auto levelOf = [&](int channel) {
        // The sample word has 16 bytes, hence 128 channels. A channel outside that range reads as
        // low; channel 10 is bit 2 of byte 1.
        if (channel < 0 || channel >= 128)
            return 0;
        return (word[channel >> 3] >> (channel & 7)) & 1;
    };
    int scl = levelOf(m_scl), sda = levelOf(m_sda);

    if (m_driveLane) {
        // Gives the lane a known state from the first position on, so later entries need to mark
        // only changes.
        if (!(m_codes.Count() > 0 && (m_codes.Last() & 0x183) == 0)) {
            m_codes.Append(kType);
            m_positions.Append(p);
        }
    } else if (m_directionLane) {
        if (!(m_codes.Count() > 0 && (m_codes.Last() & kLow24) == 0)) {
            m_codes.Append(kType);
            m_positions.Append(p);
        }
    } else {
        event(kIdle, p);
    }

    uint8_t scratch[512] = {};
    scratch[0] = 1;
    const ChangeBit sclBit(m_scl), sdaBit(m_sda);
    // An SCL edge of an SDR transfer: a bit on the rise, nine a unit; the fall after a unit
    // takes the mode it chose.
    const auto sdrEdge = [&](int dScl, int sda, int64_t pos) {
        if (dScl > 0) {
            if (w.bits < 9) {
                // The first bit received ends up highest, so after nine bits the ninth, ACK or T,
                // is bit 0.
                w.collected = (w.collected << 1) | uint64_t(sda);
                ++w.bits;
                if (w.bits == 1)
                    w.pos1 = pos;
                else if (w.bits == 2)
                    w.pos2 = pos;
                else if (w.bits == 8)
                    w.pos8 = pos;
                else if (w.bits == 9) {
                    w.pos9 = pos;
                    w.nextMode = onSdrUnit(w, uint32_t(w.collected & 0x1FF));
                    w.unitDone = true;
                }
            }
        } else if (dScl < 0 && w.unitDone) {
            // The new mode starts with this fall, which is itself not counted. Otherwise the DDR
            // decoder, which takes both edges, would read it as its first preamble bit.
            w.busMode = w.nextMode;
            w.clearUnit();
        }
    };
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    int sincePoll = 0;
    bool stopped = false;
    const bool afterEach = m_afterEachChange;
    for (int n; !stopped && (n = FwCursorNextChanges(batch, kBatch)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int64_t pos = c.position;
            // Stop requests and progress are handled once per 64 changes to keep the calls out of
            // the common path.
            if (++sincePoll == 64) {
                sincePoll = 0;
                if (FwCheckStop() & 2) {
                    stopped = true;
                    break;
                }
                FwUpdateProgress(pos - m_start);
            }
            const int nscl = sclBit.In(c) ? 1 : 0, nsda = sdaBit.In(c) ? 1 : 0;
            // -1, 0 or 1 per line, where 0 means that the line did not move. The steps below rely
            // on this to tell a change of one line from a simultaneous change of both.
            const int dScl = nscl - scl, dSda = nsda - sda;
            if (dScl == 0 && dSda == 0)
                continue;
            if (afterEach)
                AfterDecode(scratch);
            scl = nscl;
            sda = nsda;

            // The usual changes of an SDR transfer under way, as the steps below take them: an
            // SCL edge that no START candidate or pattern waits on, and SDA moving while SCL is
            // low, which only the pattern count sees.
            if (w.busMode == kModeSdr && w.inFrame && !w.startCandidate && !w.suspended && !w.waitRestart) {
                // After 7 or 14 SDA changes an SCL edge may complete HDR Exit or Target Reset, so
                // those counts go through the full steps. At other counts the edge just ends the
                // pattern.
                if (dSda == 0 && w.exitCount != 7 && w.exitCount != 14) {
                    w.exitCount = 0;
                    if (!w.stopCandidate) {
                        if (dScl > 0 && sda == 0) {
                            w.stopCandidate = true;
                            w.stopPos = pos;
                        }
                    } else if (dScl < 0) {
                        w.stopCandidate = false;
                    }
                    sdrEdge(dScl, sda, pos);
                    continue;
                }
                if (dScl == 0 && scl == 0) {
                    if (w.exitCount != 0)
                        ++w.exitCount;
                    else if (dSda < 0) {
                        w.exitCount = 1;
                        w.exitPos = pos;
                    }
                    continue;
                }
            }

            // START, repeated START and STOP (SDR and ENTDAA).
            if (w.busMode <= 1) {
                bool candidateNow = false;
                if (w.startCandidate) {
                    // SDA falling while SCL is high is only a candidate. It becomes a START if the
                    // next change is SCL falling alone with SDA still low; otherwise it is
                    // dropped.
                    if (dScl < 0 && dSda == 0 && sda == 0) {
                        const bool repeated = w.inFrame;
                        // A lone 0x7E header followed by a repeated START leads to a fresh
                        // address, so 0x101 goes to 0. Elsewhere the kind of transfer is kept:
                        // 0x204 becomes 0x200. The state -1 would turn into -256 and is raised to
                        // 0.
                        w.state = (w.state == 0x101) ? 0 : (w.state & ~0xFF);
                        if (w.state < 0)
                            w.state = 0;
                        w.rnw = 0;
                        if (m_driveLane)
                            drive(w.startPos, repeated ? 2 : 1, w.busMode, 0, false);
                        else if (m_directionLane)
                            direction(w.startPos, 0);
                        else
                            event(repeated ? kRestart : kStart, w.startPos);
                        w.afterStart = !repeated;
                        w.inFrame = true;
                        w.index = 0;
                        // The SCL rise before a repeated START was already counted as a first bit,
                        // and this throws it away.
                        w.clearUnit();
                        w.nextMode = w.busMode;
                        w.markArmed = true;
                    }
                    w.startCandidate = false;
                }
                if (scl == 1 && dScl == 0 && dSda < 0) {
                    w.startCandidate = true;
                    w.startPos = pos;
                    candidateNow = true;
                } else if (w.markOn && !w.inFrame && w.markArmed) {
                    w.markArmed = false;
                    if (m_driveLane || m_directionLane) {
                        m_codes.Append(kType | kUnknown);
                        m_positions.Append(pos);
                    } else {
                        event(kUnknown, pos);
                    }
                }
                (void)candidateNow;
                if (!w.stopCandidate) {
                    // A STOP begins with SCL rising while SDA is low, and that rise is its
                    // position. It is confirmed when SDA then rises alone, where idle starts, and
                    // cancelled when SCL falls first.
                    if (dScl > 0 && dSda == 0 && sda == 0) {
                        w.stopCandidate = true;
                        w.stopPos = pos;
                    }
                } else if (scl == 1 && dScl == 0 && dSda > 0) {
                    w.stopCandidate = false;
                    w.busMode = 0;
                    w.nextMode = 0;
                    w.state = 0;
                    w.rnw = 0;
                    w.lastCcc = -1;
                    w.inFrame = false;
                    w.clearUnit();
                    if (m_driveLane) {
                        drive(w.stopPos, 1, 0, 0, false);
                        drive(pos, 0, 0, 0, false);
                    } else if (m_directionLane) {
                        direction(w.stopPos, 0);
                    } else {
                        event(kStop, w.stopPos);
                        event(kIdle, pos);
                    }
                } else if (dScl < 0) {
                    w.stopCandidate = false;
                }
            } else {
                // In HDR modes SDA may move while SCL is high as part of the data, so START and
                // STOP are not looked for.
                w.startCandidate = false;
                w.stopCandidate = false;
            }

            // HDR Exit and Target Reset patterns (every mode).
            bool patternDone = false;
            if (dScl == 0 && scl == 0 && dSda != 0) {
                if (w.exitCount == 0) {
                    if (dSda < 0) {
                        w.exitCount = 1;
                        w.exitPos = pos;
                    }
                } else {
                    ++w.exitCount;
                }
            } else if (w.exitCount > 0) {
                // Seven changes starting with a fall leave SDA low, and fourteen leave it high.
                // The level check at the SCL rise confirms this before the pattern is accepted.
                const bool exitNow = w.exitCount == 7 && dScl > 0 && sda == 0;
                const bool resetNow = w.exitCount == 14 && dScl > 0 && sda == 1;
                if (exitNow || resetNow) {
                    const int modeBefore = w.busMode;
                    if (m_driveLane)
                        drive(w.exitPos, 2, modeBefore, w.rnw, false);
                    else if (m_directionLane)
                        direction(w.exitPos, w.rnw);
                    else
                        event(exitNow ? kHdrExit : kTargetReset, w.exitPos);
                    if (exitNow) {
                        // The SCL rise that ends HDR Exit can also be the one that begins a STOP.
                        // The STOP step for this change has already run, so the candidate is set
                        // here.
                        w.stopCandidate = true;
                        w.stopPos = pos;
                    }
                    w.busMode = 0;
                    w.nextMode = 0;
                    w.state = 0;
                    w.rnw = 0;
                    w.lastCcc = -1;
                    w.crc = 0x1F;
                    w.index = 0;
                    w.clearUnit();
                    w.restartCount = 0;
                    w.suspended = false;
                    w.groupOpen = false;
                    patternDone = true;
                }
                w.exitCount = 0;
            }
            // The SCL edge that completes the pattern must not be taken as a data bit.
            if (patternDone)
                continue;

            // HDR Restart (HDR modes).
            if (w.busMode >= 2) {
                if (dScl == 0 && scl == 0 && dSda != 0) {
                    if (w.restartCount == 0) {
                        if (dSda < 0) {
                            w.restartCount = 1;
                            w.restartPos = pos;
                        }
                    } else {
                        ++w.restartCount;
                    }
                } else if (w.restartCount > 0) {
                    // Fall, rise, fall, rise and then SCL up is a restart. HDR Exit also passes
                    // through a count of 4, but SCL is still low there, and it reaches its edge at
                    // 7.
                    if (w.restartCount == 4 && dScl > 0) {
                        if (m_driveLane)
                            drive(w.restartPos, 2, w.busMode, w.rnw, false);
                        else if (m_directionLane)
                            direction(w.restartPos, w.rnw);
                        else
                            event(kHdrRestart, w.restartPos);
                        // As for a repeated START, the kind of transfer is kept: 0x406 becomes
                        // 0x400. A ternary broadcast command without a CCC word after it returns
                        // to 0x500 for a fresh command.
                        w.state = (w.state == 0x601) ? 0x500 : (w.state & ~0xFF);
                        if (w.state < 0)
                            w.state = 0;
                        w.rnw = 0;
                        w.index = 0;
                        w.clearUnit();
                        w.groupOpen = false;
                        // Bits resume after the next SCL fall. The fall lifts the gate and is
                        // itself consumed, so counting begins with the change after it.
                        w.suspended = true;
                        if (w.waitRestart) {
                            w.waitRestart = false;
                            w.inFrame = true;
                        }
                        w.restartCount = 0;
                        continue;
                    }
                    w.restartCount = 0;
                }
            }

            // The gate.
            if (w.suspended) {
                if (dScl < 0)
                    w.suspended = false;
                continue;
            }
            if (w.waitRestart || !w.inFrame)
                continue;

            // Bits by bus mode.
            switch (w.busMode) {
            case kModeSdr:
                sdrEdge(dScl, sda, pos);
                break;
            case kModeDaa:
                if (dScl > 0) {
                    w.collected = (w.collected << 1) | uint64_t(sda);
                    ++w.bits;
                    if (w.bits == 1)
                        w.pos1 = pos;
                    else if (w.bits == 2)
                        w.pos2 = pos;
                    else if (w.bits == 8)
                        w.pos8 = pos;
                    int need = 0;
                    // Lengths in arrival order: header with ACK 9, PID 48, BCR 8, DCR 8, then
                    // address with parity and ACK 9. A unit ends on its last rising edge, without
                    // waiting for the fall as SDR does.
                    switch (w.state) {
                    case 0x200: need = 9; break;
                    case 0x201: need = 48; break;
                    case 0x202: case 0x203: need = 8; break;
                    case 0x204: need = 9; break;
                    default: need = 0; break;
                    }
                    if (w.bits == need) {
                        w.pos9 = pos;
                        onEntdaaUnit(w, w.collected);
                        // Needed after the handler, which still reads the positions and advances
                        // the state that selects the next length.
                        w.clearUnit();
                    } else if (need == 0 && w.bits >= 64) {
                        w.clearUnit();
                    }
                }
                break;
            case kModeDdr:
                // DDR carries a bit on both SCL edges. In states 0x304 and 0x406 the transfer has
                // ended, and edges are ignored until a pattern.
                if (dScl != 0) {
                    if (w.state == 0x304 || w.state == 0x406)
                        break;
                    w.collected = (w.collected << 1) | uint64_t(sda);
                    ++w.bits;
                    if (w.bits == 1)
                        w.pos1 = pos;
                    if (!w.preambleTaken) {
                        if (w.bits == 2) {
                            // clearUnit wipes the position and the preamble flag. The start is
                            // therefore saved for the handler, and the flag is set after the
                            // clearing.
                            const int64_t at = w.pos1;
                            const uint32_t pre = uint32_t(w.collected & 3);
                            w.clearUnit();
                            w.pos1 = at;
                            onDdrPreamble(w, pre);
                            w.pos1 = -1;
                            w.preambleTaken = true;
                        }
                    } else {
                        // The preamble has just decided this through the state. A CRC word has 10
                        // bits, other words 16 data and 2 parity bits, the first parity bit being
                        // bit 17.
                        const bool crcWord = w.state == 0x303 || w.state == 0x405;
                        if (w.bits == 17)
                            w.parityPos = pos;
                        if (w.bits == (crcWord ? 10 : 18)) {
                            onDdrWord(w, uint32_t(w.collected & 0x3FFFF));
                            w.clearUnit();
                        }
                    }
                }
                break;
            case kModeTsp:
            case kModeTsl:
                // The window runs from the first change of the group, not from the latest, so a
                // series of close changes cannot stretch it.
                if (w.groupOpen && pos - w.groupPos < w.window) {
                    w.groupScl += dScl;
                    w.groupSda += dSda;
                    w.groupSclLevel = scl;
                } else {
                    // A group is turned into a symbol only when a change outside its window
                    // arrives, because until then the other line may still move.
                    if (w.groupOpen) {
                        int symbol = -1;
                        // Both lines moved gives 0, SCL alone 1 and SDA alone 2. Moves are summed
                        // with their sign, so a line that went up and back within the window
                        // counts as still. In TSL mode an SCL fall alone carries no symbol.
                        if (w.groupScl != 0 && w.groupSda != 0)
                            symbol = 0;
                        else if (w.groupSda != 0)
                            symbol = 2;
                        else if (w.groupScl != 0)
                            symbol = (w.busMode == kModeTsl && w.groupSclLevel == 0) ? -1 : 1;
                        if (symbol >= 0) {
                            if (w.symbols == 0)
                                w.wordPos = w.groupPos;
                            w.trits = (w.trits << 2) | uint32_t(symbol);
                            // Twelve symbols of two bits fill the 24 bits that TernaryDecode
                            // expects.
                            if (++w.symbols == 12) {
                                onTernaryWord(w, w.trits & 0xFFFFFF);
                                w.symbols = 0;
                                w.trits = 0;
                                w.wordPos = -1;
                            }
                        }
                    }
                    w.groupOpen = true;
                    w.groupPos = pos;
                    w.groupScl = dScl;
                    w.groupSda = dSda;
                    w.groupSclLevel = scl;
                }
                break;
            default:
                break; // ENTHDR3..7: only the patterns are watched
            }
        }
    }
    // Called once after the loop whether or not it was also called per change.
    AfterDecode(scratch);
    freeDevices();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The word handlers.

int cJxI3CAnalysis::onSdrUnit(Walk &w, uint32_t unit)
{
    // Bits 8 to 2 are the address, bit 1 is RnW and bit 0 the ninth bit. The unit 0x1F8 is address
    // 0x7E, write, with ACK low: byte 0xFC.
    const uint32_t byte = unit >> 1;
    const int address = int(unit >> 2);
    const int rnwBit = int((unit >> 1) & 1);
    const uint32_t ninth = unit & 1;
    const bool good = OddParity(unit);
    int next = 0;
    // Uses the direction of the previous header. START has set it to 0, so a header counts as
    // write and a read takes effect from the next unit.
    direction(w.pos1, w.rnw);

    auto header = [&](uint32_t type, uint32_t error, uint32_t v, uint32_t rnwError) {
        value(type, error, 0, v, w.pos1);
        value(kRnw, rnwError, 0, uint32_t(rnwBit), w.pos8);
        value(kAck, 0, 0, ninth, w.pos9);
    };
    auto dataPhase = [&]() {
        drive(w.pos1, 2, w.busMode, w.rnw, false);
        drive(w.pos9, 0, w.busMode, w.rnw, false);
    };

    switch (w.state) {
    case 0: {
        const bool afterStart = w.afterStart;
        // A header right after START begins in phase 1 because the first bit can be contested.
        // After a repeated START the whole header is in phase 2.
        if (address == 0x7E) {
            const uint32_t e = IsReservedAddressByte(byte) ? kTe0 : 0;
            if (afterStart) {
                drive(w.pos1, 1, w.busMode, w.rnw, false);
                drive(w.pos2, 2, w.busMode, w.rnw, false);
            } else {
                drive(w.pos1, 2, w.busMode, w.rnw, false);
            }
            drive(w.pos9, 0, w.busMode, w.rnw, false);
            header(kBroadcast, e, byte, e);
            w.state = 0x101;
        } else if (address == 0x02) {
            if (afterStart) {
                drive(w.pos1, 1, w.busMode, w.rnw, false);
                drive(w.pos2, 2, w.busMode, w.rnw, false);
            } else {
                drive(w.pos1, 2, w.busMode, w.rnw, false);
            }
            drive(w.pos9, 0, w.busMode, w.rnw, false);
            header(kHotJoin, 0, byte, 0);
            w.state = 1;
        } else {
            const bool v = configuredI2c(address);
            const bool m = !w.i2c && mctpDynamic(address);
            const bool legacy = v || w.i2c;
            const uint32_t e = IsReservedAddressByte(byte) ? kTe0 : 0;
            // Bit 16 marks a configured I2C device and bit 17 the other match, above the header
            // byte. A write to configured address 0x50 gives 0x100A0.
            const uint32_t val = byte | (v ? 0x10000u : m ? 0x20000u : 0u);
            if (legacy) {
                drive(w.pos1, 1, w.busMode, w.rnw, true);
                drive(w.pos9, 0, w.busMode, w.rnw, true);
            } else {
                if (afterStart) {
                    drive(w.pos1, 1, w.busMode, w.rnw, false);
                    // The switch to phase 2 at the second bit depends on the first address bit
                    // being 1.
                    if (address & 0x40)
                        drive(w.pos2, 2, w.busMode, w.rnw, false);
                } else {
                    drive(w.pos1, 2, w.busMode, w.rnw, false);
                }
                drive(w.pos9, 0, w.busMode, w.rnw, false);
            }
            header(legacy ? kLegacyAddress : kI3cAddress, e, val, e);
            // Decides how the ninth bit of the following bytes is read: ACK in state 0x10, T bit
            // in state 1.
            w.state = legacy ? 0x10 : 1;
        }
        w.rnw = rnwBit;
        w.afterStart = false;
        break;
    }
    case 0x100:
        drive(w.pos1, 2, w.busMode, w.rnw, false);
        drive(w.pos9, 0, w.busMode, w.rnw, false);
        // After a repeated START within a CCC, 0x7E opens another code, and a different address
        // names the target of the current one. A reserved byte takes precedence over a wrong
        // direction in the RnW record.
        if (address == 0x7E) {
            const uint32_t e = IsReservedAddressByte(byte) ? kTe0 : 0;
            header(kBroadcast, e, byte, e);
            w.state = 0x101;
        } else {
            const bool reserved = IsReservedAddressByte(byte);
            const uint32_t e = reserved ? kTe0 : 0;
            const uint32_t rnwError = reserved ? kTe0 : IsCccDirectionError(w.lastCcc, rnwBit) ? kTe5 : 0;
            header(kI3cAddress, e, byte, rnwError);
            w.state = 0x102;
        }
        w.rnw = rnwBit;
        break;
    case 0x101: {
        const int code = int(byte);
        w.lastCcc = code;
        dataPhase();
        value(kCcc, 0, 0, byte, w.pos1);
        value(kTbit, good ? 0 : kTe1, 0, ninth, w.pos9);
        // The state is set for the new mode at once, while the mode itself changes on the next SCL
        // fall. Codes 0x23 to 0x27 map to modes 5 to 9, where only the patterns are followed.
        if (code == 0x07) {
            w.state = 0x200;
            next = kModeDaa;
        } else if (code == 0x20) {
            w.state = 0x300;
            next = kModeDdr;
        } else if (code == 0x21) {
            w.state = 0x500;
            next = kModeTsp;
        } else if (code == 0x22) {
            w.state = 0x500;
            next = kModeTsl;
        } else if (code >= 0x23 && code <= 0x27) {
            w.state = -1;
            next = 5 + (code - 0x23);
        } else if (HasDefiningByte(code)) {
            w.state = 0x104;
        } else {
            w.state = 0x103;
        }
        // From the next header on, 0x06 makes addresses count as legacy, and the three codes below
        // end that. The flag outlasts STOP, since the address step alone reads it.
        if (code == 0x06)
            w.i2c = true;
        else if (code == 0x07 || code == 0x29 || code == 0x87)
            w.i2c = false;
        w.index = 0;
        break;
    }
    case 0x104:
        dataPhase();
        value(kDefiningByte, 0, 0, byte, w.pos1);
        // On a write the T bit is odd parity over the nine bits. On a read it tells whether more
        // data follows, so it is not checked there.
        value(kTbit, (!good && w.rnw == 0) ? kTe2 : 0, 0, ninth, w.pos9);
        w.state = 0x106;
        break;
    case 0x102: case 0x103: case 0x105: case 0x106:
    case 1: case 2:
        dataPhase();
        value(kData, 0, uint32_t(w.index), byte, w.pos1);
        value(kTbit, (!good && w.rnw == 0) ? kTe2 : 0, 0, ninth, w.pos9);
        ++w.index;
        // Later bytes keep the family they came from, which is what a repeated START falls back
        // to: 2 to 0, 0x105 to 0x100.
        w.state = (w.state == 1 || w.state == 2) ? 2 : 0x105;
        break;
    case 0x10: case 0x11:
        drive(w.pos1, 1, w.busMode, w.rnw, true);
        drive(w.pos9, 0, w.busMode, w.rnw, true);
        value(kData, 0, uint32_t(w.index), byte, w.pos1);
        value(kAck, 0, 0, ninth, w.pos9);
        ++w.index;
        w.state = 0x11;
        break;
    default:
        w.state = 0;
        break;
    }
    return next;
}

void cJxI3CAnalysis::onEntdaaUnit(Walk &w, uint64_t bits)
{
    direction(w.pos1, w.rnw);
    switch (w.state) {
    case 0x200: {
        const uint32_t unit = uint32_t(bits & 0x1FF);
        const uint32_t byte = unit >> 1;
        // The header expected here is 0x7E with read, byte 0xFD. Anything else is flagged on both
        // the address and the RnW record.
        const uint32_t e = byte == 0xFD ? 0 : kTe4;
        drive(w.pos1, 1, 1, w.rnw, false);
        drive(w.pos2, 2, 1, w.rnw, false);
        drive(w.pos9, 0, 1, w.rnw, false);
        value(kBroadcast, e, 0, byte, w.pos1);
        value(kRnw, e, 0, (unit >> 1) & 1, w.pos8);
        value(kAck, 0, 0, unit & 1, w.pos9);
        w.rnw = int((unit >> 1) & 1);
        w.state = 0x201;
        break;
    }
    case 0x201:
        drive(w.pos1, 1, 1, w.rnw, false);
        // A value holds 24 bits, so the 48-bit PID is split into upper and lower halves.
        value2(kPid, 0, uint32_t(bits >> 24) & kLow24, uint32_t(bits) & kLow24, w.pos1);
        w.state = 0x202;
        break;
    case 0x202:
        drive(w.pos1, 1, 1, w.rnw, false);
        value(kBcr, 0, 0, uint32_t(bits & 0xFF), w.pos1);
        w.state = 0x203;
        break;
    case 0x203:
        drive(w.pos1, 1, 1, w.rnw, false);
        value(kDcr, 0, 0, uint32_t(bits & 0xFF), w.pos1);
        w.state = 0x204;
        break;
    case 0x204: {
        // Seven address bits and a parity bit that makes the count of ones odd. Address 0x08 with
        // parity 0 gives 0x10, a single one, and passes. The recorded value includes the parity
        // bit.
        const uint32_t eight = uint32_t((bits >> 1) & 0xFF);
        drive(w.pos1, 1, 1, w.rnw, false);
        drive(w.pos9, 0, 1, w.rnw, false);
        value(kDynamicAddress, OddParity(eight) ? 0 : kTe3, 0, eight, w.pos1);
        value(kAck, 0, 0, uint32_t(bits & 1), w.pos9);
        w.state = 0x205;
        break;
    }
    default:
        w.state = 0x200;
        break;
    }
}

void cJxI3CAnalysis::onDdrPreamble(Walk &w, uint32_t pre)
{
    direction(w.pos1, w.rnw);
    drive(w.pos1, 2, 2, w.rnw, false);
    value(kDdrPreamble, 0, 0, pre, w.pos1);
    // The meaning of the two bits depends on what came before. After a command, 3 ends the
    // transfer; after data, 1 or 2 announces the CRC word. In other cases the state stays, and an
    // 18-bit word follows.
    if (w.state == 0x301 && pre == 3)
        w.state = 0x304;
    else if (w.state == 0x302 && (pre == 1 || pre == 2))
        w.state = 0x303;
    else if ((w.state == 0x403 || w.state == 0x404) && (pre == 1 || pre == 2))
        w.state = 0x405;
}

void cJxI3CAnalysis::onDdrWord(Walk &w, uint32_t word)
{
    direction(w.pos1, w.rnw);
    drive(w.pos1, 2, 2, w.rnw, false);
    if (w.state == 0x303 || w.state == 0x405) {
        // The five CRC bits sit above the last of the ten bits. Both the ten received bits and the
        // computed value are recorded, then the seed is restored for the next command.
        const uint32_t crc10 = word & 0x3FF;
        const uint32_t received = (crc10 >> 1) & 0x1F;
        const bool ccc = w.state == 0x405;
        value2(ccc ? kDdrCccCrc : kDdrCrc, received != w.crc ? kCrcError : 0, crc10, w.crc, w.pos1);
        w.crc = 0x1F;
        w.state = ccc ? 0x406 : 0x304;
        return;
    }
    const uint32_t d = (word >> 2) & 0xFFFF;
    const uint32_t pa1 = (word >> 1) & 1, pa0 = word & 1;
    uint32_t odd = 0, even = 0;
    for (int b = 15; b >= 1; b -= 2)
        odd ^= (d >> b) & 1;
    for (int b = 14; b >= 0; b -= 2)
        even ^= (d >> b) & 1;
    // The first parity bit covers the odd data bits, the second the even ones inverted. For data
    // 0x0000 the pair is 0, 1 and for 0x8000 it is 1, 1.
    const bool parityGood = pa1 == odd && pa0 == (even ^ 1);
    // Bits 8 to 1 have to equal 0x7E, so bit 8 must be 0 and bit 0 is free: 0x00FC matches.
    const bool broadcast = ((d >> 1) & 0xFF) == 0x7E;
    bool recorded = true;
    switch (w.state) {
    case 0x300:
        value(broadcast ? kDdrBroadcastCommand : kDdrCommand, 0, 0, d, w.pos1);
        w.rnw = int(d >> 15);
        w.state = broadcast ? 0x401 : 0x301;
        break;
    // Reached by an HDR Restart within a CCC, where a command with another address selects a
    // target for the code already sent.
    case 0x400:
        value(broadcast ? kDdrBroadcastCommand : kDdrDirectCommand, 0, 0, d, w.pos1);
        w.rnw = int(d >> 15);
        w.state = broadcast ? 0x401 : 0x402;
        break;
    case 0x401:
        value(kDdrCccWord, 0, 0, d, w.pos1);
        // A high byte of 0x1F makes the following words ordinary DDR data, and other codes
        // continue as CCC data.
        w.state = (d >> 8) == 0x1F ? 0x302 : 0x403;
        break;
    case 0x301: case 0x302:
        value(kDdrData, 0, uint32_t(w.index), d, w.pos1);
        ++w.index;
        w.state = 0x302;
        break;
    case 0x402: case 0x403: case 0x404:
        value(kDdrCccData, 0, uint32_t(w.index), d, w.pos1);
        ++w.index;
        w.state = 0x404;
        break;
    default:
        recorded = false;
        break;
    }
    if (!recorded)
        return;
    // Commands, CCC words and data all enter the CRC in order of arrival. A word in an unlisted
    // state leaves it unchanged and writes no record.
    w.crc = DdrCrc5(w.crc, d);
    value(kDdrParity, parityGood ? 0 : kDdrParityError, 0, word & 3, w.parityPos);
}

void cJxI3CAnalysis::onTernaryWord(Walk &w, uint32_t symbols)
{
    const uint32_t h = TernaryDecode(symbols);
    // Bits 10 to 3 have to equal 0x7E, for example 0x3F0.
    const bool broadcast = ((h >> 3) & 0xFF) == 0x7E;
    direction(w.wordPos, w.rnw);
    // Mode 3 is reported for both ternary modes.
    drive(w.wordPos, 2, 3, w.rnw, false);
    switch (w.state) {
    case 0x500:
        value(broadcast ? kTerBroadcastCommand : kTerCommand, 0, 0, h, w.wordPos);
        w.rnw = int((h >> 17) & 1);
        w.state = broadcast ? 0x601 : 0x501;
        break;
    // Reached by an HDR Restart after a CCC word, so a command that is not a broadcast selects the
    // target of that code.
    case 0x600:
        value(broadcast ? kTerBroadcastCommand : kTerDirectCommand, 0, 0, h, w.wordPos);
        w.rnw = int((h >> 17) & 1);
        w.state = broadcast ? 0x601 : 0x602;
        break;
    case 0x501: case 0x502:
        value(kTerData, 0, uint32_t(w.index), h, w.wordPos);
        ++w.index;
        w.state = 0x502;
        break;
    case 0x601:
        value(kTerCccWord, 0, 0, h, w.wordPos);
        w.state = 0x603;
        break;
    case 0x602: case 0x603: case 0x604:
        value(kTerCccData, 0, uint32_t(w.index), h, w.wordPos);
        ++w.index;
        w.state = 0x604;
        break;
    default:
        break;
    }
}

} // namespace i3c

namespace i3c {

bool cJxI3CAnalysis::GetDdr5DeviceName(int address, char *name)
{
    static const char *const kNames[16] = {nullptr, "RFU", "TS0", "RFU", "RFU", nullptr, "TS1", "RFU",
                                           "PMIC1", "PMIC0", "SPD Hub", "RCD", "PMIC2", "RFU", "RFU", nullptr};
    // Bits 6 to 3 of the address choose the name and the low three bits are ignored: 0x50 gives
    // entry 10, SPD Hub. Entries without a name return false and leave the buffer untouched.
    const char *n = kNames[(address >> 3) & 0xF];
    if (!n)
        return false;
    // The caller's buffer needs 8 bytes, which the longest name fills exactly with its terminator.
    std::snprintf(name, 8, "%s", n);
    return true;
}

} // namespace i3c
