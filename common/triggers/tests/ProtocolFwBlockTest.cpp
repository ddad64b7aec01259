/*
 * Builds firmware blocks for the protocol triggers and checks their length, channel bytes,
 * program, parameters and conditions by offset. In the blocks examined here the channel bytes
 * start at 8 and the clause program at 48, or at 64 when a 16-byte prefix comes first; parameters
 * and then conditions follow the program. Most tests go through one helper that copies the block
 * into a vector, so that offsets can be indexed directly.
 */
#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "common/triggers/TrigType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace jx::triggers;

namespace {

// When no block is built, bytes stays empty while length still holds the returned value, so the
// two can be checked separately.
struct Built
{
    int length = 0;
    std::vector<uint8_t> bytes;
};

Built Build(int32_t type, std::vector<uint8_t> channels, const void *params, const void *conditions,
            int count, bool lowBank, const void *prefix = nullptr)
{
    std::unique_ptr<uint8_t[]> block;
    Built b;
    b.length = BuildProtocolFwBlock(block, type, channels.data(), int(channels.size()), params, conditions,
                                    count, lowBank, prefix);
    if (block)
        b.bytes.assign(block.get(), block.get() + b.length);
    return b;
}

} // namespace

TEST(ProtocolFwBlock, LengthPerType)
{
    const struct { int32_t type; int length; } cases[] = {
        {kTrigI2c, 307}, {kTrigSmbus, 307}, {kTrigPmbus, 307}, {kTrigI3c, 307},
        {kTrigEspi, 584}, {kTrigSvid, 216}, {kTrigSpmi, 464}, {kTrigRffe, 348},
        {kTrigDuz3, 216}, {kTrigMii, 528}, {kTrig10BaseT1s, 564}, {kTrigMctpOverI3c, 504},
        {kTrigLtpi, 592},
    };
    for (const auto &c : cases) {
        // Null parameters and a count of 0 still give the full length: the size depends on the
        // type's layout and not on how much is filled in.
        const Built b = Build(c.type, {1, 2}, nullptr, nullptr, 0, false);
        EXPECT_EQ(b.length, c.length) << c.type;
        EXPECT_EQ(int(b.bytes.size()), c.length) << c.type;
        ASSERT_NE(FindProtocolFwLayout(c.type), nullptr);
        EXPECT_EQ(FindProtocolFwLayout(c.type)->BlockLength(), c.length);
    }
}

TEST(ProtocolFwBlock, TypeWithoutLayoutGivesNoBlock)
{
    // Negative and out-of-range types have to be turned away just like known types that have no
    // layout: the result is 0 and the pointer stays null.
    for (int32_t type : std::initializer_list<int32_t>{-1, 0, kTrigCan, kTrigUart, kTrigMctpOverSmbus, kTrigTypeCount, 1000}) {
        std::unique_ptr<uint8_t[]> block;
        const uint8_t ch[2] = {1, 2};
        EXPECT_EQ(BuildProtocolFwBlock(block, type, ch, 2, nullptr, nullptr, 1, false, nullptr), 0) << type;
        EXPECT_EQ(block, nullptr);
    }
}

TEST(ProtocolFwBlock, ChannelRemapping)
{
    // Without remapping the channel passes unchanged. With it, four channels have no target and
    // give 255, and those above them move down by 4. In the low bank the gap is 0 to 3, so 4
    // becomes 0; otherwise it is 32 to 35, so 31 stays 31 and 36 becomes 32.
    const struct { int channel; bool remap; bool lowBank; int result; } cases[] = {
        {5, false, false, 5}, {5, false, true, 5}, {200, false, true, 200},
        {0, true, true, 255}, {3, true, true, 255}, {4, true, true, 0}, {5, true, true, 1}, {6, true, true, 2},
        {40, true, true, 36},
        {0, true, false, 0}, {31, true, false, 31}, {32, true, false, 255}, {33, true, false, 255},
        {35, true, false, 255}, {36, true, false, 32}, {40, true, false, 36},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RemapTrigChannel(c.channel, c.remap, c.lowBank), c.result)
            << c.channel << " remap " << c.remap << " low " << c.lowBank;

    EXPECT_EQ(Build(kTrigI2c, {5, 6}, nullptr, nullptr, 0, true).bytes[8], 1);
    EXPECT_EQ(Build(kTrigI2c, {5, 6}, nullptr, nullptr, 0, true).bytes[9], 2);
    EXPECT_EQ(Build(kTrigI2c, {5, 6}, nullptr, nullptr, 0, false).bytes[8], 5);
    EXPECT_EQ(Build(kTrigI2c, {5, 6}, nullptr, nullptr, 0, false).bytes[9], 6);
    EXPECT_EQ(Build(kTrigI2c, {33, 40}, nullptr, nullptr, 0, false).bytes[8], 255);
    EXPECT_EQ(Build(kTrigI2c, {33, 40}, nullptr, nullptr, 0, false).bytes[9], 36);
    // A list shorter than the layout's channel count is filled up with 255, the same value an
    // unmappable channel gets, and not with 0, which is a real channel.
    const Built shortList = Build(kTrigI2c, {5}, nullptr, nullptr, 0, false);
    EXPECT_EQ(shortList.bytes[8], 5);
    EXPECT_EQ(shortList.bytes[9], 255);
    const Built mii = Build(kTrigMii, {7}, nullptr, nullptr, 0, false);
    for (int i = 9; i < 48; ++i)
        EXPECT_EQ(mii.bytes[size_t(i)], 255) << i;
}

TEST(ProtocolFwBlock, ProgramParametersAndConditionsInPlace)
{
    uint8_t params[26];
    for (int i = 0; i < 26; ++i)
        params[i] = uint8_t(0xA0 + i);
    // Room for eight entries of 18 bytes. The values run from 1 to 144, so no entry byte is 0 and
    // a copied byte differs from an unused one.
    std::vector<uint8_t> conditions(8 * 18);
    for (size_t i = 0; i < conditions.size(); ++i)
        conditions[i] = uint8_t(i + 1);

    // Three conditions give the event mask (1 << 3) - 1 = 0x07 and fill 54 bytes from offset 163;
    // the rest up to 307 has to stay zero.
    const Built b = Build(kTrigI2c, {5, 6}, params, conditions.data(), 3, false);
    // The program: state 0 fires on events 0-2 (OR), links to itself, start state 0.
    ClauseProgram program{};
    program.start = 1;
    program.states[0].a.mask = 0x07;
    program.states[0].a.control = ctl::kTrigger;
    program.states[0].link = 1;
    uint8_t packed[89];
    PackClauseRecord(&program, packed);
    EXPECT_EQ(std::memcmp(b.bytes.data() + 48, packed, 89), 0);
    EXPECT_EQ(b.bytes[48 + 3], 0x07);
    EXPECT_EQ(std::memcmp(b.bytes.data() + 48 + 89, params, 26), 0);
    EXPECT_EQ(std::memcmp(b.bytes.data() + 48 + 89 + 26, conditions.data(), 3 * 18), 0);
    for (size_t i = 48 + 89 + 26 + 3 * 18; i < b.bytes.size(); ++i)
        EXPECT_EQ(b.bytes[i], 0) << i;
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(b.bytes[i], 0) << i;
    for (size_t i = 10; i < 48; ++i)
        EXPECT_EQ(b.bytes[i], 0) << i;
}

TEST(ProtocolFwBlock, NoConditionsPackAZeroProgram)
{
    // The 0x77 entries are present but the count is 0, so none of them may reach the block.
    std::vector<uint8_t> conditions(8 * 18, 0x77);
    const Built b = Build(kTrigI2c, {5, 6}, nullptr, conditions.data(), 0, false);
    EXPECT_EQ(b.length, 307);
    for (size_t i = 48; i < b.bytes.size(); ++i)
        EXPECT_EQ(b.bytes[i], 0) << i;
}

TEST(ProtocolFwBlock, CountIsClampedToTheRoom)
{
    // More entries than the block holds: only the room is copied, the mask covers events 0-7.
    std::vector<uint8_t> conditions(20 * 36, 0x5C);
    std::vector<uint8_t> prefix(16);
    for (size_t i = 0; i < prefix.size(); ++i)
        prefix[i] = uint8_t(0xF0 + i);
    // The 12 entries that fit take 432 bytes from offset 156 to 587, which leaves four spare bytes
    // before 592. The mask byte is already full with eight events.
    const Built ltpi = Build(kTrigLtpi, {8, 9, 10, 11}, nullptr, conditions.data(), 20, false, prefix.data());
    EXPECT_EQ(ltpi.length, 592);
    EXPECT_EQ(std::memcmp(ltpi.bytes.data() + 48, prefix.data(), 16), 0);
    EXPECT_EQ(ltpi.bytes[48 + 16 + 3], 0xFF);
    const size_t conditionsAt = 48 + 16 + 89 + 3;
    for (size_t i = conditionsAt; i < conditionsAt + 12 * 36; ++i)
        ASSERT_EQ(ltpi.bytes[i], 0x5C) << i;
    for (size_t i = conditionsAt + 12 * 36; i < 592; ++i)
        EXPECT_EQ(ltpi.bytes[i], 0) << "spare byte " << i;

    // Nine entries are asked for and eight fit: 163 + 8 * 18 = 307, exactly the block length.
    const Built i2c = Build(kTrigI2c, {1, 2}, nullptr, conditions.data(), 9, false);
    EXPECT_EQ(i2c.length, 307);
    EXPECT_EQ(i2c.bytes[48 + 3], 0xFF);
    EXPECT_EQ(i2c.bytes[306], 0x5C);   // the eighth entry ends the block

    // A negative count acts like 0: nothing is copied and the program stays zero.
    const Built negative = Build(kTrigI2c, {1, 2}, nullptr, conditions.data(), -4, false);
    for (size_t i = 48; i < negative.bytes.size(); ++i)
        EXPECT_EQ(negative.bytes[i], 0) << i;
}
