/*
 * Covers level records, the channel-trigger and timeout blocks, and the width encoders, by raw
 * bytes and exact counts. Many tests fill their target with a nonzero byte first, so a zero that
 * was written differs from memory left alone, and keep a copy where a refusal must change nothing.
 * The last test runs the whole path: timing settings in a clause record, the level record
 * re-encoded from them, then the firmware block built from that record.
 */
#include "common/triggers/LaTrigFwBlocks.h"
#include "common/triggers/LaTrigRecord.h"
#include "common/triggers/tests/PackedValue.h"
#include "common/triggers/WidthEncoders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace jx::triggers;

namespace {

// Each counter is six bytes, lowest first, so the loop starts at byte 5 and shifts down to byte 0.
uint64_t Count(const LaTimeoutFwBlock &b, int k)
{
    uint64_t v = 0;
    for (int i = 5; i >= 0; --i)
        v = v << 8 | b.counts[k][i];
    return v;
}

ChannelMask128 MaskOf(std::initializer_list<int> channels)
{
    ChannelMask128 m{0, 0};
    for (int c : channels)
        SetMaskBit(m, c, 1);
    return m;
}

// Compares raw bytes, so reserved fields count as well.
bool SameBytes(const void *a, const void *b, size_t n) { return std::memcmp(a, b, n) == 0; }

} // namespace

TEST(LaTrigRecordReset, ModeFourAndReservedOnes)
{
    LaTrigRecord r;
    std::memset(&r, 0x33, sizeof r);
    ResetLaTrigRecord(r);
    const auto *b = reinterpret_cast<const uint8_t *>(&r);
    for (size_t i = 0; i < sizeof r; ++i) {
        // Byte 39 is the top byte of the first timing word, whose upper three bits hold the mode:
        // 4 << 61 puts 0x80 there. Bytes 80-143 are the reserved ones.
        if (i == 39)
            EXPECT_EQ(b[i], 0x80);
        else if (i >= 80 && i < 144)
            EXPECT_EQ(b[i], 0xFF) << i;
        else
            ASSERT_EQ(b[i], 0) << i;
    }

    ResetLaTrigRecordForType(r, 0);
    // Each level is identified by its own bit, so level 15 has 0x8000.
    EXPECT_EQ(Value(r.levelIdMask[15]), 0x8000);
    EXPECT_EQ(Value(r.startLevels), 1);
    // Free run marks all 16 levels final; manual marks none and leaves that to the caller.
    EXPECT_EQ(Value(r.finalLevels), 0xFFFF);
    ResetLaTrigRecordForType(r, 1);
    EXPECT_EQ(Value(r.finalLevels), 0);
}

TEST(LaTrigRecordConditions, MenuCodesRoundTrip)
{
    LaTrigRecord r;
    ResetLaTrigRecord(r);
    for (int32_t code = kLevelLow; code <= kLevelEither; ++code) {
        // Each code gets its own channel, 70 + code, so the codes cannot overwrite one another.
        SetLevelCondition(r, 3, 70 + code, code);
        EXPECT_EQ(GetLevelCondition(r, 3, 70 + code), code);
    }
    EXPECT_TRUE(MaskBit(r.levelValue[3], 71));
    // Channels 70 and 71 are bits 6 and 7 of the high word. Only the low and high conditions set
    // care bits; the edge conditions are kept elsewhere.
    EXPECT_EQ(Value(r.levelCare[3].high), (uint64_t(1) << 6) | (uint64_t(1) << 7));
    // Channel 72 is absent because code 2 places no condition on it.
    EXPECT_EQ(CollectTrigChannels(r), (std::vector<int32_t>{70, 71, 73, 74, 75}));

    LaTrigRecord high;
    ResetLaTrigRecord(high);
    SetLevelCondition(high, 0, 3, kLevelHigh);
    EXPECT_EQ(CollectTrigChannels(high), std::vector<int32_t>{3});
    LaTrigRecord valueOnly;
    ResetLaTrigRecord(valueOnly);
    // Value bits without care, rise or fall bits do not make a channel part of the trigger.
    valueOnly.levelValue[5] = MaskOf({1, 2, 100});
    EXPECT_TRUE(CollectTrigChannels(valueOnly).empty());
}

TEST(LaTrigFwBlock, ChannelsAbove31StayInTheRecord)
{
    LaTrigRecord r;
    ResetLaTrigRecord(r);
    SetLevelCondition(r, 0, 40, kLevelHigh);
    SetLevelCondition(r, 1, 100, kLevelEither);
    r.startLevels = 1;
    LaTrigFwBlock b;
    // The zeros expected in the level masks must be written by the builder, not found there.
    std::memset(&b, 0xEE, sizeof b);
    BuildLaTrigFwBlock(r, 0, b);
    // The first 156 bytes are the record's own, copied unchanged.
    EXPECT_TRUE(SameBytes(&b, &r, 156));
    // The block's level masks are 32 bits wide, so channels 40 and 100 must drop out and not wrap
    // onto lower bits.
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(Value(b.levelValue[n]), 0u);
        EXPECT_EQ(Value(b.levelCare[n]), 0u);
        EXPECT_EQ(Value(b.levelRise[n]), 0u);
        EXPECT_EQ(Value(b.levelFall[n]), 0u);
    }
    SetLevelCondition(r, 2, 31, kLevelFalling);
    BuildLaTrigFwBlock(r, 0, b);
    // Channel 31 is the highest that fits and takes the top bit.
    EXPECT_EQ(Value(b.levelFall[2]), 0x80000000u);
}

TEST(TimeoutFwBlock, CountsAtTheRoundedRate)
{
    // The count is the time divided by a period in whole nanoseconds. The first case, 300 s at 4
    // ns, needs more than 32 bits.
    const struct { uint64_t timeNs; int64_t rate; uint64_t count; } cases[] = {
        {300000000000ull, 250000000, 75000000000ull},   // P = 4
        {10000, 250000000, 2500},
        {1000000, 0, 10},                 // no rate: the clock's 10000, P = 100000
        {1000, 2000000000, 1000},         // above 1 GHz the period stays 1 ns
        {1000, -5, 1000},
    };
    for (const auto &c : cases) {
        LaTimeoutFwBlock b;
        ASSERT_TRUE(BuildTimeoutFwBlock(b, MaskOf({1}), MaskOf({1, 2}), c.timeNs, c.rate, false, false));
        // All 40 counters get the count, though only two channels are listed.
        for (int k = 0; k < 40; ++k)
            ASSERT_EQ(Count(b, k), c.count) << c.timeNs << " at " << c.rate;
    }
}

TEST(TimeoutFwBlock, ChannelListWithValueAndCareBits)
{
    LaTimeoutFwBlock b;
    std::memset(&b, 0xEE, sizeof b);
    // Channels are listed in ascending order, and the value and care bits follow the place in that
    // list, not the channel number. Channels 5 and 100 stand at places 1 and 2, giving value bits
    // 0x06; with channel 2 at place 0 the care bits are 0x07.
    ASSERT_TRUE(BuildTimeoutFwBlock(b, MaskOf({5, 100}), MaskOf({2, 5, 100}), 4000, 250000000, true, false));
    EXPECT_EQ(b.channels[0], 2);
    EXPECT_EQ(b.channels[1], 5);
    EXPECT_EQ(b.channels[2], 100);
    EXPECT_EQ(b.channels[3], 0);
    EXPECT_EQ(b.flags, 0x03);
    EXPECT_EQ(b.valueBits[0], 0x06);
    EXPECT_EQ(b.careBits[0], 0x07);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(b.reserved0[i], 0);
    EXPECT_EQ(Count(b, 39), 1000u);
}

TEST(TimeoutFwBlock, FortyChannelsFitAndFortyOneFail)
{
    ChannelMask128 forty{0, 0};
    // Every third channel from 0 to 117 fills the list exactly, and places 32-39 fill the fifth
    // care byte.
    for (int c = 0; c < 40; ++c)
        SetMaskBit(forty, c * 3, 1);
    LaTimeoutFwBlock b;
    ASSERT_TRUE(BuildTimeoutFwBlock(b, forty, forty, 1000, 250000000, false, false));
    EXPECT_EQ(b.channels[39], 117);
    EXPECT_EQ(b.careBits[4], 0xFF);

    ChannelMask128 fortyOne = forty;
    // Channel 127 is not a multiple of 3, so it is a new, 41st entry.
    SetMaskBit(fortyOne, 127, 1);
    std::memset(&b, 0xEE, sizeof b);
    EXPECT_FALSE(BuildTimeoutFwBlock(b, fortyOne, fortyOne, 1000, 250000000, false, false));
    // This refusal does alter the block: the first 40 channels are listed, while flags and counts
    // are cleared. A caller must not use the block after a false result.
    EXPECT_EQ(b.channels[39], 117);
    EXPECT_EQ(b.flags, 0);
    EXPECT_EQ(Count(b, 0), 0u);
}

TEST(TimeoutFwBlock, KeepingTheListChangesOnlyCountsAndAnyValue)
{
    LaTimeoutFwBlock b;
    ASSERT_TRUE(BuildTimeoutFwBlock(b, MaskOf({3}), MaskOf({3, 9}), 4000, 250000000, false, false));
    LaTimeoutFwBlock before = b;
    // With the list kept, the empty value and the mask for channel 50 are ignored. Only the time,
    // 8000 / 4 = 2000, and the any-value flag take effect.
    ASSERT_TRUE(BuildTimeoutFwBlock(b, MaskOf({}), MaskOf({50}), 8000, 250000000, true, true));
    EXPECT_TRUE(SameBytes(&b, &before, 48));
    // The flag is bit 1 of byte 48. Together with the two byte comparisons, this covers everything
    // ahead of the counters at byte 64.
    EXPECT_EQ(b.flags, before.flags | 0x02);
    EXPECT_TRUE(SameBytes(b.reserved49, before.reserved49, 64 - 49));
    EXPECT_EQ(Count(b, 17), 2000u);
}

TEST(TimeoutFwBlock, CountAbove48BitsLeavesTheBlock)
{
    LaTimeoutFwBlock b;
    std::memset(&b, 0x42, sizeof b);
    const LaTimeoutFwBlock before = b;
    // 1 ns periods: 2^48 ns is one count too many.
    EXPECT_FALSE(BuildTimeoutFwBlock(b, MaskOf({1}), MaskOf({1}), 1ull << 48, 1000000000, false, false));
    // Unlike too many channels, too large a count is refused before anything is written.
    EXPECT_TRUE(SameBytes(&b, &before, sizeof b));
}

TEST(TimeoutFwBlock, RetimedFromTheStoredTime)
{
    ClauseTrigRecord trig{};
    // Retiming has no time argument; it reads the time stored in the clause record.
    TimeoutSettingOf(trig)->timeNs = 1000000;
    LaTimeoutFwBlock b;
    ASSERT_TRUE(BuildTimeoutFwBlock(b, MaskOf({1}), MaskOf({1}), 1000000, 250000000, false, false));
    const LaTimeoutFwBlock before = b;
    RetimeTimeoutFwBlock(&b, 0, trig);          // clock 10000: P = 100000
    EXPECT_EQ(Count(b, 0), 10u);
    EXPECT_EQ(Count(b, 39), 10u);
    // Only the counters may change; the 64 bytes before them stay.
    EXPECT_TRUE(SameBytes(&b, &before, 64));
    RetimeTimeoutFwBlock(&b, 2000000000, trig); // clock 250 MHz: P = 4
    EXPECT_EQ(Count(b, 5), 250000u);
    TimeoutSettingOf(trig)->timeNs = ~0ull;
    RetimeTimeoutFwBlock(&b, 2000000000, trig);
    // Retiming cannot report a refusal, so a count that is too large is held at the 48-bit
    // maximum.
    EXPECT_EQ(Count(b, 5), 0xFFFFFFFFFFFFull);
    // A null block must be ignored without a crash.
    RetimeTimeoutFwBlock(nullptr, 0, trig);
}

TEST(WidthEncoders, CounterForm)
{
    LaTrigRecord r;
    const ChannelMask128 value = MaskOf({2});
    const ChannelMask128 mask = MaskOf({2, 3, 64});
    // The period is 5000 ps, so 10000 ns gives 2000 samples and 20000 ns gives 4000.
    ASSERT_TRUE(WidthEncodeCounter(r, value, mask, 10000, 20000, 200000000, 1, false));
    EXPECT_EQ(r.timingWord1 & kTimingCountMask, 2000u);
    EXPECT_EQ(r.timingWord1 >> 61, 1u);
    EXPECT_EQ(Value(r.timingWord2), 4000u);
    EXPECT_EQ(Value(r.levelIdMask[0]), 1);
    EXPECT_EQ(Value(r.levelIdMask[1]), 0);
    EXPECT_EQ(Value(r.startLevels), 1);
    // The counter form uses level 0 alone and marks no final level.
    EXPECT_EQ(Value(r.finalLevels), 0);
    EXPECT_EQ(Value(r.reservedOnes[7]), ~0ull);
    EXPECT_TRUE(SameBytes(&r.levelValue[0], &value, 16));
    EXPECT_TRUE(SameBytes(&r.levelCare[0], &mask, 16));
}

TEST(WidthEncoders, RefusalsLeaveTheRecord)
{
    LaTrigRecord r;
    std::memset(&r, 0x6B, sizeof r);
    const LaTrigRecord before = r;
    const ChannelMask128 m = MaskOf({1});
    // The 36-bit limit is about 6.9e10 samples. The last rate is just over 10^12, where the period
    // would be 0 ps.
    const struct { int64_t t1, t2, rate; } counter[] = {
        {-1, 5, 200000000},                  // a negative time is a huge count
        {100000000000, 5, 2000000000},       // 2e11 samples: above 36 bits
        {10, 10, 0}, {10, 10, -200000000}, {10, 10, 1000000000001},
    };
    for (const auto &c : counter)
        EXPECT_FALSE(WidthEncodeCounter(r, m, m, c.t1, c.t2, c.rate, 2, false)) << c.t1 << " " << c.rate;
    // At 250 ps, 5 ns is 20 samples, and level 0 and the closing level are added.
    EXPECT_FALSE(WidthEncodeSequence(r, m, m, 5, 5, 4000000000, 0, false));   // 22 levels
    EXPECT_FALSE(WidthEncodeSequence(r, m, m, 5, 5, 0, 0, false));
    EXPECT_FALSE(WidthEncodeSequence(r, m, m, 5, 5, 2000000000000, 0, false));
    // The huge count is capped at 1000, which still needs far more than 16 levels.
    EXPECT_FALSE(WidthEncodeSequence(r, m, m, -1, 5, 2000000000, 0, false));
    // Checked once after all the refusals, since a single write by one of them would remain
    // visible.
    EXPECT_TRUE(SameBytes(&r, &before, sizeof r));
}

TEST(WidthEncoders, SequenceFormAtTwoGigahertz)
{
    LaTrigRecord r;
    const ChannelMask128 value = MaskOf({7});
    const ChannelMask128 mask = MaskOf({7});
    // At 500 ps, 5 ns is 10 samples: 10 levels, level 0 and the closing level make 12.
    ASSERT_TRUE(EncodeWidthTrigger(r, value, mask, 5, 0, 2000000000, 0, false));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Value(r.levelIdMask[i]), 1 << i);
    for (int i = 12; i < 16; ++i)
        EXPECT_EQ(Value(r.levelIdMask[i]), 0);
    // Bits 0 and 11, the first and the closing level, bound the pulse.
    EXPECT_EQ(Value(r.boundaryLevels), 0x0801);
    EXPECT_EQ(Value(r.finalLevels), 0x0800);
    EXPECT_EQ(Value(r.startLevels), 1);
    EXPECT_EQ(Value(r.timingWord1), 0x8000000000000000ull);
    // Levels 0-10 hold the pattern, level 11 closes it; none beyond.
    for (int i = 0; i <= 11; ++i)
        EXPECT_TRUE(SameBytes(&r.levelCare[i], &mask, 16)) << i;
    EXPECT_EQ(Value(r.levelCare[12].low), 0u);
}

TEST(WidthEncoders, ChoiceOfForm)
{
    const ChannelMask128 m = MaskOf({0});
    LaTrigRecord r;
    ASSERT_TRUE(EncodeWidthTrigger(r, m, m, 6, 0, 2000000000, 0, false));   // 6 ns: counter
    EXPECT_EQ(r.timingWord1 >> 61, 2u);
    EXPECT_EQ(r.timingWord1 & kTimingCountMask, 12u);
    // T2 is passed as 0, but condition 0 compares with T1, so both words hold 12.
    EXPECT_EQ(Value(r.timingWord2), 12u);
    ASSERT_TRUE(EncodeWidthTrigger(r, m, m, 5, 0, 300000000, 0, false));    // exactly 300 MHz
    EXPECT_EQ(r.timingWord1 >> 61, 2u);
    // A zero here tells the counter form from the sequence form, which marks at least level 0.
    EXPECT_EQ(Value(r.boundaryLevels), 0);
    ASSERT_TRUE(EncodeWidthTrigger(r, m, m, 4, 0, 2000000000, 1, false));   // "!=": counter
    EXPECT_EQ(r.timingWord1 >> 61, 3u);
    ASSERT_TRUE(EncodeWidthTrigger(r, m, m, 4, 5, 2000000000, 4, false));   // T1 < w <= T2
    EXPECT_EQ(Value(r.finalLevels), 1 << 11);   // 8 + 2 + 1 + 1 levels
    EXPECT_EQ(Value(r.boundaryLevels), 0x0801);
}

TEST(WidthEncoders, RebuildKeepsThePatternAndReportsARefusal)
{
    ClauseTrigRecord trig{};
    LaTrigRecord *record = LaRecordOf(trig);
    const ChannelMask128 value = MaskOf({4, 90});
    const ChannelMask128 mask = MaskOf({4, 5, 90});
    // Puts the pattern in the record beforehand, because the rebuild is given only times and a
    // condition and must take the pattern from there.
    ASSERT_TRUE(WidthEncodeCounter(*record, value, mask, 4, 4, 200000000, 1, false));
    WidthTrigSetting *setting = WidthSettingOf(trig);
    setting->t1Ns = 4;
    // Condition 2 compares with T1, so this 0 has no effect.
    setting->t2Ns = 0;
    setting->condition = 2;

    LaTrigFwBlock block;
    ASSERT_TRUE(RebuildWidthFwBlock(block, 2000000000, trig));   // sequence form
    EXPECT_EQ(Value(record->timingWord1), 0x8000000000000000ull);
    EXPECT_EQ(Value(record->finalLevels), 1 << 8);                      // N1 = 8, no closing level
    EXPECT_TRUE(SameBytes(&record->levelValue[0], &value, 16));
    // Without a closing level the chain is levels 0-8, and the last one still carries the pattern.
    EXPECT_TRUE(SameBytes(&record->levelCare[8], &mask, 16));
    LaTrigFwBlock expected;
    BuildLaTrigFwBlock(*record, 0, expected);
    EXPECT_TRUE(SameBytes(&block, &expected, sizeof block));

    // Above the 5 ns limit, so the same settings now lead to the counter form.
    setting->t1Ns = 6;
    ASSERT_TRUE(RebuildWidthFwBlock(block, 2000000000, trig));   // counter form
    EXPECT_EQ(Value(record->timingWord1), 12u | uint64_t(1) << 61);
    // The pattern has passed through both forms, as each encoder leaves it in level 0 for the next
    // rebuild.
    EXPECT_TRUE(SameBytes(&record->levelCare[0], &mask, 16));

    // A refused time: the record stays, the block follows it, the refusal is reported.
    const LaTrigRecord before = *record;
    setting->t1Ns = -1;
    EXPECT_FALSE(RebuildWidthFwBlock(block, 2000000000, trig));
    EXPECT_TRUE(SameBytes(record, &before, sizeof before));
    BuildLaTrigFwBlock(before, 0, expected);
    // The block is still rebuilt from the old record, so it stays consistent with it even though
    // the result is false.
    EXPECT_TRUE(SameBytes(&block, &expected, sizeof block));
}
