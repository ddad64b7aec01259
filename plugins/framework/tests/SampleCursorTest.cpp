// The cursor over a run-length capture served through the sample-access callback.
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "testing/decodehost/Capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

const Capture *g_capture = nullptr;
int g_calls = 0;

int64_t serve(int64_t index, uint8_t *word)
{
    ++g_calls;
    return g_capture->Sample(index, word);
}

uint32_t g_stop = 0;

class SampleCursorTest : public ::testing::Test
{
protected:
    void Use(const Capture &capture, uint64_t rate = 1000000)
    {
        m_capture = capture;
        g_capture = &m_capture;
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
        cfg.pfnSample = &serve;
        cfg.i64Marks[0] = m_capture.End();
        cfg.u64SampleRate = rate;
        cfg.pStopWord = &g_stop;
        g_stop = 0;
        g_calls = 0;
    }
    _PLUGINCFG cfg;
    Capture m_capture;
};

// Channel 0 toggles at 10, 20, 30; channel 1 toggles at 15 and 25; the capture ends at 40.
Capture twoChannels()
{
    return Capture::FromLevels({{10, 0, true}, {20, 0, false}, {30, 0, true}, {15, 1, true}, {25, 1, false}}, 40);
}

} // namespace

TEST_F(SampleCursorTest, StepsOnlyOverWatchedChannels)
{
    Use(twoChannels());
    SampleCursor c;
    c.Init(&cfg, 0, 100);
    EXPECT_EQ(c.RangeEnd(), 40); // offset 192 of 0: the capture end
    c.ClearChannels();
    EXPECT_TRUE(c.AddChannel(0));
    uint8_t word[16];
    ASSERT_TRUE(c.Seek(0, word));
    std::vector<int64_t> steps;
    int64_t t = 0;
    while (c.NextChange(&t, word))
        steps.push_back(t);
    // The changes of channel 1 are stepped over.
    EXPECT_EQ(steps, (std::vector<int64_t>{10, 20, 30}));
    EXPECT_FALSE(c.NextChange(&t, word));
}

TEST_F(SampleCursorTest, ARangeBeyondTheLastChangeEndsWithOneMoreStep)
{
    Use(twoChannels());
    cfg.i64Last = 100;
    SampleCursor c;
    c.Init(&cfg, 0, 100);
    c.ClearChannels();
    c.AddChannel(0);
    uint8_t word[16];
    c.Seek(0, word);
    std::vector<int64_t> steps;
    int64_t t = 0;
    while (c.NextChange(&t, word))
        steps.push_back(t);
    // One last step at the last stored change, with the watched channel unchanged, then false.
    EXPECT_EQ(steps, (std::vector<int64_t>{10, 20, 30, 40}));
    EXPECT_EQ(word[0] & 1, 1);
    EXPECT_FALSE(c.NextChange(&t, word));
}

TEST_F(SampleCursorTest, WithoutMaskingEveryChangeIsAStep)
{
    Use(twoChannels());
    SampleCursor c;
    c.Init(&cfg, 0, 100);
    uint8_t word[16];
    c.Seek(0, word);
    std::vector<int64_t> steps;
    int64_t t = 0;
    while (c.NextChange(&t, word))
        steps.push_back(t);
    EXPECT_EQ(steps, (std::vector<int64_t>{10, 15, 20, 25, 30}));
}

TEST_F(SampleCursorTest, SeekBeyondTheRange)
{
    Use(twoChannels());
    SampleCursor c;
    cfg.i64Last = 22;
    c.Init(&cfg, 0, 100);
    uint8_t word[16];
    EXPECT_FALSE(c.Seek(23, word));
    ASSERT_TRUE(c.Seek(12, word));
    EXPECT_EQ(word[0], 1);
    EXPECT_EQ(c.Position(), 15);
}

TEST_F(SampleCursorTest, ByteArrayMode)
{
    Use(twoChannels());
    SampleCursor c;
    c.Init(&cfg, 0, 6);
    const uint8_t bytes[] = {1, 1, 2, 2, 2, 3};
    c.SetByteArray(bytes, 6, 0);
    uint8_t word[16];
    std::memset(word, 0xEE, sizeof word);
    ASSERT_TRUE(c.Seek(0, word));
    EXPECT_EQ(word[0], 1);
    EXPECT_EQ(word[1], 0);
    EXPECT_EQ(word[15], 0);
    int64_t t = 0;
    ASSERT_TRUE(c.NextChange(&t, word));
    EXPECT_EQ(t, 2);
    EXPECT_EQ(word[0], 2);
}

TEST_F(SampleCursorTest, GlitchSwallowingAtHighRates)
{
    // Channel 0 is high for one sample at 10.
    const Capture capture = Capture::FromLevels({{10, 0, true}, {11, 0, false}, {20, 0, true}}, 30);
    for (uint64_t rate : {100000000ull, 200000000ull}) {
        Use(capture, rate);
        SampleCursor c;
        c.Init(&cfg, 0, 30);
        c.ClearChannels();
        c.AddChannel(0);
        c.SetGlitchFilter(true, 0);
        uint8_t word[16];
        c.Seek(0, word);
        std::vector<int64_t> steps;
        int64_t t = 0;
        while (c.NextChange(&t, word))
            steps.push_back(t);
        if (rate < 200000000)
            EXPECT_EQ(steps, (std::vector<int64_t>{10, 11, 20})) << "filter needs 200 MS/s";
        else
            EXPECT_EQ(steps, (std::vector<int64_t>{11, 20}));
    }
}

TEST_F(SampleCursorTest, EstimateBitPeriod)
{
    std::vector<LevelChange> edges;
    bool level = false;
    for (int64_t t = 100; t < 100 + 40 * 8; t += 8) {
        level = !level;
        edges.push_back({t, 0, level});
    }
    edges.push_back({500, 0, !level});
    edges.push_back({524, 0, level}); // one pulse of three bits
    Use(Capture::FromLevels(edges, 600));
    SampleCursor c;
    c.Init(&cfg, 0, 600);
    c.ClearChannels();
    c.AddChannel(0);
    EXPECT_DOUBLE_EQ(c.EstimateBitPeriod(0, int64_t(cfg.u64SampleRate)), 8.0);
    EXPECT_EQ(c.Position(), 0);

    Use(Capture::FromLevels({{10, 1, true}}, 100)); // no edges on channel 0
    SampleCursor quiet;
    quiet.Init(&cfg, 0, 100);
    EXPECT_EQ(quiet.EstimateBitPeriod(0, int64_t(cfg.u64SampleRate)), 0.0);
}

TEST_F(SampleCursorTest, ProgressNeverFallsAndStopsOnTheStopWord)
{
    Use(twoChannels());
    EXPECT_TRUE(UpdateProgress(&cfg, 0, 100, 50, 0));
    EXPECT_EQ(cfg.iProgress, 250);
    EXPECT_TRUE(UpdateProgress(&cfg, 0, 100, 10, 0));
    EXPECT_EQ(cfg.iProgress, 250);
    EXPECT_TRUE(UpdateProgress(&cfg, 0, 100, 100, 1));
    EXPECT_EQ(cfg.iProgress, 1000);
    EXPECT_TRUE(UpdateProgress(&cfg, 0, 100, 200, 1));
    EXPECT_EQ(cfg.iProgress, 1000);
    EXPECT_FALSE(UpdateProgress(&cfg, 5, 5, 5, 0));
    g_stop = 1;
    EXPECT_FALSE(UpdateProgress(&cfg, 0, 100, 50, 0));
    EXPECT_EQ(ProgressDivisor(999), 1);
    EXPECT_EQ(ProgressDivisor(2500), 8);
}

TEST_F(SampleCursorTest, OneCallbackPerStoredChange)
{
    std::vector<LevelChange> edges;
    for (int64_t t = 1; t <= 1000; ++t)
        edges.push_back({t * 1000, 0, (t & 1) != 0});
    Use(Capture::FromLevels(edges, 2000000));
    SampleCursor c;
    c.Init(&cfg, 0, 2000000);
    c.ClearChannels();
    c.AddChannel(0);
    uint8_t word[16];
    c.Seek(0, word);
    int64_t t;
    while (c.NextChange(&t, word)) {
    }
    EXPECT_LE(g_calls, 1003);
}

TEST_F(SampleCursorTest, PulseWidthBitReader)
{
    // Line rests low; after one rising step, cells of 10 samples run from fall to fall, with a
    // low phase of 3 (short: 2) or 7 samples (long: 3).
    Use(Capture::FromLevels({{100, 0, true}, {105, 0, false}, {108, 0, true}, {115, 0, false}, {122, 0, true},
                             {125, 0, false}, {128, 0, true}, {135, 0, false}, {140, 0, true}},
                            200));
    SampleCursor c;
    c.Init(&cfg, 0, 200);
    c.ClearChannels();
    c.AddChannel(0);
    c.SetBitReader(50, 10, 0, 0, 0);
    int64_t at = -1;
    EXPECT_EQ(c.FirstBit(0, &at), 2);
    EXPECT_EQ(at, 105);
    EXPECT_EQ(c.NextBit(&at), 3);
    EXPECT_EQ(at, 115);
    EXPECT_EQ(c.NextBit(&at), 2);
    EXPECT_EQ(at, 125);
    EXPECT_EQ(c.FirstBit(200, &at), 0);
}

TEST_F(SampleCursorTest, InvertedBitReader)
{
    Use(Capture::FromLevels({{100, 0, true}, {105, 0, false}, {108, 0, true}, {115, 0, false}, {122, 0, true},
                             {125, 0, false}},
                            200));
    SampleCursor c;
    c.Init(&cfg, 0, 200);
    c.ClearChannels();
    c.AddChannel(0);
    c.SetBitReader(50, 10, 0, 0, 1);
    int64_t at = -1;
    EXPECT_EQ(c.FirstBit(0, &at), 3);
}

// The bit reader set up from the capture: a line idling high with cells of 10 samples from fall
// to fall (low 3 or 7), one stretched cell of 12 and a long rest. Falling and rising edges are
// each measured against the one of their kind before; the most frequent distance is 10 and the
// mean within 7..13 of it is taken. The period then drives FirstBit and NextBit, a long first
// phase reading as class 2 with polarity 0.
TEST_F(SampleCursorTest, BitTimingFromTheMostFrequentLikeEdgeDistance)
{
    std::vector<LevelChange> changes = {{0, 0, true}};
    const int lows[] = {7, 3, 3, 7, 3, 7, 3, 3};
    int64_t fall = 100;
    for (int i = 0; i < 8; ++i) {
        changes.push_back({fall, 0, false});
        changes.push_back({fall + lows[i], 0, true});
        fall += i == 4 ? 12 : 10;
    }
    Use(Capture::FromLevels(changes, 400));
    const struct {
        int32_t threshold;
        int32_t expectedDuty;
    } cases[] = {{55, 55}, {0, 50}, {100, 50}, {99, 99}};
    for (const auto &k : cases) {
        SampleCursor c;
        c.Init(&cfg, 0, 400);
        c.ClearChannels();
        c.AddChannel(0);
        // Distances: falls 10 x6 and 12 x1 (two of them span the stretched cell: 22 is out),
        // rises 6..14; within 7..13 of 10.
        std::vector<int64_t> rises, falls;
        for (const LevelChange &l : changes)
            if (l.index > 0)
                (l.level ? rises : falls).push_back(l.index);
        int64_t sum = 0, count = 0;
        auto add = [&](const std::vector<int64_t> &e) {
            for (size_t i = 1; i < e.size(); ++i) {
                const int64_t d = e[i] - e[i - 1];
                if (d >= 7 && d <= 13) {
                    sum += d;
                    ++count;
                }
            }
        };
        add(rises);
        add(falls);
        EXPECT_EQ(c.SetupBitTiming(0, k.threshold, 0, 0), int32_t((sum + count / 2) / count)) << k.threshold;
        int64_t at = -1;
        // The first cell: low 7 of 10, at or above 55 % (and 50 %): class 2; at 99 % class 3.
        EXPECT_EQ(c.FirstBit(0, &at), k.expectedDuty == 99 ? 3 : 2) << k.threshold;
        EXPECT_EQ(at, 100);
        EXPECT_EQ(c.NextBit(&at), 3); // low 3 of 10: short at every threshold here
        EXPECT_EQ(at, 110);
    }

    // No changes at all: no period.
    Use(Capture::FromLevels({{0, 0, true}}, 400));
    SampleCursor quiet;
    quiet.Init(&cfg, 0, 400);
    quiet.ClearChannels();
    quiet.AddChannel(0);
    EXPECT_EQ(quiet.SetupBitTiming(0, 55, 0, 0), 0);
}

// A look-ahead between PushState and PopState leaves the walk where it was: the next change comes
// with the same position and word as in a walk without it, saved states nest, and nothing saved
// answers false.
TEST_F(SampleCursorTest, PopStateReturnsToTheSameWordAfterALookAhead)
{
    Use(twoChannels());
    const auto walk = [&](bool lookAhead) {
        SampleCursor c;
        c.Init(&cfg, 0, 100);
        uint8_t word[16];
        c.Seek(0, word);
        std::vector<std::pair<int64_t, int>> seen;
        int64_t pos;
        EXPECT_FALSE(c.PopState());
        while (c.NextChange(&pos, word)) {
            seen.push_back({pos, word[0] & 3});
            if (lookAhead && pos == 15) {
                EXPECT_TRUE(c.PushState());
                uint8_t ahead[16];
                int64_t p;
                EXPECT_TRUE(c.NextChange(&p, ahead));
                EXPECT_EQ(p, 20);
                EXPECT_TRUE(c.PushState());
                EXPECT_TRUE(c.NextChange(&p, ahead));
                EXPECT_TRUE(c.NextChange(&p, ahead));
                EXPECT_EQ(p, 30);
                EXPECT_TRUE(c.PopState()); // back to just after 20
                EXPECT_TRUE(c.NextChange(&p, ahead));
                EXPECT_EQ(p, 25);
                EXPECT_TRUE(c.PopState()); // back to just after 15
                EXPECT_FALSE(c.PopState());
            }
            if (c.AtEnd())
                break;
        }
        return seen;
    };
    const auto plain = walk(false);
    EXPECT_EQ(walk(true), plain);
    ASSERT_GE(plain.size(), 5u);
    EXPECT_EQ(plain[1], std::make_pair(int64_t(15), 3));
    EXPECT_EQ(plain[2], std::make_pair(int64_t(20), 2));
}

namespace {

// A walk as the per-change calls report it, or as batches of a given size hand it out.
struct Walk {
    std::vector<int64_t> positions;
    std::vector<uint64_t> halves;
    int calls = 0;
    int64_t nextStored = 0;
    bool atEnd = false;
    bool operator==(const Walk &o) const
    {
        return positions == o.positions && halves == o.halves && calls == o.calls && nextStored == o.nextStored &&
               atEnd == o.atEnd;
    }
};

void PrintTo(const Walk &w, std::ostream *os)
{
    *os << w.positions.size() << " changes, " << w.calls << " calls, next " << w.nextStored << (w.atEnd ? " at end" : "");
}

struct BatchCase {
    const char *name;
    std::vector<int32_t> channels; // watched, none: every channel
    int64_t first, last, hostLast;
    bool lookAhead;                // a look-ahead before the walk
    bool glitch;                   // the glitch filter (the slow path)
    uint64_t rate;
    bool seekFirst = false;        // the Seek before the channels are chosen (an unmasked last word)
    int64_t aheadFrom = -1;        // a look-ahead from there, then back to the start of the walk
};

} // namespace

// Changes handed out in batches are exactly the per-change walk's, whatever the batch size, with
// the same host calls and the cursor left in the same place.
TEST_F(SampleCursorTest, BatchesHandOutThePerChangeWalk)
{
    // Channels 0, 3 and 70 (the high half) change at pseudo-random times, with one-sample pulses.
    std::vector<LevelChange> edges;
    uint32_t seed = 12345;
    int64_t t = 5;
    bool levels[3] = {};
    const int32_t channels[3] = {0, 3, 70};
    for (int i = 0; i < 600; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int k = int(seed >> 16) % 3;
        t += 1 + int64_t((seed >> 8) % 5);
        levels[k] = !levels[k];
        edges.push_back({t, channels[k], levels[k]});
    }
    const Capture capture = Capture::FromLevels(edges, t + 50);
    // Where channel 70 is high: an unmasked Seek there leaves the high half of the last word set.
    int64_t high70 = 500;
    while (!capture.Level(high70, 70))
        ++high70;
    const BatchCase cases[] = {
        {"every channel", {}, 0, 1 << 30, 0, false, false, 1000000},
        {"one channel", {3}, 0, 1 << 30, 0, false, false, 1000000},
        {"both halves", {0, 70}, 0, 1 << 30, 0, false, false, 1000000},
        {"high half only", {70}, 0, 1 << 30, 0, false, false, 1000000},
        {"range inside", {0, 3}, 400, 1500, 0, false, false, 1000000},
        {"host range beyond the capture", {0}, 0, 1 << 30, t + 500, false, false, 1000000},
        {"after a look-ahead", {0, 3}, 0, 1 << 30, 0, true, false, 1000000},
        {"glitch filter", {0, 3}, 0, 1 << 30, 0, false, true, 200000000},
        {"channels chosen after the Seek", {3}, high70, 1 << 30, 0, false, false, 1000000, true},
        // The walk meets the look-ahead's change in the middle of a batch.
        {"a look-ahead further on", {0, 3}, 0, 1 << 30, 0, false, false, 1000000, false, 700},
        {"a look-ahead further on, one channel", {3}, 0, 1 << 30, 0, false, false, 1000000, false, 900},
    };
    for (const BatchCase &bc : cases) {
        auto walk = [&](int batch) {
            Use(capture, bc.rate);
            cfg.i64Last = bc.hostLast;
            SampleCursor c;
            c.Init(&cfg, bc.first, bc.last);
            uint8_t word[16];
            if (bc.seekFirst)
                c.Seek(bc.first, word);
            if (!bc.channels.empty()) {
                c.ClearChannels();
                for (int32_t ch : bc.channels)
                    c.AddChannel(ch);
            }
            if (bc.glitch)
                c.SetGlitchFilter(true, bc.channels[0]);
            if (!bc.seekFirst)
                c.Seek(bc.first, word);
            if (bc.lookAhead)
                c.ChangeAhead(bc.channels[0], false, bc.last);
            if (bc.aheadFrom >= 0) {
                c.Seek(bc.aheadFrom, word);
                c.ChangeAhead(bc.channels[0], false, bc.last);
                c.Seek(bc.first, word);
            }
            Walk w;
            if (batch == 0) {
                int64_t p = 0;
                while (c.NextChangeMasked(&p, word)) {
                    uint64_t h[2];
                    std::memcpy(h, word, 16);
                    w.positions.push_back(p);
                    w.halves.insert(w.halves.end(), {h[0], h[1]});
                }
            } else {
                std::vector<CursorChange> out(size_t(batch) + 1, CursorChange{-7, 7, 7});
                while (int n = c.NextChanges(out.data(), batch)) {
                    EXPECT_LE(n, batch);
                    EXPECT_EQ(out[size_t(batch)].position, -7) << "wrote past the batch";
                    for (int i = 0; i < n; ++i) {
                        w.positions.push_back(out[size_t(i)].position);
                        w.halves.insert(w.halves.end(), {out[size_t(i)].low, out[size_t(i)].high});
                    }
                }
            }
            w.calls = g_calls;
            w.nextStored = c.NextStored();
            w.atEnd = c.AtEnd();
            return w;
        };
        const Walk reference = walk(0);
        EXPECT_GT(reference.positions.size(), 10u) << bc.name;
        for (int batch : {1, 2, 7, 256})
            EXPECT_EQ(walk(batch), reference) << bc.name << ", batches of " << batch;
    }
}

// One change at a time off the batched walk, as NextChangeMasked gives them: positions, the
// channel's level (ChangeBit), and where the walk leaves the position once it has ended.
TEST_F(SampleCursorTest, ChangeBatchGivesThePerChangeWalk)
{
    std::vector<LevelChange> edges;
    for (int64_t i = 0; i < 300; ++i)
        edges.push_back({10 + 3 * i + (i % 7), int32_t(i % 3 == 0 ? 70 : i % 2), (i / 3) % 2 == 0});
    const Capture capture = Capture::FromLevels(edges, 1200);
    for (const int64_t last : {int64_t(1) << 30, int64_t(500)}) {
        auto walk = [&](bool batched) {
            Use(capture);
            SampleCursor c;
            c.Init(&cfg, 0, last);
            c.ClearChannels();
            c.AddChannel(1);
            c.AddChannel(70);
            uint8_t word[16];
            c.Seek(0, word);
            std::vector<int64_t> seen;
            ChangeBatch batch(c);
            const ChangeBit one(1), seventy(70);
            const CursorChange *change = nullptr;
            int64_t p = -5;
            while (batched ? batch.Next(&p, &change) : c.NextChangeMasked(&p, word))
                seen.insert(seen.end(), {p, batched ? one.In(*change) : SampleCursor::Bit(word, 1),
                                         batched ? seventy.In(*change) : SampleCursor::Bit(word, 70)});
            seen.push_back(p);
            return seen;
        };
        const std::vector<int64_t> reference = walk(false);
        EXPECT_GT(reference.size(), 100u);
        EXPECT_EQ(walk(true), reference) << last;
    }
}

// The pulse-bit period of lines whose bits begin with a rising edge: the most frequent distance
// between rising edges (the first counted from the range start), averaged, rounded down, over
// the distances strictly between its truncated 0.7 and 1.3 multiples; a line that starts high
// first steps to its falling edge. No rising edge: no period.
TEST_F(SampleCursorTest, PulseBitsPeriodFromRisingEdges)
{
    // Rises at 10, 110, 210, 310, 411, 512, 700: distances 10 (from the start), 100 x 3, 101 x 2,
    // 188; the mode 100 bounds (70, 130): (3 x 100 + 2 x 101) / 5 = 100.4, rounded down.
    std::vector<LevelChange> changes;
    for (int64_t r : {10, 110, 210, 310, 411, 512, 700}) {
        changes.push_back({r, 0, true});
        changes.push_back({r + 30, 0, false});
    }
    Use(Capture::FromLevels(changes, 900));
    SampleCursor c;
    c.Init(&cfg, 0, 900);
    c.ClearChannels();
    c.AddChannel(0);
    EXPECT_EQ(c.SetupPulseBits(0, 50, 1, 1), 100);
    int64_t at = -1;
    EXPECT_EQ(c.FirstBit(0, &at), 2); // high 30 of 100: a 0
    EXPECT_EQ(at, 10);

    // Starting high: the first falling edge is passed over, the first distance runs from the
    // range start to the next rise.
    std::vector<LevelChange> high = {{0, 0, true}, {5, 0, false}};
    for (int64_t r : {50, 150, 250}) {
        high.push_back({r, 0, true});
        high.push_back({r + 70, 0, false});
    }
    Use(Capture::FromLevels(high, 400));
    SampleCursor h;
    h.Init(&cfg, 0, 400);
    h.ClearChannels();
    h.AddChannel(0);
    EXPECT_EQ(h.SetupPulseBits(0, 50, 1, 1), 100);

    Use(Capture::FromLevels({{0, 0, false}}, 400));
    SampleCursor quiet;
    quiet.Init(&cfg, 0, 400);
    quiet.ClearChannels();
    quiet.AddChannel(0);
    EXPECT_EQ(quiet.SetupPulseBits(0, 50, 1, 1), 0);
}

// The chip-select tracker with a gap of 5 samples: a deselection shorter than that is a glitch
// inside the frame; a longer one ends it. Channel 0 is chip select (active low).
TEST_F(SampleCursorTest, ChipSelectGlitchesShorterThanTheGapAreIgnored)
{
    Use(Capture::FromLevels({{0, 0, true}, {10, 0, false}, {20, 0, true}, {22, 0, false}, {40, 0, true},
                             {50, 0, false}, {60, 1, true}},
                            80));
    SampleCursor cursor;
    ASSERT_TRUE(cursor.Init(&cfg, 0, 80, 0, 0));
    cursor.SetChipSelectGap(5);
    uint8_t word[16] = {};
    ASSERT_TRUE(cursor.Seek(0, word));
    cursor.ReadChipSelect(word);
    std::vector<std::pair<int64_t, int32_t>> states;
    int64_t p = 0;
    while (cursor.NextChange(&p, word))
        states.emplace_back(p, cursor.ChipSelectState(word, p));
    // 10 selected; the 2-sample rise at 20 is a glitch (state stays); 40 deselected for 10 samples.
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], std::make_pair(int64_t(10), int32_t(SampleCursor::kCsBecameActive)));
    EXPECT_EQ(states[1], std::make_pair(int64_t(20), int32_t(SampleCursor::kCsActive))); // a glitch: still selected
    EXPECT_EQ(states[3], std::make_pair(int64_t(40), int32_t(SampleCursor::kCsBecameInactive)));
}
