#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/engines/uart/UartFrameWalk.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

void VoUart::ResetStores()
{
    for (int i = 0; i < 2; ++i) {
        Codes(i).Reset();
        Positions(i).Reset();
    }
}

void VoUart::ReleaseStores()
{
    for (int i = 0; i < 2; ++i) {
        Codes(i).Release();
        Positions(i).Release();
        LaneCodes(i).Release();
        LanePositions(i).Release();
        m_extra[i].Release();
        for (PositionStore &store : m_extraTriples[i])
            store.Release();
    }
}

bool VoUart::DecodePass(_PLUGINCFG *cfg, const UartFrameParams &params)
{
    ResetStores();
    for (int i = 0; i < 2; ++i) {
        LaneCodes(i).Reset();
        LanePositions(i).Reset();
    }
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    SampleCursor cursor;
    SetCursor(&cursor);
    const bool decoded = Decode(cfg, params);
    SetCursor(nullptr);
    if (decoded && params.bitRate > 0 && !(cfg->wDecoderFlags & kFlagNoBitPeriod)) {
        // Samples per bit; a period beyond the word's range stays at its largest value.
        const double period = double(cfg->u64SampleRate) / params.bitRate;
        cfg->dwHostWord252 = uint32_t(period < 2147483647.0 ? int32_t(period) : INT32_MAX);
    }
    return decoded;
}

namespace {

// The fewest samples d >= 0 that pass `reaches`, a test that only grows with d, stepping from an
// estimate of the answer; INT64_MAX when the estimate lies beyond any sample count.
template <class Reaches>
int64_t firstReaching(double estimate, Reaches reaches)
{
    if (!(estimate < 9.2e18))
        return INT64_MAX;
    int64_t d = estimate > 0 ? int64_t(estimate) : 0;
    while (d > 0 && reaches(d - 1))
        --d;
    while (!reaches(d))
        ++d;
    return d;
}

} // namespace

int64_t VoUart::SamplesReaching(double bits, double g)
{
    if (!(g > 0))
        return INT64_MAX;
    return firstReaching(bits * g, [&](int64_t d) { return double(d) / g >= bits; });
}

double VoUart::BitLength(uint64_t sampleRate, double bitRate)
{
    if (!(bitRate > 0))
        return 0.0;
    return double(sampleRate * 104) / 1000000.0 * 9600.0 / bitRate;
}

void VoUart::AnalysedRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last)
{
    const uint32_t word1 = cfg->dwSettings[1];
    // Only the seven positions of the cursor table exist; other choices mean head and tail.
    uint32_t from = (word1 >> 8) & 15;
    uint32_t to = (word1 >> 12) & 15;
    if (from > 6)
        from = 0;
    if (to > 6)
        to = 0;
    int64_t a = from ? CaptureMark(cfg, from) : 0;
    int64_t b = CaptureMark(cfg, to);
    if (a >= b)
        std::swap(a, b);
    *first = a;
    *last = b;
}

bool VoUart::StepProgress(_PLUGINCFG *cfg, int64_t first, int64_t last, int64_t position, int factorIndex,
                          int64_t numerator, int64_t denominator)
{
    if (PluginStopRequested(cfg) || first == last || denominator == 0)
        return false;
    static const int64_t factors[3] = {250, 500, 1000};
    const int64_t factor = factors[factorIndex >= 0 && factorIndex < 3 ? factorIndex : 0];
    const __int128 value =
        __int128(factor) * (__int128(position) - first) * numerator / denominator / (__int128(last) - first);
    if (value > PluginLoadProgress(cfg) && value <= 1000)
        PluginStoreProgress(cfg, int32_t(value));
    return true;
}

bool VoUart::Decode(_PLUGINCFG *cfg, const UartFrameParams &params)
{
    if (!m_cursor || !cfg)
        return false;
    const double g = BitLength(cfg->u64SampleRate, params.bitRate);
    const int n = int(params.dataBits);
    if (!(g > 0) || !std::isfinite(g) || n < 4 || n > 16)
        return false;
    UartWalk::Format f;
    f.g = g;
    f.n = n;
    f.parity = int(params.parity);
    if (f.parity < 0 || f.parity > 4)
        f.parity = 0;
    const double s = params.stopBits > 0 ? params.stopBits : 1.0;
    f.hasParity = f.parity > 0 ? 1 : 0;
    f.frameBits = (1u << (n + f.hasParity)) - 1;
    f.dataMask = (1u << n) - 1;
    f.dataCode = DataCode(n, 0, false, false);
    const double frameBits = n + 1 + f.hasParity + s;
    f.idle = params.idleLevel >= 0.5;
    const bool two = cfg->wDecoderFlags & kFlagTwoChannels;
    f.msbFirst = cfg->wDecoderFlags & kFlagMsbFirst;
    f.invertBits = (cfg->dwSettings[2] & kWord2InvertBits) ? (1u << n) - 1 : 0;
    f.flipsAreValue = !f.msbFirst && !f.hasParity;
    f.idleCharacter = DataCode(n, f.dataMask ^ f.invertBits, false, false);
    f.showSP = cfg->dwSettings[2] & kWord2ShowStartStop;
    f.dropFramingErrors = m_dropFramingErrors;
    f.frameLength = g * frameBits;
    f.stopOffset = (frameBits - 0.5) * g;
    f.stopBitOffset = (n + 1 + f.hasParity) * g;
    f.longIdleGap = 30 * g;
    for (int k = 0; k <= n; ++k)
        f.bitOffset[k] = (k + 1) * g;
    // The start bit's centre is start + g / 2, a data or parity bit's that centre + its offset.
    using SampleThresholds::RelativeThreshold;
    UartWalk::FrameTests &rel = f.relativeTests;
    bool ambiguousBit[17] = {}, ambiguousParity = false, ambiguousStop = false;
    f.relative = RelativeThreshold(g / 2, 0, false, &rel.start, &f.ambiguousStart) &&
                 RelativeThreshold(g / 2, f.bitOffset[n], false, &rel.parity, &ambiguousParity) &&
                 RelativeThreshold(f.stopOffset, 0, false, &rel.stop, &ambiguousStop) &&
                 RelativeThreshold(f.stopOffset, 0, true, &rel.stopFloor, &f.ambiguousStopFloor);
    rel.stopAfter = rel.stopFloor;
    for (int k = 0; k < n && f.relative; ++k)
        f.relative = RelativeThreshold(g / 2, f.bitOffset[k], true, &rel.bit[k], &ambiguousBit[k]);
    rel.bit[n] = UartWalk::kNever;
    f.plain = !f.showSP && !f.dropFramingErrors && !f.ambiguousStopFloor;
    ambiguousParity = ambiguousParity && f.hasParity;
    f.ambiguous = ambiguousParity || ambiguousStop || std::find(ambiguousBit, ambiguousBit + n, true) != ambiguousBit + n;
    // A gap of round(gap / g) >= 1.5 frames ends any frame: for gaps of 0 or more that is
    // gap / g >= ceil(1.5 frames) - 0.5, which needs no rounding at every change.
    f.frameGapSamples = SamplesReaching(std::ceil(1.5 * frameBits) - 0.5, g);
    const double longGap = 3.15 * g * frameBits;
    f.longGapSamples = firstReaching(longGap, [&](int64_t d) { return double(d) >= longGap; });
    f.calmSamples = std::min(f.frameGapSamples, f.longGapSamples) - 1;
    if (f.relative) {
        const double frameLength = f.frameLength;
        f.relativeUpTo = SampleThresholds::LastFailing(SampleThresholds::kRelativeLimit - frameLength, [&](int64_t p) {
            return !(double(p) + frameLength < SampleThresholds::kRelativeLimit);
        });
        // Relative frames lie below 2^41 with their stop points: the doubles of the long idle
        // test round by less than 2^-11 there, far inside the margin of 2 samples.
        f.shortIdleSamples = std::max<int64_t>(0, int64_t(std::floor(f.stopOffset + f.longIdleGap)) - 2);
        // Up to the end of the calm time, which the edges of a frame looked up here do not leave.
        f.passedSize = std::clamp<int64_t>(f.calmSamples + 1, 0, f.kPassedTable);
        int taken = 0;
        int64_t next = 0;
        for (int64_t since = 0; since < f.passedSize; ++since)
            f.passed[since] = UartWalk::Passed(f, rel, since, &taken, &next);
        // The one edge where a test that depends on the start holds or not is the frame's.
        auto askFrameAt = [&](bool ambiguous, int64_t lower) {
            if (ambiguous && lower + 1 < f.passedSize)
                f.passed[lower + 1] = UartWalk::kAskFrame;
        };
        for (int k = 0; k < n; ++k)
            askFrameAt(ambiguousBit[k], rel.bit[k]);
        askFrameAt(ambiguousParity, rel.parity);
        askFrameAt(ambiguousStop, rel.stop);
    }

    int64_t first = 0, last = 0;
    AnalysedRange(cfg, &first, &last);
    SampleCursor &cursor = *m_cursor;
    cursor.Init(cfg, first, last);
    cursor.ClearChannels();
    const int lineCount = two ? 2 : 1;
    UartWalk::Line lines[2];
    UartWalk::LineRecords records[2];
    for (int i = 0; i < lineCount; ++i) {
        const int32_t channel = cfg->iChannelMap[i];
        const bool inWord = channel >= 0 && channel < 128;
        records[i].slot = i;
        records[i].codes = &Codes(i);
        records[i].positions = &Positions(i);
        lines[i].tests = &records[i].own;
        lines[i].half = inWord ? channel >> 6 : 0;
        lines[i].mask = inWord ? uint64_t(1) << (channel & 63) : 0;
        cursor.AddChannel(channel);
    }
    first = cursor.RangeStart();
    last = cursor.RangeEnd();
    uint8_t word[16] = {};
    cursor.Seek(first, word);
    for (int i = 0; i < lineCount; ++i) {
        lines[i].level = ChannelBit(cfg->iChannelMap[i]).In(word);
        lines[i].prevEdge = first;
    }

    UartWalk::FrameWalk walk(f, this, cfg);
    // StepProgress's weight 500 (index 1), without its division at every change: the decode pass
    // fills the first half of the bar, the deriving decoder's report the rest. The stop word and
    // the progress are looked at once a batch of changes.
    ProgressGate progress(cfg, first, 500, last - first);
    constexpr int kBatch = 128;
    CursorChange batch[kBatch];
    // One walk for one line and one for two, so that a one-line pass tests nothing of a second.
    // The lines are walked as copies whose address nothing takes, so that their state stays in
    // registers, and put back when the walk ends.
    auto walkLines = [&](auto twoLines) __attribute__((always_inline)) {
        UartWalk::Line line0 = lines[0];
        UartWalk::Line line1 = lines[1];
        const bool done = [&]() __attribute__((always_inline)) {
            for (;;) {
                const int count = cursor.NextChanges(batch, kBatch);
                if (!progress.Step(count > 0 ? batch[count - 1].position : last))
                    return false;
                if (count == 0)
                    return true;
                for (int i = 0; i < count; ++i) {
                    const CursorChange &change = batch[i];
                    // Alone, the line's channel is the only one in the masked word.
                    const bool now0 = decltype(twoLines)::value ? line0.In(change) : (change.low | change.high) != 0;
                    bool calledOut = now0 != line0.level && walk.Edge(line0, records[0], change.position, now0, false);
                    if constexpr (decltype(twoLines)::value) {
                        const bool now1 = line1.In(change);
                        if (now1 != line1.level)
                            calledOut |= walk.Edge(line1, records[1], change.position, now1, false);
                    }
                    if (calledOut && !progress.Step(change.position))
                        return false;
                }
            }
        }();
        lines[0] = line0;
        lines[1] = line1;
        return done;
    };
    if (!(two ? walkLines(std::true_type()) : walkLines(std::false_type())))
        return false;
    for (int i = 0; i < lineCount; ++i)
        if (lines[i].level != !f.idle)
            walk.Edge(lines[i], records[i], last, !f.idle, true);
    for (int i = 0; i < lineCount; ++i) {
        UartWalk::LineRecords &r = records[i];
        const int64_t closing = r.lastShowSP ? TruncToInt64(double(lines[i].prevEdge) + g * s) : r.recordPos;
        r.Append(closing, kLongIdle);
        r.Append(last, kIdle);
    }
    return true;
}
