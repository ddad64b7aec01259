// The chip-select tracker of the sample cursor over a capture served through the sample callback.
#include "plugins/framework/samples/SampleCursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Channel 0 as a list of (index, level) runs; the capture ends at kEnd.
std::vector<std::pair<int64_t, bool>> g_runs;
constexpr int64_t kEnd = 100;

int64_t sample(int64_t index, uint8_t *word)
{
    std::memset(word, 0, 16);
    for (size_t i = 0; i < g_runs.size(); ++i) {
        const int64_t next = i + 1 < g_runs.size() ? g_runs[i + 1].first : -1;
        if (index >= g_runs[i].first && (next == -1 || index < next)) {
            word[0] = g_runs[i].second ? 1 : 0;
            return next;
        }
    }
    return -1;
}

std::vector<int32_t> states(uint8_t activeLevel)
{
    _PLUGINCFG cfg{};
    cfg.dwSize = kPluginCfgSize;
    cfg.pfnSample = sample;
    cfg.i64Marks[0] = kEnd;
    SampleCursor cursor;
    cursor.Init(&cfg, 0, kEnd, activeLevel, 0);
    cursor.ClearChannels();
    cursor.AddChannel(0);
    uint8_t word[16];
    EXPECT_TRUE(cursor.Seek(0, word));
    cursor.ReadChipSelect(word);
    std::vector<int32_t> out;
    int64_t pos = 0;
    while (cursor.NextChange(&pos, word)) {
        out.push_back(cursor.ChipSelectState(word, pos));
        out.push_back(cursor.ChipSelectState(word, pos)); // the same word again: settled state
    }
    return out;
}

} // namespace

TEST(SpiChipSelect, StatesOfAnActiveLowLine)
{
    g_runs = {{0, true}, {10, false}, {30, true}, {50, false}, {70, true}};
    const std::vector<int32_t> s = states(0);
    ASSERT_GE(s.size(), 8u);
    // became active, active, became inactive, inactive, ...
    EXPECT_EQ((std::vector<int32_t>(s.begin(), s.begin() + 8)), (std::vector<int32_t>{2, 0, 3, 1, 2, 0, 3, 1}));
}

TEST(SpiChipSelect, ActiveAtTheStartStaysUndeterminedUntilReleased)
{
    g_runs = {{0, false}, {20, true}, {40, false}};
    const std::vector<int32_t> s = states(0);
    ASSERT_GE(s.size(), 4u);
    // the first change is a release out of "not yet seen": inactive at once
    EXPECT_EQ((std::vector<int32_t>(s.begin(), s.begin() + 4)), (std::vector<int32_t>{1, 1, 2, 0}));
}

TEST(SpiChipSelect, ActiveHighLine)
{
    g_runs = {{0, false}, {10, true}, {30, false}};
    const std::vector<int32_t> s = states(1);
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ((std::vector<int32_t>(s.begin(), s.begin() + 4)), (std::vector<int32_t>{2, 0, 3, 1}));
}
