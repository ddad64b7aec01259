// The multi-level trigger's stored sequence block and the step encoding, byte by byte against
// images written out from the layout's offsets.
#include "common/triggers/MultiTrigSeqBlock.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;

namespace {

std::vector<uint8_t> BytesOf(const void *p, size_t n)
{
    const auto *b = static_cast<const uint8_t *>(p);
    return std::vector<uint8_t>(b, b + n);
}

TEST(MultiTrigSeqBlock, TheBlockKeepsStepsClockAndTheTabsOfEverySlot)
{
    MultiTrigSeqBlock block;
    // The 0xEE fill exposes bytes the encoder fails to clear: the unused steps and the tail are
    // expected as zeros.
    std::memset(&block, 0xEE, sizeof block);
    // The tabs are set before the call and expected unchanged at offsets 35 to 50, so encoding has
    // to keep what the block already holds there.
    for (int s = 0; s < 16; ++s)
        block.editorTabs[s] = uint8_t(s & 1);
    EncodeMultiTrigSeqBlock({{kSeqIf, 9}, {kSeqThen, 2}, {kSeqIf, 15}, {kSeqNext, 0}}, kSeqCustomFalling, 77, block);

    std::vector<uint8_t> expected(128, 0);
    expected[0] = 1;
    const uint8_t kinds[] = {1, 3, 1, 2}, slotIds[] = {9, 2, 15, 0};
    std::memcpy(&expected[1], kinds, 4);
    std::memcpy(&expected[17], slotIds, 4);
    expected[33] = 2;
    expected[34] = 77;
    for (int s = 0; s < 16; ++s)
        expected[35 + size_t(s)] = uint8_t(s & 1);   // per slot, whatever the step count
    EXPECT_EQ(BytesOf(&block, sizeof block), expected);
}

TEST(MultiTrigSeqBlock, StepsSetTheSlotAndBranchMasks)
{
    LaTrigRecord record;
    std::memset(&record, 0x77, sizeof record);
    // An If step opens a branch, so steps 0 to 2 form the first and steps 3 and 4 the second; the
    // masks at 146 and 150 follow from that split.
    EncodeMultiTrigSteps({{kSeqIf, 3}, {kSeqNext, 0}, {kSeqThen, 7}, {kSeqIf, 1}, {kSeqThen, 2}}, record);
    std::vector<uint8_t> expected(1180, 0);
    expected[32 + 7] = 0x80;                       // mode 4 in bits 61-63
    std::memset(&expected[80], 0xFF, 64);
    // Each step stores its slot as a one-bit mask, low byte first: slot 3 gives 0x0008, so byte 48
    // is 8 and byte 49 is 0.
    const uint16_t slotIds[] = {1 << 3, 1 << 0, 1 << 7, 1 << 1, 1 << 2};
    for (int j = 0; j < 5; ++j) {
        expected[48 + 2 * size_t(j)] = uint8_t(slotIds[j]);
        expected[49 + 2 * size_t(j)] = uint8_t(slotIds[j] >> 8);
    }
    expected[146] = 0x09;   // steps 0 and 3 start branches
    expected[148] = 0x0A;   // steps 2 and 4 are Then steps: bits 1 and 3
    expected[150] = 0x14;   // steps 2 and 4 end branches
    EXPECT_EQ(BytesOf(&record, sizeof record), expected);

    // The record still holds the masks of five steps, so an empty list has to clear them.
    EncodeMultiTrigSteps({}, record);
    EXPECT_EQ(uint16_t(record.finalLevels), 0);
    EXPECT_EQ(uint16_t(record.startLevels), 0);
}

TEST(MultiTrigSeqBlock, TheClockChoiceGivesTheQualifierAndTheChannelByte)
{
    // Choices 1, 2 and 3 set the rising flag, the falling flag or both, and put bit 7 above the
    // channel's low seven bits: 200 gives 0x80 | 72 = 0xC8. For 0, 4 and -1 both flags stay 0xFF
    // and the channel byte is 0.
    const struct
    {
        int seqBy;
        int channel;
        uint8_t rising, falling, channelByte;
    } cases[] = {{0, 5, 0xFF, 0xFF, 0}, {1, 5, 1, 0, 0x85}, {2, 127, 0, 1, 0xFF}, {3, 0, 1, 1, 0x80},
                 {4, 5, 0xFF, 0xFF, 0}, {-1, 5, 0xFF, 0xFF, 0}, {1, 200, 1, 0, 0x80 | (200 & 0x7F)}};
    for (const auto &c : cases) {
        ClockQualifier q;
        std::memset(&q, 0x33, sizeof q);
        uint8_t channelByte = 0x33;
        FillClockQualifier(c.seqBy, c.channel, q, channelByte);
        std::vector<uint8_t> expected(36, 0xFF);
        expected[0] = c.rising;
        expected[1] = c.falling;
        expected[2] = expected[3] = 0;
        EXPECT_EQ(BytesOf(&q, sizeof q), expected) << c.seqBy;
        EXPECT_EQ(channelByte, c.channelByte) << c.seqBy;
    }
}

TEST(MultiTrigSeqBlock, AStoredBlockIsReadAsASoundSequence)
{
    // Steps with a kind outside 1 to 3, a slot above 15 or a slot already taken are dropped; the
    // first user of a slot stays, so slots 5, 5, 6, 5 leave 5 and 6. A gap does not end the
    // reading.
    const struct
    {
        const char *name;
        std::vector<uint8_t> kinds, slotIds;
        std::vector<std::pair<int, int>> steps;
    } cases[] = {
        {"as stored", {1, 2, 3, 1}, {0, 4, 2, 9}, {{1, 0}, {2, 4}, {3, 2}, {1, 9}}},
        {"leading Next opens a branch", {2, 3}, {6, 7}, {{1, 6}, {3, 7}}},
        {"leading Then opens a branch", {3, 1}, {6, 7}, {{1, 6}, {1, 7}}},
        {"slot above 15", {1, 1, 2}, {16, 3, 255}, {{1, 3}}},
        {"duplicate slot", {1, 2, 1, 2}, {5, 5, 6, 5}, {{1, 5}, {1, 6}}},
        {"other kinds and gaps", {0, 4, 1, 0, 6, 2}, {0, 1, 2, 3, 4, 5}, {{1, 2}, {2, 5}}},
        {"empty", {}, {}, {}},
    };
    for (const auto &c : cases) {
        MultiTrigSeqBlock block;
        std::memset(&block, 0, sizeof block);
        block.valid = 1;
        // Lists shorter than the step arrays leave kind 0 from the memset behind them, which the
        // reader skips.
        std::copy(c.kinds.begin(), c.kinds.end(), block.stepKinds);
        std::copy(c.slotIds.begin(), c.slotIds.end(), block.stepSlotIds);
        std::vector<std::pair<int, int>> got;
        for (const MultiTrigStep &s : StoredMultiTrigSteps(block))
            got.emplace_back(s.kind, s.slot);
        EXPECT_EQ(got, c.steps) << c.name;
    }
}

} // namespace
