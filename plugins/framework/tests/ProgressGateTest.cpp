// The progress gate against its rule evaluated at every step: the word holds the same value after
// each step, for increasing positions and for positions in any order.
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

struct Rule {
    int64_t origin, scale, span, base, limit, ceiling;
};

// The rule as the decoders computed it at every change.
void everyStep(_PLUGINCFG *cfg, const Rule &r, int64_t position)
{
    if (r.span == 0)
        return;
    __int128 v = __int128(r.base) + (__int128(position) - r.origin) * r.scale / r.span;
    v = std::min<__int128>(v, r.ceiling);
    if (v > PluginLoadProgress(cfg) && v <= r.limit)
        PluginStoreProgress(cfg, int32_t(v));
}

// position + step for a walk that may run to the end of the positions: it stays there.
int64_t walk(int64_t position, int64_t step)
{
    return int64_t(std::min<__int128>(__int128(position) + step, std::numeric_limits<int64_t>::max()));
}

} // namespace

TEST(ProgressGate, StoresWhatTheRuleStoresAtEveryStep)
{
    std::mt19937_64 rng(20240611);
    auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    _PLUGINCFG gated, reference;
    for (int round = 0; round < 3000; ++round) {
        const int64_t spans[] = {pick(1, 50), pick(1, 1000000), pick(1, int64_t(1) << 62), -pick(1, 1000), 0};
        Rule r{pick(-1000, 1000000), pick(1, 5000), spans[pick(0, 4)], pick(0, 750),
               pick(0, 1) ? 1000 : ProgressGate::kUnbounded, pick(0, 1) ? 500 : ProgressGate::kUnbounded};
        if (pick(0, 9) == 0)
            r.scale = 0;
        std::memset(&gated, 0, sizeof gated);
        std::memset(&reference, 0, sizeof reference);
        const int32_t start = int32_t(pick(0, 1) ? 0 : pick(0, 900));
        PluginStoreProgress(&gated, start);
        PluginStoreProgress(&reference, start);
        ProgressGate gate(&gated, r.origin, r.scale, r.span, r.base, r.limit, r.ceiling);
        const bool ordered = pick(0, 3) != 0;
        int64_t position = r.origin - pick(0, 20);
        for (int step = 0; step < 400; ++step) {
            position = ordered ? walk(position, pick(0, std::max<int64_t>(1, r.span > 0 ? r.span / 50 : 3)))
                               : r.origin + pick(-50, std::max<int64_t>(100, r.span > 0 ? r.span : 100));
            gate.At(position);
            everyStep(&reference, r, position);
            ASSERT_EQ(PluginLoadProgress(&gated), PluginLoadProgress(&reference))
                << "round " << round << " step " << step << " at " << position << " origin " << r.origin
                << " scale " << r.scale << " span " << r.span << " base " << r.base;
        }
    }
}

TEST(ProgressGate, StepStopsOnTheStopWordAndAnEmptySpan)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    uint32_t stop = 0;
    cfg.pStopWord = &stop;
    ProgressGate pass = ProgressGate::Pass(&cfg, 0, 100, 0);
    EXPECT_TRUE(pass.Step(50));
    EXPECT_EQ(PluginLoadProgress(&cfg), 250);
    stop = 1;
    EXPECT_FALSE(pass.Step(60));
    EXPECT_EQ(PluginLoadProgress(&cfg), 250);
    stop = 0;
    EXPECT_FALSE(ProgressGate::Pass(&cfg, 5, 5, 0).Step(5));
    ProgressGate report = ProgressGate::Records(&cfg, 2500, 750);
    report.At(7);
    EXPECT_EQ(PluginLoadProgress(&cfg), 750);
    report.At(8); // one step a ProgressDivisor(2500) = 8 records
    EXPECT_EQ(PluginLoadProgress(&cfg), 751);
}

// Rules at the ends of the positions: the gate's window is found in 128 bits and kept in range.
TEST(ProgressGate, RulesAtTheEndsOfThePositions)
{
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    const Rule rules[] = {
        {0, 1, int64_t(1) << 62, 17, 10, ProgressGate::kUnbounded},   // limit below the base, huge span
        {kMin, 1, 1, 0, 1000, ProgressGate::kUnbounded},              // origin at the lowest position
        {kMax, 1000, 1, 0, 1000, 500},                                // origin at the highest
        {0, 1, kMax, kMin, ProgressGate::kUnbounded, ProgressGate::kUnbounded},
    };
    const int64_t positions[] = {kMin, kMin + 1, -1, 0, 1, int64_t(1) << 62, kMax - 1, kMax};
    for (const Rule &r : rules) {
        _PLUGINCFG gated, reference;
        std::memset(&gated, 0, sizeof gated);
        std::memset(&reference, 0, sizeof reference);
        ProgressGate gate(&gated, r.origin, r.scale, r.span, r.base, r.limit, r.ceiling);
        for (int64_t position : positions) {
            gate.At(position);
            everyStep(&reference, r, position);
            ASSERT_EQ(PluginLoadProgress(&gated), PluginLoadProgress(&reference))
                << "at " << position << " origin " << r.origin << " span " << r.span << " base " << r.base;
        }
    }
}
