#include "plugins/dec_lineencode/VoEncode.h"

#include "plugins/dec_lineencode/LineEncodeSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace LineEncode {

using LineCode::kNoData;

bool VoEncode::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_line.Reset();
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    const uint32_t code = CodeOf(cfg);
    if (code >= kCodeCount || !ChannelsUsable(cfg, 1))
        return false;
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
    auto cursor = std::make_unique<SampleCursor>();
    const SampleRange clamped = WatchOneChannel(*cursor, cfg, range, cfg->iChannelMap[0]);
    m_first = clamped.start;
    m_last = clamped.end;
    LineCode::UnitRule rule;
    rule.manual = kManualRateField.get(cfg);
    rule.rate = int32_t(kRateField.get(cfg));
    if (!m_line.Read(cfg, *cursor, clamped, cfg->iChannelMap[0], rule))
        return false;
    cursor.reset();
    m_unit = m_line.Unit();
    // Every encoder divides by the unit: a rate of 0 or above the sample rate, or a line the
    // unit cannot be measured on, is refused, unless there is no change to encode at all.
    if (m_unit <= 0 && m_line.Count() != 0)
        return false;
    Encode(code);
    return true;
}

int64_t VoEncode::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    PublishStores(cfg);
    const int64_t n = Positions().Count();
    return decoded && n > 0 ? n - 1 : 0;
}

void VoEncode::Encode(uint32_t code)
{
    const int64_t u = m_unit;
    const int64_t half = u / 2;
    LineCode::OpenWithNoData(*this, m_first);
    const int64_t changes = m_line.Count();
    CodeStore &codes = Codes();
    // LineCode::PutInOrder with the last position kept here rather than read back from the store
    // at every record (read again only after an append the store refused).
    PositionStore &positions = Positions();
    int64_t lastPosition = positions.Count() != 0 ? positions.Last() : INT64_MIN;
    auto put = [&](uint32_t level, int64_t position) {
        position = std::max(position, lastPosition);
        if (AddRecord(level, position))
            lastPosition = position;
        else
            lastPosition = positions.Count() != 0 ? positions.Last() : INT64_MIN;
    };
    // The encoders' state, carried across runs.
    int64_t counted = 0;
    bool stopped = false;
    int output = code == kNrziZero ? 1 : 0; // two-level output
    int s = 0;                              // Differential Manchester's state
    int lastMark = 2;                       // the polarity of the last mark: the first is 1
    int lastPulse = 0;                      // the level of the last pulse written (0: none yet)
    int zeros = 0, marksSinceSubstitution = 0;
    int mlt = 0;                            // index into the MLT-3 cycle
    int cmi = 1;                            // the level of the last CMI one: the first is 0
    int previousBit = -1;                   // Miller's bit before the period (none yet)
    static const int kMlt3Cycle[4] = {0, 1, 0, 2};
    bool d = m_line.StartLevel();
    if (code == kMiller)
        output = d ? 0 : 1;
    if (code == kModifiedMiller)
        previousBit = d ? 1 : 0;
    // A stop asked by the host ends the encoding as the limit does: straight to the tail.
    const LineCode::StopPoll stop(m_cfg);
    auto halted = [&]() {
        if (stop.Requested())
            stopped = true;
        return stopped;
    };
    auto limited = [&]() {
        if (counted >= kLimit)
            stopped = true;
        return halted();
    };
    int64_t previous = m_first;
    for (int64_t i = 0; i < changes && !halted(); ++i) {
        const int64_t e = m_line.At(i);
        const int64_t h = LineCode::Units(e - previous, u);
        const int bit = d ? 1 : 0;
        const int64_t runStart = e - h * u;
        switch (code) {
        case kNrziOne:
        case kNrziZero: {
            const int t = code == kNrziOne ? 1 : 0;
            if (bit == t) {
                for (int64_t k = 0; k < h && !limited(); ++k) {
                    output ^= 1;
                    put(uint32_t(output), runStart + k * u);
                    ++counted;
                }
            } else if (h > 0 && !limited()) {
                put(uint32_t(output), runStart);
                ++counted;
            }
            break;
        }
        case kManchesterThomas:
        case kManchesterIeee:
            for (int64_t k = 0; k < h && !limited(); ++k) {
                const int firstHalf = code == kManchesterThomas ? bit : bit ^ 1;
                put(uint32_t(firstHalf), runStart + k * u);
                put(uint32_t(firstHalf ^ 1), runStart + k * u + half);
                ++counted;
            }
            break;
        case kDifferentialManchester:
            for (int64_t k = 0; k < h && !limited(); ++k) {
                s ^= bit;
                put(uint32_t(s), runStart + k * u);
                put(uint32_t(s ^ 1), runStart + k * u + half);
                ++counted;
            }
            break;
        case kAmi:
        case kAmiB8zs:
        case kAmiHdb3:
        case kPseudoternary: {
            const bool mark = code == kPseudoternary ? bit == 0 : bit == 1;
            for (int64_t k = 0; k < h && !limited(); ++k) {
                const int64_t at = runStart + k * u;
                if (mark) {
                    lastMark = lastMark == 1 ? 2 : 1;
                    put(uint32_t(lastMark), at);
                    lastPulse = lastMark;
                    zeros = 0;
                    ++marksSinceSubstitution;
                    ++counted;
                    continue;
                }
                put(0, at);
                ++zeros;
                if (code == kAmiB8zs && zeros == 8) {
                    // 000VB0VB: the violation has the polarity of the pulse before the eight zeros.
                    const bool positive = lastPulse != 2;
                    const int64_t base = codes.Count() - 8;
                    const uint32_t v = positive ? 1 : 2, b = positive ? 2 : 1;
                    codes.Set(base + 3, v);
                    codes.Set(base + 4, b);
                    codes.Set(base + 6, b);
                    codes.Set(base + 7, v);
                    lastPulse = int(v);
                    zeros = 0;
                } else if (code == kAmiHdb3 && zeros == 4) {
                    const bool positive = lastPulse != 2;
                    const int64_t base = codes.Count() - 4;
                    if (marksSinceSubstitution % 2 == 1) {
                        // 000V: V of the last pulse's polarity.
                        codes.Set(base + 3, positive ? 1 : 2);
                        lastPulse = positive ? 1 : 2;
                    } else {
                        // B00V, both opposite to the last pulse; the next mark continues from them.
                        const uint32_t bv = positive ? 2 : 1;
                        codes.Set(base, bv);
                        codes.Set(base + 3, bv);
                        lastPulse = int(bv);
                        lastMark = int(bv);
                    }
                    zeros = 0;
                    marksSinceSubstitution = 0;
                }
            }
            break;
        }
        case kMlt3:
            if (bit == 1) {
                for (int64_t k = 0; k < h && !limited(); ++k) {
                    mlt = (mlt + 1) & 3;
                    put(uint32_t(kMlt3Cycle[mlt]), runStart + k * u);
                    ++counted;
                }
            } else if (h > 0 && !limited()) {
                put(uint32_t(kMlt3Cycle[mlt]), runStart);
                ++counted;
            }
            break;
        case kCmi:
            for (int64_t k = 0; k < h && !limited(); ++k) {
                if (bit == 1) {
                    cmi ^= 1;
                    put(uint32_t(cmi), runStart + k * u);
                } else {
                    put(0, runStart + k * u);
                    put(1, runStart + k * u + half);
                }
                ++counted;
            }
            break;
        case kBiphaseMark:
            for (int64_t k = 0; k < h && !halted(); ++k) {
                output ^= 1;
                put(uint32_t(output), runStart + k * u);
                if (bit == 1) {
                    output ^= 1;
                    put(uint32_t(output), runStart + k * u + half);
                }
            }
            break;
        case kMiller:
            for (int64_t k = 0; k < h && !halted(); ++k) {
                const int64_t at = runStart + k * u;
                if (bit == 1) {
                    output ^= 1;
                    put(uint32_t(output), at + int64_t(0.5 * double(u)));
                } else if (previousBit == 0) {
                    output ^= 1;
                    put(uint32_t(output), at);
                }
                previousBit = bit;
            }
            break;
        case kModifiedMiller:
            // Runs longer than 50 periods are not encoded.
            if (h <= 50) {
                for (int64_t k = 0; k < h && !halted(); ++k) {
                    const int64_t at = runStart + k * u;
                    if (bit == 1) {
                        put(0, at + int64_t(0.5 * double(u)));
                        put(1, at + int64_t(0.75 * double(u)));
                    } else if (previousBit == 0) {
                        put(0, at);
                        put(1, at + int64_t(0.25 * double(u)));
                    }
                    previousBit = bit;
                }
            }
            // The record at the range's first change stands after the run before it.
            if (i == 0)
                put(1, e);
            break;
        default: break;
        }
        d = !d;
        previous = e;
    }
    LineCode::CloseWithTail(*this, m_cfg, m_last);
}

} // namespace LineEncode
