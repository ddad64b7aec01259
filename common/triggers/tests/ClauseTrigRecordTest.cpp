/*
 * Checks the clause record's byte layout, its box slots and the timer tick derived from the sample
 * rate. The records are filled with a nonzero byte before a reset or clear, so a byte that was
 * skipped shows up. Output arguments are preset to odd values to reveal whether a failed slot read
 * wrote to them.
 */
#include "common/triggers/ClauseTrigRecord.h"
#include "common/triggers/tests/PackedValue.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;

TEST(ClauseTrigRecordReset, WritesSizeAndVersionAndKeepsTheRate)
{
    ClauseTrigRecord r;
    std::memset(&r, 0xA5, sizeof r);
    r.sampleRate = 123456789;
    ResetClauseTrigRecord(r);
    const uint8_t *b = RecordBytes(r);
    // Low byte first, these four bytes read 0x08F0 = 2288 and 0x0065 = 101.
    EXPECT_EQ(b[0], 0xF0);
    EXPECT_EQ(b[1], 0x08);
    EXPECT_EQ(b[2], 0x65);
    EXPECT_EQ(b[3], 0x00);
    EXPECT_EQ(Value(r.sampleRate), 123456789u);
    for (size_t i = 4; i < sizeof r; ++i) {
        // Bytes 32-39 hold the sample rate, which the reset must keep.
        if (i < 32 || i >= 40) {
            ASSERT_EQ(b[i], 0) << i;
        }
    }
}

TEST(ClauseBoxSlots, OneStateDefaultAndReadBack)
{
    ClauseTrigRecord r{};
    SetBoxSlot(r, 0, true, 0, 0x0001);
    for (int n = 1; n < 16; ++n)
        SetBoxSlot(r, n, false, 0, 0);
    // Bit 31 marks a used slot, bits 16-23 hold the state and the low 16 bits the mask. An unused
    // slot is all ones, so bit 31 alone does not prove that a slot is used.
    EXPECT_EQ(Value(r.boxSlots[0]), 0x80000001u);
    for (int n = 1; n < 16; ++n)
        EXPECT_EQ(Value(r.boxSlots[n]), 0xFFFFFFFFu);

    SetBoxSlot(r, 3, true, 9, 0x0F0F);
    int state = -1;
    uint32_t mask = 0;
    ASSERT_TRUE(GetBoxSlot(r, 3, state, mask));
    EXPECT_EQ(state, 9);
    EXPECT_EQ(mask, 0x0F0Fu);

    state = -7;
    EXPECT_FALSE(GetBoxSlot(r, 5, state, mask));   // empty
    EXPECT_EQ(state, -7);
    EXPECT_FALSE(GetBoxSlot(r, 16, state, mask));  // outside the slots
    EXPECT_FALSE(GetBoxSlot(r, -1, state, mask));
}

TEST(ClauseBoxSlots, ZeroSlotsGiveNoBoxesAndStateByte255IsRefused)
{
    ClauseTrigRecord r{};
    ClearBoxSlots(r);
    int state = -1;
    uint32_t mask = 77;
    for (int n = 0; n < 16; ++n)
        EXPECT_FALSE(GetBoxSlot(r, n, state, mask));
    EXPECT_EQ(state, -1);
    EXPECT_EQ(mask, 77u);

    // The used bit is set, but state 255 is refused. Here the outputs are written despite the
    // false result, unlike for an empty slot.
    r.boxSlots[2] = 0x80FF0003u;
    EXPECT_FALSE(GetBoxSlot(r, 2, state, mask));
    EXPECT_EQ(state, 255);
    EXPECT_EQ(mask, 3u);
}

TEST(ClauseRecordBody, ClearKeepsTheHeader)
{
    ClauseTrigRecord r;
    std::memset(&r, 0x5A, sizeof r);
    ClearRecordBody(r);
    const uint8_t *b = RecordBytes(r);
    for (size_t i = 0; i < sizeof r; ++i)
        ASSERT_EQ(b[i], i < 48 ? 0x5A : 0) << i;
}

TEST(TimerTicks, WholeNanosecondsOfTheTriggerClock)
{
    // The tick is truncated: 300 MHz gives 3 ns, not 3.33, so 1000 ns is stored as 333 ticks.
    // Without a usable rate it is 100000 ns, and 2 GHz gives 4 ns.
    const struct { uint64_t rate; uint64_t tick; uint64_t stored1000ns; } cases[] = {
        {100000000, 10, 100},
        {300000000, 3, 333},            // read back as 999 ns
        {0, 100000, 0},
        {1ull << 63, 100000, 0},        // negative as signed: no rate
        {~0ull, 100000, 0},
        {2000000000, 4, 250},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TimerTickNs(c.rate), c.tick) << c.rate;
        EXPECT_EQ(1000 / TimerTickNs(c.rate), c.stored1000ns) << c.rate;
    }
    EXPECT_EQ(333 * TimerTickNs(300000000), 999u);
    EXPECT_DOUBLE_EQ(TimerTickPeriodNs(300000000), 1e9 / 3e8);
}
