// The context's sizes from the buffer, rate and percent, and the pre-trigger window as words
// arrive before and after the trigger.
#include "libs/acqlink/readqueue/PA_ReadThreadCtx.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using acqlink::PA_ReadThreadCtx;

namespace {

struct Sizes
{
    int32_t family;
    uint64_t rate;
    uint64_t bytes;
    bool single;
    int32_t percent;
    uint32_t blockBytes;
    uint64_t capacity;
    uint64_t pre;
};

class ContextSizes : public ::testing::TestWithParam<Sizes>
{
};

} // namespace

TEST_P(ContextSizes, FollowFamilyRateAndPercent)
{
    const Sizes s = GetParam();
    std::vector<uint32_t> dest(s.bytes / 4);
    PA_ReadThreadCtx ctx;
    ctx.family = s.family;
    ctx.stageCount = 4;   // the sizes do not depend on the ring's length
    ASSERT_TRUE(ctx.prepare(dest.data(), s.bytes, s.single, s.percent, s.rate));
    EXPECT_EQ(ctx.blockBytes, s.blockBytes);
    EXPECT_EQ(ctx.capacityWords, s.capacity);
    EXPECT_EQ(ctx.preTriggerWords, s.pre);
    EXPECT_EQ(ctx.validWords.load(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContextSizes,
    ::testing::Values(Sizes{3, 100000000, 0x400000, false, 10, 51200, 1048576, 104850},
                      Sizes{3, 100000000, 0x400000, true, 80, 51200, 1048576, 10485},    // single percent wins
                      Sizes{3, 100000000, 0x400000, false, 100, 51200, 1048576, 524250}, // 100 or more: 50
                      Sizes{1, 9999, 0x400000, false, 10, 1024, 1048576, 104850},
                      Sizes{1, 10000, 0x400000, false, 10, 51200, 1048576, 104850},
                      // 4 MiB / 32752 / 4 * 4 = 128 frames of 8188 words
                      Sizes{4, 100000000, 0x400000, false, 50, 32768, 128 * 8188, 50 * (128 * 8188 / 100)}));

TEST(ContextPrepare, BelowFourMiBPreparesNothing)
{
    std::vector<uint32_t> dest(0x400000 / 4);
    PA_ReadThreadCtx ctx;
    ctx.family = 3;
    EXPECT_FALSE(ctx.prepare(dest.data(), 0x400000 - 4, false, 10, 100000000));
    EXPECT_FALSE(ctx.stageBuffer);
}

TEST(ContextPrepare, ReadUnitRoundsWithinTheCallersBuffer)
{
    // 4 MiB + 4 bytes: 1,048,577 words; with a unit of 8192 the capacity must not run past it.
    std::vector<uint32_t> dest(0x400000 / 4 + 1);
    PA_ReadThreadCtx ctx;
    ctx.family = 3;
    ctx.stageCount = 4;
    ctx.readUnit = 8192;
    ASSERT_TRUE(ctx.prepare(dest.data(), 0x400000 + 4, false, 10, 100000000));
    EXPECT_EQ(ctx.capacityWords, 1048576u);
    EXPECT_EQ(ctx.preTriggerWords % 8192, 0u);
}

TEST(PreTriggerWindow, KeepsOnlyTheWindowUntilTheTrigger)
{
    std::vector<uint32_t> dest(0x400000 / 4);
    PA_ReadThreadCtx ctx;
    ctx.family = 3;
    ctx.stageCount = 4;
    ASSERT_TRUE(ctx.prepare(dest.data(), 0x400000, false, 10, 100000000));
    std::vector<uint32_t> words(12800);
    uint32_t next = 0;
    auto feed = [&] {
        std::iota(words.begin(), words.end(), next);
        next += static_cast<uint32_t>(words.size());
        ctx.append(words.data(), words.size());
    };
    feed();
    EXPECT_EQ(ctx.state.load(), PA_ReadThreadCtx::FillingWindow);
    EXPECT_EQ(ctx.validWords.load(), 12800u);
    while (next <= ctx.preTriggerWords)
        feed();
    EXPECT_EQ(ctx.state.load(), PA_ReadThreadCtx::WindowFull);
    EXPECT_EQ(ctx.validWords.load(), ctx.preTriggerWords);
    const uint64_t r = ctx.readIndex.load();
    EXPECT_EQ(dest[r], next - ctx.preTriggerWords);   // the oldest kept word

    ctx.markTrigger(0);
    const uint64_t t = ctx.triggerIndex.load();
    feed();
    EXPECT_EQ(ctx.state.load(), PA_ReadThreadCtx::Triggered);
    EXPECT_EQ(ctx.validWords.load(), ctx.preTriggerWords + 12800);
    EXPECT_EQ(dest[t], next - 12800);
    while (!ctx.full())
        feed();
    // Full: one more block would not fit; the window still starts where it started.
    EXPECT_EQ(ctx.readIndex.load(), r);
    EXPECT_GT(ctx.validWords.load() + 12800, ctx.capacityWords);
}
