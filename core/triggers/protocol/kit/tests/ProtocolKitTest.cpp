// The kit under test: bit fields written into a record keep their neighbours; the timing guard
// never converts an infinity; the generic block equals the bus families' packers byte for byte
// and cuts copies at its end; compare conditions read as the choices mean them.
#include "common/triggers/I2CFamilyRecord.h"
#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/UartFamilyRecord.h"
#include "core/triggers/protocol/kit/FamilyBlocks.h"
#include "core/triggers/protocol/kit/OneStateProgram.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/kit/TimingRound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace jx::triggers;
using namespace jx::triggers::kit;

namespace {

// Fills the whole record with pseudo-random bytes, so that a write outside its own bits is likely
// to show. The same seed gives the same record, which makes a failure repeatable.
ClauseTrigRecord NoiseRecord(unsigned seed)
{
    ClauseTrigRecord record;
    std::mt19937 random(seed);
    uint8_t *bytes = RecordBytes(record);
    for (size_t i = 0; i < sizeof record; ++i)
        bytes[i] = uint8_t(random());
    return record;
}

} // namespace

TEST(ProtocolKit, BitFieldWritesKeepTheOtherBits)
{
    ClauseTrigRecord record = NoiseRecord(1);
    // The untouched copy is the reference for every byte the writes should leave alone.
    const ClauseTrigRecord before = record;
    RecordView view(record);
    const uint8_t b = view.U8(345);
    view.SetBits(345, 0, 4, 0x1F);      // wider than the field: only bits 0-3 change
    EXPECT_EQ(view.U8(345), uint8_t((b & 0xF0) | 0x0F));
    // Set and then cleared, bit 6 ends as 0 whatever the noise held, so the comparison masks it
    // out on both sides.
    view.SetBit(344, 6, true);
    view.SetBit(344, 6, false);
    EXPECT_EQ(view.U8(344) & ~0x40, RecordBytes(before)[344] & ~0x40);
    const uint16_t w = view.U16(351 + 1);
    // Twelve bits from byte 352 span that byte and the low half of 353: 39 is 0x027, so 352
    // becomes 0x27 and the high half of 353 survives.
    view.SetBits16(351 + 1, 0, 12, 39);
    EXPECT_EQ(view.U16(352), uint16_t((w & 0xF000) | 39));
    EXPECT_EQ(view.Bits16(352, 0, 12), 39);
    for (size_t i = 0; i < sizeof record; ++i) {
        if (i < 344 || i > 353) {
            ASSERT_EQ(RecordBytes(record)[i], RecordBytes(before)[i]) << i;
        }
    }
}

TEST(ProtocolKit, RoundedQuotientIsGuarded)
{
    // The quotient 20833.33 rounds down. Halving before the division gives 10416.67 and so 10417,
    // which halving the rounded count would miss.
    EXPECT_EQ(RoundedQuotient(200000000.0, 9600.0), 20833u);
    EXPECT_EQ(RoundedQuotient(200000000.0 * 0.5, 9600.0), 10417u);
    EXPECT_EQ(RoundedQuotient(2e8, 110.0), 1818182u);
    EXPECT_EQ(RoundedQuotient(2e8, 0.0), 0u);
    // 0 / 0 would be NaN; the divisor test catches it before any division.
    EXPECT_EQ(RoundedQuotient(0.0, 0.0), 0u);
    EXPECT_EQ(RoundedSamples(std::numeric_limits<double>::infinity()), 0u);
    EXPECT_EQ(RoundedSamples(std::nan("")), 0u);
    // Adding 0.5 still leaves -2.5, which is below zero and gives 0.
    EXPECT_EQ(RoundedSamples(-3.0), 0u);
    // Finite, but far past 2^64 (about 1.8e19), so the upper bound has to catch it.
    EXPECT_EQ(RoundedSamples(1e30), 0u);
    EXPECT_EQ(RoundedSamples(2.4999), 2u);
}

TEST(ProtocolKit, GenericBlockEqualsTheBusFamilyPackers)
{
    for (unsigned seed : {2u, 3u, 4u}) {
        ClauseTrigRecord record = NoiseRecord(seed);
        RecordView view(record);
        // Noise would make arbitrary channel numbers, so both channels get small known values that
        // can be followed into bytes 8 and 9 of the block.
        view.SetI32(329, 5);
        view.SetI32(333, 40);
        {
            const auto block = BuildFwBlock(I2CFamilyDescriptor(), record, false);
            uint8_t packed[259];
            ASSERT_EQ(PackI2CFamilyRecord(&record, packed, 259), 259);
            // The family's packed record starts at byte 48; ahead of it the channels sit in bytes
            // 8 and 9, and the bytes sampled below must be zero.
            EXPECT_EQ(std::memcmp(block.get() + 48, packed, 259), 0);
            EXPECT_EQ(block[8], 5);
            EXPECT_EQ(block[9], 40);
            for (int i : {0, 7, 10, 47})
                EXPECT_EQ(block[i], 0) << i;
            EXPECT_EQ(TrigChannelList(I2CFamilyDescriptor(), record), (QList<int>{5, 40}));
        }
        {
            const auto block = BuildFwBlock(UartFamilyDescriptor(), record, true);
            uint8_t packed[368];
            // One byte too few has to be refused with 0 before the exact size is accepted.
            EXPECT_EQ(PackUartFamilyRecord(&record, packed, 367), 0);
            ASSERT_EQ(PackUartFamilyRecord(&record, packed, 368), 368);
            EXPECT_EQ(std::memcmp(block.get() + 48, packed, 368), 0);
            // Remapped with the first bank: 5 moves down by 4, 40 to 36.
            EXPECT_EQ(block[8], 1);
            EXPECT_EQ(block[9], 36);
            // The block adds up from 48 leading bytes, 89 bytes of packed program and the family's
            // copied ranges.
            EXPECT_EQ(48 + 89 + CopiedLength(UartFamilyDescriptor()), kUartFamilyBlockSize);
        }
    }
    // A copy running past the block is cut at its end, not written beyond it.
    FamilyDescriptor tight{140, {329}, {0}, {{337, 26}}};
    ClauseTrigRecord record = NoiseRecord(5);
    const auto block = BuildFwBlock(tight, record, false);
    // Copies start at 48 + 89 = 137, so a block of 140 bytes has room for only 3 of the 26
    // requested.
    EXPECT_EQ(std::memcmp(block.get() + 137, RecordBytes(record) + 337, 3), 0);
}

// For the equality choices the second result is a mask: "1Xh" gives value 0x10 and mask 0xF0. For
// the range choices it is the second bound, where an X digit reads as 0, so "2Xh" gives 0x20.
TEST(ProtocolKit, CompareValuesFollowTheChoices)
{
    const struct
    {
        int code;
        const char *t1, *t2;
        uint32_t first, second;
        bool negate;
    } cases[] = {
        {kCompareEqual, "1Xh", "", 0x10, 0xF0, false},
        {kCompareNotEqual, "41h", nullptr, 0x41, 0xFF, true},
        {kCompareAtLeast, "", "", 0, 0, false},
        {kCompareAtMost, "10b", "", 2, 0xFF, true},
        {kCompareInRange, "10h", "20h", 0x10, 0x20, false},
        {kCompareNotInRange, "10h", "2Xh", 0x10, 0x20, true},
        {kCompareEqual, "12b", "", 0, 0, false},  // a bad binary digit: all don't care
    };
    for (const auto &c : cases) {
        // The starting values differ from every expected result, so an output left unwritten shows
        // up; negate alone starts at a value some cases expect.
        uint32_t first = 99, second = 99;
        bool negate = false, spare = true;
        ParseCompareValues(c.code, 8, c.t1, c.t2, first, second, negate, spare);
        EXPECT_EQ(first, c.first) << c.code << " " << (c.t1 ? c.t1 : "null");
        EXPECT_EQ(second, c.second) << c.code << " " << (c.t1 ? c.t1 : "null");
        EXPECT_EQ(negate, c.negate) << c.code;
        EXPECT_FALSE(spare);
    }
    // Four bits share one digit and a remainder takes another, so 9 bits need three digits, just
    // as 12 do.
    EXPECT_EQ(DontCareText(8), "XXh");
    EXPECT_EQ(DontCareText(12), "XXXh");
    EXPECT_EQ(DontCareText(9), "XXXh");
    EXPECT_EQ(DontCareText(16), "XXXXh");
}

TEST(ProtocolKit, OneStateProgramTouchesOnlyItsBits)
{
    ClauseTrigRecord record = NoiseRecord(9);
    const ClauseTrigRecord before = record;
    WriteOneStateProgram(record);
    const uint8_t *a = RecordBytes(before);
    const uint8_t *b = RecordBytes(record);
    EXPECT_EQ(b[243], uint8_t((a[243] & 0xF0) | 1));
    EXPECT_EQ(b[244], 1);
    uint16_t w0, w1;
    // The word lies at an odd offset, so it is copied out instead of read through a cast pointer.
    std::memcpy(&w0, a + 245, 2);
    std::memcpy(&w1, b + 245, 2);
    // Bits 4 to 7 are cleared and bit 9 is set; the other bits of the word keep their noise.
    EXPECT_EQ(w1, uint16_t((w0 & ~0x00F0) | 0x0200));
    EXPECT_EQ(b[250], uint8_t((a[250] & 0xF0) | 1));
    uint32_t slot;
    std::memcpy(&slot, b + 48, 4);
    // Only the highest and the lowest bit of the 32-bit slot are set, so the noise in between must
    // be gone.
    EXPECT_EQ(slot, 0x80000001u);
    // The packed program starts in state 0 and holds object 0 there.
    uint8_t packed[89];
    PackClauseRecord(&record.program, packed);
    EXPECT_EQ(packed[3], 1);
    for (size_t i = 0; i < sizeof record; ++i) {
        // These are the bytes checked above, with 245 and 246 forming the word; the rest must
        // match the copy.
        if (i == 243 || i == 244 || i == 245 || i == 246 || i == 250 || (i >= 48 && i < 52))
            continue;
        ASSERT_EQ(a[i], b[i]) << i;
    }
}
