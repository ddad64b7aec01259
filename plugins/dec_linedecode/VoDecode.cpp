/*
 * Turns one channel's level changes into code and position records. RunDecode settles the range,
 * channel and mode, reads the changes and their unit into m_line and hands over to the decoder the
 * settings select; PublishRecords and WantsReport rely on the state it leaves. The decoders here
 * measure the intervals between changes in units and read bits straight from the counts, without a
 * search for the cell phase. Nrzi and BiphaseMark write through put(), while NrzSpace appends to
 * the two stores itself.
 */
#include "plugins/dec_linedecode/VoDecode.h"

#include "plugins/dec_linedecode/LineDecodeSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace LineDecode {

using LineCode::kNoData;
using LineCode::kUnknown;
using LineCode::Units;

bool VoDecode::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_stop = LineCode::StopPoll(cfg);
    m_line.Reset();
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    m_line.Reset();
    if (!ChannelsUsable(cfg, 1))
        return false;
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
    m_channel = cfg->iChannelMap[0];
    m_bus = BusMode(cfg);
    m_code = CodeOf(cfg);
    auto cursor = std::make_unique<SampleCursor>();
    const SampleRange clamped = WatchOneChannel(*cursor, cfg, range, m_channel);
    m_first = clamped.start;
    m_last = clamped.end;
    LineCode::UnitRule rule;
    rule.manual = kManualRateField.get(cfg);
    rule.rate = int32_t(kRateField.get(cfg));
    // Modified Miller's pauses come one, one and a half and two bits apart: its unit, half a
    // bit, is half the shortest frequent interval (on short frames such as REQA the one and a
    // half bits come most often). Biphase Mark's half-bit and whole-bit intervals already
    // measure the half bit it counts in.
    rule.halfShortest = m_code == kModifiedMiller;
    // Intervals then run between edges of one direction, so a pause counts once and not as two
    // changes.
    rule.everySecond = m_code == kModifiedMiller;
    rule.factor = m_code == kModifiedMiller ? 2 : 1;
    if (!m_line.Read(cfg, *cursor, clamped, m_channel, rule))
        return false;
    // The decoders work from m_line alone, so the cursor can go before they run.
    cursor.reset();
    // A line without changes decodes to no records at all.
    if (m_line.Count() == 0)
        return true;
    m_unit = m_line.Unit();
    // Every code divides by the unit: a rate of 0 or above the sample rate, or a line the unit
    // cannot be measured on, is refused.
    if (m_unit <= 0)
        return false;
    // Differential Manchester is decoded as Manchester first; DifferentialPass then compares
    // neighbouring bits, which gives the same result for either polarity except where a bit has no
    // predecessor. A code past the last name reaches the default: no records, yet a success.
    switch (m_code) {
    case kNrziOne: Nrzi(true); break;
    case kNrziZero: Nrzi(false); break;
    case kManchesterThomas:
    case kManchesterIeee:
    case kDifferentialManchester:
        if (m_bus)
            ManchesterBytes(m_code == kManchesterIeee);
        else
            ManchesterBits(m_code == kManchesterThomas ? 0 : 1);
        if (m_code == kDifferentialManchester)
            DifferentialPass();
        break;
    case kBiphaseMark: BiphaseMark(); break;
    case kMiller:
        if (m_bus)
            MillerBytes();
        else
            MillerBits();
        break;
    case kModifiedMiller:
        if (m_bus)
            ModifiedMillerBytes();
        else
            ModifiedMillerBits();
        break;
    case kNrzSpace: NrzSpace(); break;
    default: break;
    }
    return true;
}

// The stores are published even after a refused decode; the count returned is then 0.
int64_t VoDecode::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    PublishStores(cfg);
    return decoded ? Codes().Count() : 0;
}

// m_bus is the mode RunDecode read, so the answer fits the records made and not a later change of
// the settings.
bool VoDecode::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return m_bus && records != 0 && !(cfg->dwFlags & kCfgNoReport) && cfg->szReportName[0] != 0;
}

// An interval of n units is one bit t, for the change that opens it, and n - 1 bits of the other
// value. Bit mode writes one record for that whole remainder: with t = 1 and n = 3 a 1 stands at
// the change and a single 0 one unit later.
void VoDecode::Nrzi(bool transitionBit)
{
    const uint32_t t = transitionBit ? 1 : 0, other = t ^ 1;
    const int64_t u = m_unit;
    const int64_t count = m_line.Count();
    if (m_first != 0)
        put(kNoData, 0);
    if (!m_bus) {
        put((m_line.StartLevel() ? 1u : 0u) ^ t, m_first);
        int64_t previous = m_first;
        for (int64_t i = 0; i < count && !halted(); ++i) {
            const int64_t e = m_line.At(i);
            const int64_t n = Units(e - previous, u);
            put(t, previous);
            if (n > 1)
                put(other, previous + u);
            previous = e;
        }
    } else {
        uint32_t bits = 0;
        int pending = 0;
        bool anyByte = false;
        int64_t byteEnd = 0;
        int64_t previous = m_first;
        for (int64_t i = 0; i < count && !halted(); ++i) {
            const int64_t e = m_line.At(i);
            // At least one bit per interval, so a change that follows after less than half a unit
            // still yields its t.
            const int64_t n = std::max<int64_t>(Units(e - previous, u), 1);
            for (int64_t k = 0; k < n && !halted(); ++k) {
                bits = bits << 1 | (k == 0 ? t : other);
                if (++pending == 8) {
                    // Bit k starts k units into the interval, so the byte's first bit starts seven
                    // units before its eighth, possibly in an earlier interval.
                    const int64_t eighth = previous + k * u;
                    put(bits & 0xFF, eighth - 7 * u);
                    byteEnd = eighth + u;
                    anyByte = true;
                    pending = 0;
                }
                // The rest of a long run is whole bytes of the other value: those at once.
                if (pending == 0) {
                    // Keeps a long idle line from being walked bit by bit. With n = 20 and a byte
                    // completed at k = 0, (20 - 1) / 8 = 2 whole bytes are written, k moves to 16,
                    // and the loop goes on with the three bits 17 to 19.
                    for (int64_t whole = (n - (k + 1)) / 8; whole > 0 && !halted(); --whole) {
                        const int64_t eighth = previous + (k + 8) * u;
                        put(other ? 0xFF : 0x00, eighth - 7 * u);
                        byteEnd = eighth + u;
                        k += 8;
                    }
                }
            }
            previous = e;
        }
        // Fewer than eight bits left over become one "Unknown" where the last full byte ended.
        if (pending != 0 && anyByte)
            put(kUnknown, byteEnd);
    }
    tail();
}

// Counts half bits: a whole-bit interval is a 0, two half-bit intervals together are a 1, and 16
// halves make a byte. From a cell start the intervals 1, 1, 2 give the bits 1, 0 and leave halves
// at 4.
void VoDecode::BiphaseMark()
{
    const int64_t u = m_unit;
    const int64_t count = m_line.Count();
    int64_t previous = m_first;
    int halves = 0;
    uint32_t bits = 0;
    // The first byte is counted from the range start; the opening "Unknown" stands there, ahead
    // of it, so that the list stays in position order.
    int64_t byteStart = m_first;
    bool first = true;
    for (int64_t i = 0; i < count && !halted(); ++i) {
        const int64_t p = m_line.At(i);
        const int64_t n = Units(p - previous, u);
        if (first) {
            put(kUnknown, m_first);
            first = false;
        }
        if (n == 2) {
            halves += 2;
            bits = bits << 1 | uint32_t(halves & 1);
        } else if (n == 1) {
            halves += 1;
            if ((halves & 1) == 0)
                bits = bits << 1 | 1;
        } else {
            // Neither a half nor a whole bit: the byte in progress is dropped and counting
            // restarts at this change, taken as a cell start.
            put(kUnknown, previous);
            halves = 0;
            bits = 0;
            byteStart = p;
            previous = p;
            continue;
        }
        if (halves >= 16) {
            put(bits & 0xFF, byteStart);
            halves -= 16;
            bits = 0;
            // A whole-bit interval that takes halves from 15 to 17 ends the byte in its middle, so
            // the next byte starts there with one half already counted.
            byteStart = halves > 0 ? (previous + p) / 2 : p;
        }
        previous = p;
    }
    put(kUnknown, std::max<int64_t>(m_last - 1, 0));
}

// Collects bytes in batches that are written out at a long gap and at the end. Entries carry the
// byte's end, and the leading position 0 shifts the list by one, so code i pairs with the end of
// the code before it: bytes ending at 100 and 180 leave the positions 0, 100, 180.
void VoDecode::NrzSpace()
{
    struct Entry {
        uint32_t code;
        int64_t position;
    };
    // Also the limit of a batch: bytes beyond 512 entries before the next long gap are not
    // recorded.
    constexpr size_t kFrame = 512;
    std::vector<Entry> frame;
    frame.reserve(kFrame);
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    int64_t lastPosition = 0;
    positions.Append(0);
    auto writeOut = [&] {
        for (const Entry &e : frame) {
            uint32_t code = e.code;
            // The bits were gathered first bit highest, but the line sends the lowest first: 0x01
            // becomes 0x80. "Unknown" is a flag and must not be mirrored.
            if (!(code & kUnknown)) {
                uint32_t r = 0;
                for (int b = 0; b < 8; ++b)
                    r |= ((code >> b) & 1) << (7 - b);
                code = r;
            }
            codes.Append(code);
            lastPosition = std::max(lastPosition, e.position);
            positions.Append(lastPosition);
        }
        frame.clear();
    };
    const double u = double(m_unit);
    const int64_t count = m_line.Count();
    int64_t previous = 0;
    bool carry = false;
    uint32_t bits = 0;
    int pending = 0;
    for (int64_t i = 0; i < count && !halted(); ++i) {
        const int64_t p = m_line.At(i);
        const double periods = std::floor(double(p - previous) / u + 0.5);
        // The cap keeps the conversion to an integer in range; such a gap counts as a long one
        // anyway.
        const int64_t g = periods > 1e15 ? int64_t(1e15) : int64_t(periods);
        const bool after = m_line.LevelAfter(i);
        // More than 32 periods without a change end the batch. The "Unknown" opens the next one,
        // and bits short of a byte are dropped.
        if (g > 32) {
            if (!frame.empty())
                writeOut();
            frame.push_back({kUnknown, p});
            pending = 0;
            bits = 0;
        } else {
            int64_t k = g;
            int64_t skipped = 0;
            // The first period after five high ones is a filler and no data bit. It is left out of
            // the bits but kept in skipped, so positions stay right: with g = 3 two bits are read,
            // and the second ends three units after previous.
            if (carry) {
                k -= 1;
                skipped = 1;
                carry = false;
            }
            const uint32_t bit = after ? 0 : 1; // the line's level during the stretch
            for (int64_t j = 0; j < k; ++j) {
                bits = bits << 1 | bit;
                if (++pending == 8) {
                    const int64_t end = previous + int64_t(double(skipped + j + 1) * u);
                    if (frame.size() < kFrame)
                        frame.push_back({bits & 0xFF, end});
                    pending = 0;
                    bits = 0;
                }
            }
            // The level was high for exactly five periods, so the low stretch that follows begins
            // with the filler.
            if (g == 5 && !after)
                carry = true;
        }
        previous = p;
    }
    writeOut();
}

} // namespace LineDecode
