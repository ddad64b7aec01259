#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cmath>

namespace {

enum class FrameState { Idle, Start, Data, Parity, Stop };

// One decoded line: its level, its last edge and the frame being assembled.
struct Line {
    int32_t channel = 0;
    ChannelBit channelBit;      // the channel's bit in a sample word
    int slot = 0;
    bool level = false;         // level after the last edge
    int64_t prevEdge = 0;       // sample of the last edge
    FrameState state = FrameState::Idle;
    double startEdge = 0;       // falling edge of the start bit (samples)
    int64_t recordPos = 0;      // where the next record begins
    uint32_t value = 0;         // data bits taken so far
    int bit = 0;                // data bits taken so far
    int ones = 0;               // ones among the sampled data bits (parity)
    uint32_t parityBit = 0;
    bool parityError = false;
    double prevStop = 0;        // stop-bit check point of the previous frame
    bool lastShowSP = false;    // the last frame was recorded with its start/parity/stop bits
};

bool parityFails(int parity, int onesWithParity, uint32_t parityBit)
{
    switch (parity) {
    case 1: return onesWithParity % 2 == 0;
    case 2: return onesWithParity % 2 == 1;
    case 3: return parityBit == 0;
    case 4: return parityBit == 1;
    default: return false;
    }
}

} // namespace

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
        m_extra[i].Release();
        for (PositionStore &store : m_extraTriples[i])
            store.Release();
    }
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
    int parity = int(params.parity);
    if (parity < 0 || parity > 4)
        parity = 0;
    const double s = params.stopBits > 0 ? params.stopBits : 1.0;
    const int hasParity = parity > 0 ? 1 : 0;
    const double frameBits = n + 1 + hasParity + s;
    const bool idle = params.idleLevel >= 0.5;
    const bool two = cfg->wDecoderFlags & kFlagTwoChannels;
    const bool msbFirst = cfg->wDecoderFlags & kFlagMsbFirst;
    const bool invert = cfg->dwSettings[2] & kWord2InvertBits;
    const bool showSP = cfg->dwSettings[2] & kWord2ShowStartStop;
    // A gap of round(gap / g) >= 1.5 frames ends any frame: for gaps of 0 or more that is
    // gap / g >= ceil(1.5 frames) - 0.5, which needs no rounding at every change.
    const double frameGap = std::ceil(1.5 * frameBits) - 0.5;
    const int64_t frameGapSamples = SamplesReaching(frameGap, g);
    const double longGap = 3.15 * g * frameBits;
    const int64_t longGapSamples = firstReaching(longGap, [&](int64_t d) { return double(d) >= longGap; });

    int64_t first = 0, last = 0;
    AnalysedRange(cfg, &first, &last);
    SampleCursor &cursor = *m_cursor;
    cursor.Init(cfg, first, last);
    cursor.ClearChannels();
    const int lineCount = two ? 2 : 1;
    Line lines[2];
    for (int i = 0; i < lineCount; ++i) {
        lines[i].channel = cfg->iChannelMap[i];
        lines[i].channelBit = ChannelBit(lines[i].channel);
        lines[i].slot = i;
        cursor.AddChannel(lines[i].channel);
    }
    first = cursor.RangeStart();
    last = cursor.RangeEnd();
    uint8_t word[16] = {};
    cursor.Seek(first, word);
    for (int i = 0; i < lineCount; ++i) {
        lines[i].level = lines[i].channelBit.In(word);
        lines[i].prevEdge = first;
    }

    auto append = [&](Line &line, int64_t position, uint32_t code) {
        Codes(line.slot).Append(code);
        Positions(line.slot).Append(position);
    };

    auto step = [&](Line &line, int64_t pos, bool now, bool atEnd) {
        const bool before = line.level;
        const double startCentre = line.startEdge + g / 2;
        // The level a bit holds: on an idle-low line the levels are inverted.
        const uint32_t sampled = uint32_t(idle ? before : now);
        if (line.state == FrameState::Start && double(pos) >= startCentre) {
            const uint32_t startCode = double(pos) - line.startEdge > g * frameBits ? kBreak : kStartBit;
            if (showSP) {
                append(line, line.recordPos, startCode);
                line.recordPos = TruncToInt64(line.startEdge + g);
            }
            line.state = FrameState::Data;
            line.bit = 0;
            line.value = 0;
            line.ones = 0;
            line.parityError = false;
            line.parityBit = 0;
        }
        if (line.state == FrameState::Data) {
            while (line.bit < n && startCentre + (line.bit + 1) * g < double(pos)) {
                line.ones += int(sampled);
                const uint32_t v = invert ? sampled ^ 1u : sampled;
                line.value |= v << (msbFirst ? n - 1 - line.bit : line.bit);
                ++line.bit;
            }
            if (line.bit == n)
                line.state = FrameState::Parity;
        }
        if (line.state == FrameState::Parity) {
            if (!hasParity) {
                line.state = FrameState::Stop;
            } else if (double(pos) >= startCentre + (n + 1) * g) {
                line.parityBit = sampled;
                line.parityError = parityFails(parity, line.ones + int(sampled), sampled);
                line.state = FrameState::Stop;
            }
        }
        if (line.state == FrameState::Stop) {
            const double stopPoint = line.startEdge + (frameBits - 0.5) * g;
            if (double(pos) >= stopPoint) {
                // A stop bit off the idle level is a framing error; the character is kept, marked,
                // unless the decoder above wants such characters left out: then the next marker
                // stays where this character began. A break (a zero character with the line held
                // active) is one of them; a zero character followed by a long idle time is not.
                const bool framing = before != idle;
                if (!(m_dropFramingErrors && framing)) {
                    append(line, line.recordPos, DataCode(n, line.value, line.parityError, framing));
                    if (!showSP) {
                        line.recordPos = stopPoint < double(pos) ? TruncToInt64(stopPoint) : pos - 1;
                    } else {
                        if (hasParity)
                            append(line, TruncToInt64(line.startEdge + (n + 1) * g),
                                   kParityBit | line.parityBit << 4 | (line.parityError ? kParityError : 0));
                        append(line, TruncToInt64(line.startEdge + (n + 1 + hasParity) * g),
                               kStopBit | (framing ? kFramingError : 0));
                        line.recordPos = atEnd ? TruncToInt64(line.startEdge + frameBits * g) : pos - 1;
                    }
                    line.lastShowSP = showSP;
                }
                line.prevStop = stopPoint;
                line.state = FrameState::Idle;
            }
        }
        if (pos - line.prevEdge >= frameGapSamples)
            line.state = FrameState::Idle;
        if (line.state == FrameState::Idle && now != idle && !atEnd) {
            const double gap = double(pos) - line.prevStop;
            append(line, line.recordPos, gap >= 30 * g ? kLongIdle : kIdle);
            line.startEdge = double(pos);
            line.recordPos = pos;
            line.state = FrameState::Start;
        }
        if (pos - line.prevEdge >= longGapSamples)
            OnLineIdle(cfg, m_cursor, line.slot, 0);
        line.prevEdge = pos;
        line.level = now;
    };

    // StepProgress's weight 500 (index 1), without its division at every change: the decode pass
    // fills the first half of the bar, the deriving decoder's report the rest.
    ProgressGate progress(cfg, first, 500, last - first);
    for (;;) {
        int64_t pos = 0;
        const bool more = cursor.NextChangeMasked(&pos, word);
        if (!more)
            pos = last;
        if (!progress.Step(pos))
            return false;
        for (int i = 0; i < lineCount; ++i) {
            // At the end of the range every line is taken to leave its idle level, which closes
            // a character whose stop bit has been reached.
            const bool now = more ? lines[i].channelBit.In(word) : !idle;
            if (now != lines[i].level)
                step(lines[i], pos, now, !more);
        }
        if (!more)
            break;
    }
    for (int i = 0; i < lineCount; ++i) {
        Line &line = lines[i];
        const int64_t closing = line.lastShowSP ? TruncToInt64(double(line.prevEdge) + g * s) : line.recordPos;
        append(line, closing, kLongIdle);
        append(line, last, kIdle);
    }
    return true;
}
