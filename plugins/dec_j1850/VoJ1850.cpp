/*
 * Turns the level changes of one J1850 line into records, each a code and a position in two
 * parallel stores that the report walks later. RunDecode loads the settings and hands each change
 * to vpwChange or pwmChange, which classify pulse widths and collect bits in m_pass. Its state is
 * 0 while waiting for an SOF, 1 in the data, 3 before the VPW NB and 4 in the response. Bits
 * become byte and CRC records only once the frame's part ends or fails. When the changes run out,
 * vpwEnd or pwmEnd settles the frame still in progress.
 */
#include "plugins/dec_j1850/VoJ1850.h"

#include "plugins/dec_j1850/J1850Settings.h"

#include "common/crc/CrcJ1850.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace J1850;

namespace {

// VPW timing words.
enum { kShort, kLong, kSofEod, kEofTime, kBrkTime, kIfsTime };
// PWM timing words.
enum { kPhase1, kPhase0, kBitTime, kPwmSofEod, kPwmEof, kPwmIfs, kActiveSof, kActiveBrk, kBrkToIfs };

constexpr int kBatch = 256;

// Converts microseconds to whole samples by cutting off the fraction: 64 µs at 10 MHz gives 640.
// The negated first test also sends a NaN to the lower limit.
int64_t toSamples(double rate, double us)
{
    const double v = std::trunc(rate * us / 1000000.0);
    // A length is a 32-bit count of samples.
    if (!(v > double(INT32_MIN)))
        return INT32_MIN;
    if (v > double(INT32_MAX))
        return INT32_MAX;
    return int64_t(v);
}

} // namespace

// Records are the edges of intervals, so n of them bound n - 1. A decode that returned false
// counts as 0, though the stores are published either way.
int64_t VoJ1850::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    PublishStores(cfg);
    const int64_t n = Positions().Count();
    return decoded && n > 0 ? n - 1 : 0;
}

void VoJ1850::AddRecord(int64_t position, uint32_t code)
{
    Codes().Append(code);
    Positions().Append(position);
}

// The caller must supply 8 * n bits. A received 1 followed by seven 0s gives 0x80, or 0x01 with
// LSB first; the record sits at the byte's first bit.
void VoJ1850::emitBytes(const J1850BitRecord *bits, int n, uint32_t kind)
{
    for (int i = 0; i < n; ++i) {
        uint32_t byte = 0;
        for (int b = 0; b < 8; ++b) {
            const uint32_t bit = bits[8 * i + b].bBit & 1;
            byte |= m_lsbFirst ? bit << b : bit << (7 - b);
        }
        AddRecord(bits[8 * i].i64Pos, Code(kind, byte));
    }
}

// Takes the last eight bits as the CRC and the rest as bytes: 32 bits give three byte records and
// one CRC record. Fewer than eight bits leave no record.
void VoJ1850::emitBytesWithCrc(const J1850BitRecord *bits, size_t n, uint32_t kind)
{
    if (n < 8)
        return;
    // Over the bits as they were received, whatever the bit order of the bytes.
    uint8_t crc = CrcJ1850::kInit;
    for (size_t i = 0; i < n - 8; ++i)
        crc = CrcJ1850::Step(crc, bits[i].bBit & 1);
    emitBytes(bits, int((n - 8) / 8), kind);
    const J1850BitRecord *last = bits + (n - 8);
    uint32_t received = 0;
    for (int b = 0; b < 8; ++b) {
        const uint32_t bit = last[b].bBit & 1;
        received |= m_lsbFirst ? bit << b : bit << (7 - b);
    }
    const bool good = received == uint32_t(crc ^ CrcJ1850::kXorOut);
    const uint32_t crcKind = kind == kDataByte ? (good ? kDataCrcGood : kDataCrcBad) : (good ? kIfrCrcGood : kIfrCrcBad);
    AddRecord(last[0].i64Pos, Code(crcKind, received));
}

void VoJ1850::EmitBytesWithCrc(J1850BitList &list, uint32_t kind)
{
    emitBytesWithCrc(list.data(), list.size(), kind);
    list.clear();
}

// Saves what a broken frame had collected. 19 bits give two byte records and an error of 3 placed
// at bit 16, with no CRC check. A list without a remainder is taken to end in a CRC and gets no
// error record. From 97 bits on the output is capped at twelve bytes, the last read as the CRC,
// and the error counts the rest: 110 bits leave 14.
void VoJ1850::FlushFrameOnError(J1850BitList &list, uint32_t kind)
{
    const size_t n = list.size();
    if (n == 0)
        return;
    const size_t whole = std::min<size_t>(n / 8, kMaxFrameBytes);
    if (n % 8 == 0) {
        // Whole bytes beyond the twelfth are dropped without a record.
        emitBytesWithCrc(list.data(), 8 * whole, kind);
    } else {
        if (n < 97)
            emitBytes(list.data(), int(whole), kind);
        else
            emitBytesWithCrc(list.data(), 8 * whole, kind);
        AddRecord(list[8 * whole].i64Pos, Code(kError, uint32_t(n - 8 * whole)));
    }
    list.clear();
}

// Gives up the frame: its bits are flushed, the state returns to waiting for an SOF, and pendingAt
// is held as a closing boundary that the next SOF writes if it starts later. The list must be one
// of m_pass's own, as its address decides between data and response.
void VoJ1850::failFrame(J1850BitList &list, int64_t pendingAt)
{
    FlushFrameOnError(list, &list == &m_pass.ifr ? kIfrByte : kDataByte);
    m_pass.state = 0;
    m_pass.pendingEnd = pendingAt;
    m_pass.pending = true;
    m_pass.frameBytes = 0;
}

// Call it after the frame's byte records, so that positions keep rising. It writes the boundary
// itself and drops the pending one, or the next SOF could add a second.
void VoJ1850::endFrame(int64_t eofAt, int64_t ifsAt, int64_t boundaryAt)
{
    AddRecord(eofAt, Code(kEof));
    AddRecord(ifsAt, Code(kIfs));
    AddRecord(boundaryAt, Code(kBoundary));
    m_pass.pending = false;
}

// Returns true even after a stop, so the records made so far count. The stores are reset before
// the channel check, so a run that fails there leaves no earlier records behind.
bool VoJ1850::RunDecode(_PLUGINCFG *cfg)
{
    if (!cfg || DataCheckRefuses(this, cfg))
        return false;
    m_cfg = cfg;
    ResetStores();
    m_channel = cfg->iChannelMap[0];
    // A channel the sample word or the host does not have, or a capture without a rate, gives
    // nothing to decode.
    if (!ChannelUsable(cfg, m_channel) || cfg->u64SampleRate == 0)
        return false;
    const uint32_t flags = Flags(cfg);
    m_lsbFirst = (flags & kLsbFirst) != 0;
    const bool pwm = (flags & kPwm) != 0;
    const bool invert = (flags & kInvert) != 0;
    m_crcNb = ManufacturerRow(ManufacturerIndex(cfg)).bCrcNb;
    m_timing = Timing{};
    m_timing.rate = double(cfg->u64SampleRate);
    for (int k = 0; k < kTimingWords; ++k) {
        // t holds microseconds for matching widths, samples the same time as a sample count for
        // computing positions.
        m_timing.t[k] = double(TimingWord(cfg, k)) / 1000.0;
        m_timing.samples[k] = toSamples(m_timing.rate, m_timing.t[k]);
    }

    m_range = Range(cfg);
    SampleCursor cursor;
    m_effective = WatchOneChannel(cursor, cfg, m_range, m_channel);
    uint8_t word[16] = {};
    cursor.Seek(m_range.start, word);
    const ChannelBit line(m_channel);
    m_pass = Pass{};
    m_pass.level = line.In(word) != invert;
    m_pass.ifrCrc = m_crcNb != 0;
    if (pwm) {
        m_pass.prev = m_effective.start;
        m_pass.cellStart = m_effective.start;
    }
    AddRecord(m_range.start, Code(kBoundary));

    ProgressGate progress = ProgressGate::Pass(cfg, m_effective.start, m_effective.end, 0);
    const ChangeBit bit(m_channel);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(cfg)) {
            // The records so far stay and are published; no closing boundary.
            m_pass.data.clear();
            m_pass.ifr.clear();
            return true;
        }
        progress.At(batch[n - 1].position);
        for (int i = 0; i < n; ++i) {
            const bool level = bit.In(batch[i]) != invert;
            // The cursor may report the capture's last run without a change of this line.
            if (level == m_pass.level)
                continue;
            if (pwm)
                pwmChange(batch[i].position, level);
            else
                vpwChange(batch[i].position, level);
        }
    }
    if (pwm)
        pwmEnd();
    else
        vpwEnd();
    AddRecord(m_range.end, Code(kBoundary));
    m_pass.data.clear();
    m_pass.ifr.clear();
    return true;
}

// ---- VPW --------------------------------------------------------------------------------------

bool VoJ1850::classifyVpwBit(J1850BitList &list, double width, int64_t position, bool active) const
{
    // In VPW the same width means opposite bits by line level: with the defaults 64 µs is 1 when
    // active and 0 when passive, 128 µs is 0 when active and 1 when passive. A width that fits
    // neither returns false and leaves the list unchanged.
    uint8_t bit;
    if (Matches(width, m_timing.t[kShort]))
        bit = active ? 1 : 0;
    else if (Matches(width, m_timing.t[kLong]))
        bit = active ? 0 : 1;
    else
        return false;
    list.push_back({position, bit});
    return true;
}

void VoJ1850::vpwChange(int64_t p, bool level)
{
    const double w = micros(m_pass.prev, p);
    if (!level && m_pass.level)
        vpwActiveEnded(p, w);
    else if (level && !m_pass.level)
        vpwPassiveEnded(p, w);
    // An edge past the range end still closes the pulse before it but is not stored, so vpwEnd
    // sees the last edge inside the range.
    if (p <= m_range.end) {
        m_pass.prev = p;
        m_pass.level = level;
    }
}

void VoJ1850::vpwActiveEnded(int64_t p, double w)
{
    Pass &s = m_pass;
    const int64_t f = s.prev;
    // A break: an active pulse of at least the BRK Time less the tolerance.
    if (w >= 0.9 * m_timing.t[kBrkTime]) {
        // With the default 300 µs a break starts at 270 µs. Only one list can hold bits here, as
        // the data is emptied before a response begins.
        if (!s.data.empty())
            FlushFrameOnError(s.data, kDataByte);
        else if (!s.ifr.empty())
            FlushFrameOnError(s.ifr, kIfrByte);
        AddRecord(f, Code(kBreak));
        AddRecord(p, Code(kEof));
        AddRecord(p + m_timing.samples[kEofTime], Code(kIfs));
        s.pendingEnd = p + m_timing.samples[kIfsTime];
        s.pending = true;
        s.data.clear();
        s.ifr.clear();
        s.state = 0;
        s.frameBytes = 0;
    }
    switch (s.state) {
    case 0:
        if (Matches(w, m_timing.t[kSofEod])) {
            s.state = 1;
            // The held boundary is written only if it lies before this SOF; otherwise the SOF
            // record itself ends the earlier interval. It has to be added first to keep positions
            // rising.
            if (s.pending && s.pendingEnd < f) {
                AddRecord(s.pendingEnd, Code(kBoundary));
                s.pending = false;
            }
            AddRecord(f, Code(kSof));
        }
        break;
    case 1:
        if (classifyVpwBit(s.data, w, f, true))
            s.pending = false;
        else
            failFrame(s.data, p);
        break;
    case 3: {
        const bool shortNb = Matches(w, m_timing.t[kShort]);
        if (!shortNb && !Matches(w, m_timing.t[kLong])) {
            failFrame(s.data, p); // emptied at EOD: nothing is emitted
            break;
        }
        const uint32_t nb = shortNb ? 1 : 0;
        // Decides whether the response ends in a CRC: with the GM row (1) a short NB says so, with
        // Chrysler (0) a long one.
        s.ifrCrc = nb == m_crcNb;
        AddRecord(f, Code(kNb, nb));
        s.state = 4;
        s.pending = false;
        break;
    }
    case 4:
        if (classifyVpwBit(s.ifr, w, f, true))
            s.pending = false;
        else
            failFrame(s.ifr, p);
        break;
    default: break;
    }
}

// With the defaults gaps are tested from longest to shortest: IFS ends the frame, SOF/EOD ends the
// data, and what is left must be a bit. In states 0 and 3 a gap has no effect.
void VoJ1850::vpwPassiveEnded(int64_t p, double w)
{
    Pass &s = m_pass;
    const int64_t f = s.prev;
    const int64_t nIfs = m_timing.samples[kIfsTime], nEof = m_timing.samples[kEofTime];
    if (s.state == 1) {
        if (p >= f + nIfs) {
            // The frame ends without a response.
            s.state = 0;
            s.frameBytes = 0;
            if (wholeBytes(s.data, 0)) {
                EmitBytesWithCrc(s.data, kDataByte);
                endFrame(f, f + nEof, f + nIfs);
            } else {
                FlushFrameOnError(s.data, kDataByte);
                s.pendingEnd = p;
                s.pending = true;
            }
        } else if (Matches(w, m_timing.t[kSofEod])) {
            if (wholeBytes(s.data, 0)) {
                s.state = 3;
                // Counted before the emit call empties the list; wholeBytes gets the sum when the
                // response ends.
                s.frameBytes += int(s.data.size() / 8);
                EmitBytesWithCrc(s.data, kDataByte);
                AddRecord(f, Code(kEod));
                s.pending = false;
            } else {
                failFrame(s.data, p);
            }
        } else if (classifyVpwBit(s.data, w, f, false)) {
            s.pending = false;
        } else {
            failFrame(s.data, p);
        }
    } else if (s.state == 4) {
        if (p >= f + nIfs) {
            s.state = 0;
            if (wholeBytes(s.ifr, s.frameBytes)) {
                if (s.ifrCrc)
                    EmitBytesWithCrc(s.ifr, kIfrByte);
                else {
                    // Without a CRC the last byte is an ordinary response byte.
                    EmitBytes(s.ifr, int(s.ifr.size() / 8), kIfrByte);
                    s.ifr.clear();
                }
                endFrame(f, f + nEof, f + nIfs);
                s.frameBytes = 0;
            } else {
                failFrame(s.ifr, p);
            }
        } else if (classifyVpwBit(s.ifr, w, f, false)) {
            s.pending = false;
        } else {
            failFrame(s.ifr, p);
        }
    }
}

// Settles a frame still in progress at the end. In state 3 the data is already recorded and in
// state 0 no frame is open, so both return at once.
void VoJ1850::vpwEnd()
{
    Pass &s = m_pass;
    if (s.state != 1 && s.state != 4)
        return;
    const int64_t f = s.prev;
    const int64_t nIfs = m_timing.samples[kIfsTime], nEof = m_timing.samples[kEofTime];
    auto flushEither = [&] {
        if (!s.data.empty())
            FlushFrameOnError(s.data, kDataByte);
        else if (!s.ifr.empty())
            FlushFrameOnError(s.ifr, kIfrByte);
    };
    if (s.level) {
        // The range ends inside an active pulse whose full width is unknown, so only the bits
        // before it are flushed.
        flushEither();
    } else if (f + nIfs > m_range.end) {
        // The closing gap is cut off by the range end.
        flushEither();
        AddRecord(f, Code(kBoundary));
    } else if (s.state == 1) {
        if (wholeBytes(s.data, 0)) {
            EmitBytesWithCrc(s.data, kDataByte);
            endFrame(f, f + nEof, f + nIfs);
        } else {
            FlushFrameOnError(s.data, kDataByte);
            AddRecord(f, Code(kBoundary));
        }
    } else {
        if (wholeBytes(s.ifr, s.frameBytes)) {
            if (s.ifrCrc)
                EmitBytesWithCrc(s.ifr, kIfrByte);
            else {
                EmitBytes(s.ifr, int(s.ifr.size() / 8), kIfrByte);
                s.ifr.clear();
            }
            endFrame(f, f + nEof, f + nIfs);
        } else {
            FlushFrameOnError(s.ifr, kIfrByte);
            AddRecord(f, Code(kBoundary));
        }
    }
}

// ---- PWM --------------------------------------------------------------------------------------

bool VoJ1850::classifyPwmBit(J1850BitList &list, double active, int64_t position) const
{
    // Only the active part decides the bit: with kPwmDefaults 8 µs is 1 and 16 µs is 0. Other
    // widths leave the list unchanged.
    uint8_t bit;
    if (Matches(active, m_timing.t[kPhase1]))
        bit = 1;
    else if (Matches(active, m_timing.t[kPhase0]))
        bit = 0;
    else
        return false;
    list.push_back({position, bit});
    return true;
}

// Decodes at rising edges only, when a cell is complete: t0 is its rise, t1 its fall and p the
// next rise. With kPwmDefaults, edges at 0, 8 and 24 µs give a = 8 and c = 24, a bit of 1. A
// falling edge just shifts prev into cellStart.
void VoJ1850::pwmChange(int64_t p, bool level)
{
    Pass &s = m_pass;
    if (level) {
        const int64_t t0 = s.cellStart, t1 = s.prev;
        const double a = micros(t0, t1), c = micros(t0, p);
        const int64_t nBit = m_timing.samples[kBitTime], nSofEod = m_timing.samples[kPwmSofEod],
                      nEof = m_timing.samples[kPwmEof], nIfs = m_timing.samples[kPwmIfs],
                      nBrkIfs = m_timing.samples[kBrkToIfs];
        // A break needs both its active width and a long enough wait until the next rise; the
        // width alone is not enough.
        if (Matches(a, m_timing.t[kActiveBrk]) && p >= t0 + nBrkIfs) {
            if (!s.data.empty())
                FlushFrameOnError(s.data, kDataByte);
            else if (!s.ifr.empty())
                FlushFrameOnError(s.ifr, kIfrByte);
            AddRecord(t0, Code(kBreak));
            AddRecord(t1, Code(kIfs));
            s.pendingEnd = t1 + nIfs;
            s.pending = true;
            s.data.clear();
            s.ifr.clear();
            s.state = 0;
            s.frameBytes = 0;
        }
        switch (s.state) {
        case 0:
            if (Matches(c, m_timing.t[kPwmSofEod]) && Matches(a, m_timing.t[kActiveSof])) {
                s.state = 1;
                if (s.pending && s.pendingEnd < t0) {
                    AddRecord(s.pendingEnd, Code(kBoundary));
                    s.pending = false;
                }
                AddRecord(t0, Code(kSof));
            }
            break;
        case 1:
            if (Matches(c, m_timing.t[kBitTime])) {
                if (classifyPwmBit(s.data, a, t0))
                    s.pending = false;
                else
                    failFrame(s.data, p);
            } else if (p >= t0 + nIfs || p <= t0 + nEof) {
                // The cell held the data's last bit.
                const int next = p >= t0 + nIfs ? 0 : 4;
                // classifyPwmBit has to run first, since it adds the last bit that wholeBytes then
                // counts.
                if (classifyPwmBit(s.data, a, t0) && wholeBytes(s.data, 0)) {
                    s.frameBytes += int(s.data.size() / 8);
                    EmitBytesWithCrc(s.data, kDataByte);
                    if (next == 0) {
                        endFrame(t0 + nBit, t0 + nEof, t0 + nIfs);
                        s.frameBytes = 0;
                    } else {
                        AddRecord(t0 + nBit, Code(kEod));
                        s.ifr.clear();
                    }
                    s.pending = false;
                    s.state = next;
                } else {
                    failFrame(s.data, t0 + nBit);
                }
            } else if (p <= t0 + nSofEod) {
                failFrame(s.data, t0 + nBit);
            }
            break;
        case 4:
            if (Matches(c, m_timing.t[kBitTime])) {
                if (!classifyPwmBit(s.ifr, a, t0))
                    failFrame(s.ifr, t0 + nBit);
                else
                    s.pending = false;
            } else if (p < t0 + nIfs) {
                // A response must be followed by a gap up to IFS; an earlier rise that does not
                // complete a bit cell breaks it.
                failFrame(s.ifr, t0 + nEof);
            } else if (classifyPwmBit(s.ifr, a, t0) && wholeBytes(s.ifr, s.frameBytes)) {
                s.state = 0;
                EmitBytesWithCrc(s.ifr, kIfrByte);
                endFrame(t0 + nBit, t0 + nEof, t0 + nIfs);
                s.frameBytes = 0;
            } else {
                failFrame(s.ifr, t0 + nBit);
            }
            break;
        default: break;
        }
    }
    if (p <= m_range.end) {
        s.cellStart = s.prev;
        s.prev = p;
        s.level = level;
    }
}

void VoJ1850::pwmEnd()
{
    Pass &s = m_pass;
    if (s.state != 1 && s.state != 4)
        return;
    // No further rise closes the last cell, so the end of the effective range stands in for it.
    const int64_t p = m_effective.end, t0 = s.cellStart, t1 = s.prev;
    const double a = micros(t0, t1);
    const int64_t nBit = m_timing.samples[kBitTime], nEof = m_timing.samples[kPwmEof],
                  nIfs = m_timing.samples[kPwmIfs];
    J1850BitList &list = s.state == 1 ? s.data : s.ifr;
    const uint32_t kind = s.state == 1 ? kDataByte : kIfrByte;
    const int already = s.state == 1 ? 0 : s.frameBytes;
    // While the line is active, cellStart is a fall and not the start of a cell, so the level is
    // checked before a bit is classified. If the gap falls short of IFS, the last pulse is not
    // added to the list and only the earlier bits are flushed.
    if (t0 + nIfs <= p && !s.level && classifyPwmBit(list, a, t0) && wholeBytes(list, already)) {
        EmitBytesWithCrc(list, kind);
        endFrame(t0 + nBit, t0 + nEof, t0 + nIfs);
    } else {
        FlushFrameOnError(list, kind);
    }
}
