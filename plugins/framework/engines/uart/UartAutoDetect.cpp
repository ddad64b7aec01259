// Bit rate and frame format detection: the bit length from the pulse widths of the line, then a
// trial decode of 30 frame formats over the first 500 edges; the first error-free one wins,
// otherwise the one with the fewest errors per frame.
#include "plugins/framework/engines/uart/VoUart.h"

#include <cmath>
#include <limits>

namespace {

// Edges a format trial steps through. SearchFormat reads one more than this, so on a busy line the
// 501st edge ends the trial, while a line with 500 or fewer ends at its range end instead.
constexpr int kMaxEdges = 500;

// Stages of a trial frame, in the order searchCandidate tests them. One edge may pass through
// several, since a level held for many bits can cover data, parity and stop together.
enum class FrameState { Idle, Start, Data, Parity, Stop };

} // namespace

// Collects up to `most` level changes of one channel, with the level at the range start. Only
// positions are kept: searchCandidate rebuilds the levels by flipping at each edge, so two
// neighbouring entries must be real, opposite changes.
VoUart::LineEdges VoUart::readEdges(_PLUGINCFG *cfg, int32_t channel, int64_t first, int64_t last, int most)
{
    LineEdges line;
    SampleCursor cursor;
    cursor.Init(cfg, first, last);
    cursor.ClearChannels();
    cursor.AddChannel(channel);
    uint8_t word[16] = {};
    cursor.Seek(cursor.RangeStart(), word);
    line.start = cursor.RangeStart();
    line.end = cursor.RangeEnd();
    line.level = SampleCursor::Bit(word, channel);
    const ChangeBit bit(channel);
    bool level = line.level;
    CursorChange batch[256];
    for (int n; int(line.positions.size()) < most && (n = cursor.NextChanges(batch, 256)) > 0;) {
        for (int i = 0; i < n && int(line.positions.size()) < most; ++i) {
            const bool now = bit.In(batch[i]);
            // A reported change that leaves this channel's level as it was must not be stored, or
            // every later level would come out inverted.
            if (now != level)
                line.positions.push_back(batch[i].position);
            level = now;
        }
    }
    return line;
}

// Decodes the edges with one format and returns framing plus parity errors per frame. Bits are not
// sampled one by one: at each edge, the bits whose centres have passed since the last edge take
// the level held until now. With g = 10 and a start edge at 100, the start centre is 105 and the
// data centres are 115, 125 and so on; an edge at 130 settles the first two.
double VoUart::searchCandidate(_PLUGINCFG *cfg, const LineEdges &line, double g, int dataBits, int parity, int idle,
                               int number, bool msbFirst)
{
    bool level = line.level;
    int64_t prevEdge = line.start;
    // Bits in a frame: start, data, optional parity and one stop bit, so 10 for eight data bits
    // without parity.
    const int d = dataBits + 1 + (parity ? 1 : 0) + 1;

    FrameState state = FrameState::Idle;
    double startCentre = 0, checkPoint = 0;
    uint32_t value = 0;
    int bit = 0, ones = 0;
    int64_t frames = 0, framingErrors = 0, parityErrors = 0;
    size_t edges = 0;
    for (;;) {
        int64_t pos = 0;
        // Each level change in turn; past the last one the range end, as if the line changed there.
        const bool more = edges < line.positions.size();
        const bool now = !level;
        bool final = false;
        if (!more) {
            pos = line.end;
            final = true;
        } else {
            pos = line.positions[edges];
            if (++edges > size_t(kMaxEdges))
                final = true;
        }
        if (!StepProgress(cfg, line.start, line.end, pos, 0, number, 30))
            break;
        const bool before = level;
        const double k = std::round(double(pos - prevEdge) / g);
        // 1 when the level before this edge was the idle level, whichever way the line idles;
        // `now` is the opposite of `before`, which gives the inversion for idle low.
        const uint32_t sampled = uint32_t(idle ? before : now);
        if (state == FrameState::Start && double(pos) >= startCentre) {
            state = FrameState::Data;
            value = 0;
            bit = 0;
            ones = 0;
        }
        if (state == FrameState::Data) {
            while (bit < dataBits && startCentre + (bit + 1) * g < double(pos)) {
                ones += int(sampled);
                value |= sampled << (msbFirst ? dataBits - 1 - bit : bit);
                ++bit;
            }
            if (bit == dataBits) {
                // A frame counts once its data bits are complete, even if its stop bit is never
                // reached.
                ++frames;
                state = FrameState::Parity;
            }
        }
        if (state == FrameState::Parity) {
            if (!parity) {
                state = FrameState::Stop;
            } else if (startCentre + (dataBits + 1) * g <= double(pos)) {
                const int total = ones + int(sampled);
                // Odd parity (1) fails on an even count of ones, parity bit included; even parity
                // (2) fails on an odd count.
                const bool fails = parity == 1 ? total % 2 == 0 : total % 2 == 1;
                if (fails)
                    ++parityErrors;
                state = FrameState::Stop;
            }
        }
        // An all-zero character with the line held active stays undecided.
        if (state == FrameState::Stop && checkPoint <= double(pos) && (int(before) == idle || value != 0)) {
            if (int(before) != idle)
                ++framingErrors;
            state = FrameState::Idle;
        }
        // A level held for 1.5 frames, 15 bits when d is 10, drops any unfinished frame. This
        // comes before the start test so that the same edge can open a new one.
        if (k >= 1.5 * d)
            state = FrameState::Idle;
        if (state == FrameState::Idle && int(now) != idle) {
            startCentre = double(pos) + g / 2;
            // The stop bit is checked late, 0.2 bit before its end: for d = 10, g = 10 and a start
            // at 100, at 198.
            checkPoint = double(pos) + (d - 0.2) * g;
            state = FrameState::Start;
        }
        prevEdge = pos;
        level = now;
        if (final)
            break;
    }
    // Without a complete frame, the absence of errors proves nothing; infinity keeps such a format
    // from being chosen.
    if (frames == 0)
        return std::numeric_limits<double>::infinity();
    return double(framingErrors + parityErrors) / double(frames);
}

// Estimates the bit rate, then tries each format on the same stored edges. On failure the format
// fields stay zero and the score stays kUartNoFormat, but bitRate keeps any estimate already made.
UartFrameParams VoUart::SearchFormat(_PLUGINCFG *cfg, int slot)
{
    UartFrameParams result;
    result.idleLevel = result.dataBits = result.parity = result.stopBits = 0;
    result.score = kUartNoFormat;
    result.reserved = 0;
    if (!cfg)
        return result;
    const int32_t channel = cfg->iChannelMap[slot & 1];
    const bool msbFirst = cfg->wDecoderFlags & kFlagMsbFirst;
    int64_t first = 0, last = 0;
    AnalysedRange(cfg, &first, &last);

    SampleCursor cursor;
    cursor.Init(cfg, first, last);
    cursor.ClearChannels();
    cursor.AddChannel(channel);
    const uint64_t rate = cfg->u64SampleRate;
    const double length = cursor.EstimateBitPeriod(channel, int64_t(rate));
    // A line without measurable pulses has no bit rate (0, never a division by zero).
    const double estimate = length > 0 ? double(rate) / length : 0.0;
    result.bitRate = estimate;

    int edges = 0;
    uint8_t word[16] = {};
    cursor.Seek(cursor.RangeStart(), word);
    bool level = SampleCursor::Bit(word, channel);
    int64_t pos = 0;
    while (edges < 3 && cursor.NextChange(&pos, word)) {
        const bool now = SampleCursor::Bit(word, channel);
        if (now != level)
            ++edges;
        level = now;
    }
    // Fewer than three level changes are too little to judge a format by.
    if (edges < 3 || !(estimate > 0))
        return result;

    const double g = BitLength(rate, estimate);
    const LineEdges line = readEdges(cfg, channel, first, last, kMaxEdges + 1);
    // The order matters: a later format must score strictly lower to replace an earlier one, and
    // an error-free one ends the search.
    static const int kDataBits[5] = {8, 9, 7, 10, 6};
    double best = std::numeric_limits<double>::infinity();
    int bestData = 0, bestParity = 0, bestIdle = 0;
    int number = 0;
    for (int dataBits : kDataBits) {
        for (int parity = 0; parity < 3; ++parity) {
            for (int idle = 1; idle >= 0; --idle) {
                ++number;
                const double score = searchCandidate(cfg, line, g, dataBits, parity, idle, number, msbFirst);
                if (score < best) {
                    best = score;
                    bestData = dataBits;
                    bestParity = parity;
                    bestIdle = idle;
                }
                if (score == 0)
                    goto done;
            }
        }
    }
done:
    if (!std::isfinite(best))
        return result;
    result.idleLevel = bestIdle;
    result.dataBits = bestData;
    result.parity = bestParity;
    result.stopBits = 1;
    result.score = best;
    return result;
}

// Tries the first line, then the second unless `lines` is 1, and takes the first usable format. On
// failure *params gets the user's format back, with a score above 100 as the sign.
bool VoUart::AutoDetect(_PLUGINCFG *cfg, UartFrameParams *params, bool enabled, int lines)
{
    if (!enabled || !params)
        return false;
    const UartFrameParams user = *params;
    for (int slot = 0; slot < (lines == 1 ? 1 : 2); ++slot) {
        const UartFrameParams found = SearchFormat(cfg, slot);
        // A found format has at most one framing and one parity error per frame, so its score
        // never exceeds 2; only kUartNoFormat lies above 100.
        if (found.score <= 100) {
            *params = found;
            params->score = 0;
            return true;
        }
        if (slot == 0)
            params->score = found.score;
    }
    // Neither line gave a format: decode with the user's own format and say that detection failed.
    const double failed = params->score;
    *params = user;
    // The score was saved before the user's format overwrote it.
    params->score = failed > 100 ? failed : kUartNoFormat;
    return false;
}
