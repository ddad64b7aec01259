#include "plugins/framework/engines/uart/UartTwoLineSampler.h"

#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <cmath>

namespace {

struct Line {
    ChangeBit bit;
    int32_t channel = 0;
    bool level = true;
    // A frame's bits are being sampled: from its start edge until its character is handed out,
    // its bits stop coming or the line is measured again.
    bool framing = false;
    int64_t lastEdge = 0;
    int64_t previousEnd = 0; // end of the last frame begun
    bool framed = false;     // a frame has begun since the range start
    int64_t middle = 0;      // middle of the start bit
    int64_t frameEnd = 0;
    int k = 0;               // the data bits sampled so far, n once the stop bit is next
    uint32_t value = 0;
    uint32_t tag = 0;
};

struct Walk {
    _PLUGINCFG *cfg = nullptr;
    bool remeasure = false;
    int64_t quietForMeasure = 0; // 500 us of samples
    int64_t measureWindow = 0;   // 624 us of samples
    double r = 0;
    double perBit = 0; // 1 / r
    int n = 8;
    bool idle = true;
    double quiet = 15;     // 1.5 frames, in bit times
    double longGap = 0;    // 30 bit times, in samples
    double frameLength = 9.8;
    // The least time since a line's last edge, in samples, whose count of bit times rounds to
    // quiet or more: the frame-drop test without a division and a rounding at every change,
    // whose wait the walk spent most of its time on.
    int64_t quietSpan = INT64_MAX;
    // The least quiet time at which either of the two tests above can fire: one test a change.
    int64_t quietBefore = INT64_MAX;
    UartTwoLineSampler::Consumer *consumer = nullptr;

    void character(Line &l, int64_t position, bool before) const
    {
        const uint32_t code = UartTwoLineSampler::kCharacter | uint32_t(n - 4) << 20 | (l.value & 0xFFFF) << 4 |
                              (before != idle ? UartTwoLineSampler::kStopError : 0) | l.tag;
        consumer->OnSymbol(int(l.tag ? 1 : 0), code, position);
    }

    void setBitTime(double bitTime)
    {
        r = bitTime;
        perBit = 1.0 / r;
        longGap = 30.0 * r;
        // The rounded count only grows with the span: the least span that reaches quiet decides,
        // searched from a guess beside it.
        const auto reaches = [this](int64_t d) { return std::nearbyint(double(d) / r) >= quiet; };
        const double guess = (std::ceil(quiet) - 0.5) * r;
        if (!(guess < 9.0e18)) {
            quietSpan = INT64_MAX;
            quietBefore = remeasure ? quietForMeasure : INT64_MAX;
            return;
        }
        int64_t d = guess > 0 ? int64_t(guess) : 0;
        while (d > 0 && reaches(d - 1))
            --d;
        while (!reaches(d))
            ++d;
        quietSpan = d;
        quietBefore = std::min(quietSpan, remeasure ? quietForMeasure : INT64_MAX);
    }

    // The bit width of the line over [p, p + 624 us]; 0 when it cannot be measured.
    double measure(const Line &l, int64_t p) const
    {
        SampleCursor probe;
        if (!probe.Init(cfg, p, p + measureWindow))
            return 0.0;
        probe.ClearChannels();
        probe.AddChannel(l.channel);
        return probe.EstimateBitPeriod(l.channel, int64_t(std::min<uint64_t>(cfg->u64SampleRate, uint64_t(INT64_MAX))));
    }

    // The line turns over at p (it held l.level up to p). A frame is one state: the bits whose
    // middles the level held over are set as one run, the start bit's half and the stop bit
    // being bit counts the same test settles, so that a change takes the same steps wherever in
    // its frame it falls and only a frame's end and start branch apart.
    [[gnu::always_inline]] void change(Line &l, int64_t p)
    {
        const bool before = l.level, level = !before;
        if (l.framing) {
            // The first bit k from l.k on whose next middle, middle + (k + 1) x width, is not
            // before p (none before the start bit's middle, all n once past the last): a guess
            // from one multiplication moved onto it by the same test, a step or two at most (the
            // guess needs no exact division: the test alone decides).
            const int from = l.k, bits = n;
            const double middle = double(l.middle), at = double(p), width = r;
            const auto before_p = [&](int bit) { return middle + double(bit + 1) * width < at; };
            const double guess = (at - middle) * perBit;
            int k = guess >= double(bits) ? bits : guess <= double(from) ? from : int(guess);
            while (k > from && !before_p(k - 1))
                --k;
            while (k < bits && before_p(k))
                ++k;
            // The run's bits are ones where the level read as data is (the idle level).
            l.value |= ((uint32_t(1) << k) - (uint32_t(1) << from)) & (before == idle ? ~uint32_t(0) : 0);
            l.k = k;
            if (k >= bits && p >= l.frameEnd) {
                character(l, std::min(l.frameEnd, p - 1), before);
                l.framing = false;
            }
        }
        if (__builtin_expect(p - l.lastEdge >= quietBefore, 0))
            quietLine(l, p);
        if (!l.framing && level != idle) {
            // The first start edge of the range follows no frame at all: a long gap.
            const bool isLong = !l.framed || double(p - l.previousEnd) >= longGap;
            l.framed = true;
            consumer->OnSymbol(int(l.tag ? 1 : 0), (isLong ? UartTwoLineSampler::kLongGap : UartTwoLineSampler::kShortGap) | l.tag, p);
            l.framing = true;
            l.k = 0;
            l.value = 0;
            l.middle = int64_t(double(p) + 0.5 * r);
            l.frameEnd = int64_t(double(p) + frameLength * r);
            l.previousEnd = l.frameEnd;
        }
        l.lastEdge = p;
        l.level = level;
    }

    // A line quiet for long: measured again after 500 us (when asked), and a frame whose bits
    // stopped coming dropped.
    [[gnu::noinline]] void quietLine(Line &l, int64_t p)
    {
        if (remeasure && p - l.lastEdge >= quietForMeasure) {
            const double width = measure(l, p);
            if (width > 0 && std::isfinite(width))
                setBitTime(VoUart::BitLength(cfg->u64SampleRate, double(cfg->u64SampleRate) / width));
            l.framing = false;
        }
        if (p - l.lastEdge >= quietSpan)
            l.framing = false;
    }
};

// The positions at which each line turns over among a batch's first m changes, into own[line],
// their counts into count: both lines in one pass, each change written to both lists and kept
// by the line that turned over (no branch on which one it was). A line not walked has no bit.
void gather(const CursorChange *batch, int m, const Line *line, int64_t (*own)[128], int *count)
{
    uint64_t low = 0, high = 0; // the lines' levels at their bits, as the last change left them
    for (int i = 0; i < 2; ++i) {
        low |= line[i].level ? line[i].bit.low : 0;
        high |= line[i].level ? line[i].bit.high : 0;
    }
    const uint64_t low0 = line[0].bit.low, high0 = line[0].bit.high;
    const uint64_t low1 = line[1].bit.low, high1 = line[1].bit.high;
    int k0 = 0, k1 = 0;
    if ((high0 | high1) == 0) {
        for (int j = 0; j < m; ++j) {
            const uint64_t turned = batch[j].low ^ low;
            low = batch[j].low;
            own[0][k0] = own[1][k1] = batch[j].position;
            k0 += (turned & low0) != 0;
            k1 += (turned & low1) != 0;
        }
    } else {
        for (int j = 0; j < m; ++j) {
            const uint64_t turnedLow = batch[j].low ^ low, turnedHigh = batch[j].high ^ high;
            low = batch[j].low;
            high = batch[j].high;
            own[0][k0] = own[1][k1] = batch[j].position;
            k0 += ((turnedLow & low0) | (turnedHigh & high0)) != 0;
            k1 += ((turnedLow & low1) | (turnedHigh & high1)) != 0;
        }
    }
    count[0] = k0;
    count[1] = k1;
}

} // namespace

bool UartTwoLineSampler::Run(_PLUGINCFG *cfg, SampleCursor &cursor, const Setup &setup, Consumer &consumer)
{
    const double r = VoUart::BitLength(cfg->u64SampleRate, setup.bitRate);
    if (!(r > 0) || !std::isfinite(r) || setup.dataBits < 4 || setup.dataBits > 16 || setup.end <= setup.start)
        return false;
    Walk w;
    w.cfg = cfg;
    w.remeasure = setup.remeasure;
    // In double arithmetic before the cast: exactly 500 us and 624 us of samples at every rate.
    const double nanoseconds = 1000000000.0 / double(cfg->u64SampleRate);
    w.quietForMeasure = std::max<int64_t>(1, int64_t(500000.0 / nanoseconds));
    w.measureWindow = int64_t(624000.0 / nanoseconds);
    w.n = setup.dataBits;
    w.idle = setup.idleHigh;
    const double frame = double(setup.dataBits + 2);
    w.quiet = 1.5 * frame;
    w.frameLength = frame - 0.2;
    w.setBitTime(r); // after quiet, which its span is worked out for
    w.consumer = &consumer;

    const int lines = setup.lines == 2 ? 2 : 1;
    uint8_t word[32] = {};
    cursor.Seek(setup.start, word);
    Line line[2];
    for (int i = 0; i < lines; ++i) {
        const int32_t c = setup.channels[i];
        line[i].bit = ChangeBit(c);
        line[i].channel = c;
        line[i].level = c >= 0 && c < 256 && (word[c >> 3] >> (c & 7) & 1) != 0;
        line[i].lastEdge = setup.start;
        line[i].tag = i ? kSecondLine : 0;
    }

    const bool afterEach = consumer.AfterEachChange();
    ProgressGate progress(cfg, setup.start, 5000, setup.end - setup.start);
    CursorChange batch[128];
    int64_t own[2][128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return false;
        int m = n;
        while (m > 0 && batch[m - 1].position >= setup.end)
            --m;
        // A consumer of symbols alone takes each line's changes of the batch as a run of their
        // own, gathered without a branch on which line turned over. The lines meet only where
        // one is measured again (the bit time of both follows): a batch in which a line is
        // quiet long enough for that goes change by change.
        bool together = afterEach;
        int count[2] = {0, 0};
        if (!together) {
            gather(batch, m, line, own, count);
            // No line can have been quiet for a measure when the batch spans less.
            if (w.remeasure && m > 0 &&
                batch[m - 1].position - std::min(line[0].lastEdge, line[lines - 1].lastEdge) >= w.quietForMeasure) {
                for (int i = 0; i < lines; ++i) {
                    int64_t previous = line[i].lastEdge;
                    bool quiet = false;
                    for (int j = 0; j < count[i]; ++j) {
                        quiet |= own[i][j] - previous >= w.quietForMeasure;
                        previous = own[i][j];
                    }
                    together |= quiet;
                }
            }
        }
        if (!together) {
            for (int i = 0; i < lines; ++i)
                for (int j = 0, k = count[i]; j < k; ++j)
                    w.change(line[i], own[i][j]);
            continue;
        }
        for (int j = 0; j < m; ++j) {
            const CursorChange &c = batch[j];
            for (int i = 0; i < lines; ++i)
                if (line[i].bit.In(c) != line[i].level)
                    w.change(line[i], c.position);
            if (afterEach)
                consumer.AfterChange();
        }
    }
    if (PluginStopRequested(cfg))
        return false;
    // The close: every line as if it turned over at the range end, a character whose frame
    // ended inside the range kept, and a long gap mark that no consumer takes as a record.
    for (int i = 0; i < lines; ++i)
        w.change(line[i], setup.end);
    for (int i = 0; i < lines; ++i) {
        Line &l = line[i];
        if (l.framing && l.k >= w.n && l.frameEnd <= setup.end)
            w.character(l, l.frameEnd, l.level);
        consumer.OnSymbol(i, kLongGap | l.tag, setup.end);
    }
    consumer.AfterChange();
    return true;
}
