// The I2C family's sample period and the firmware form of its trigger records.
#include "common/triggers/I2CFamilyRecord.h"
#include "common/triggers/PackClauseRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace jx::triggers;

TEST(I2CFamilySamplePeriod, WholeNanosecondsUpTo200MHzAndFourAbove)
{
    // Up to 200 MHz the period is 10^9 / rate truncated, so 3 MHz gives 333. Every faster rate
    // gives 4, and a rate of 0 or below counts as 200 MHz.
    const struct { int64_t rate; int64_t period; } cases[] = {
        {200000000, 5}, {100000000, 10}, {1000000000, 4}, {200000001, 4},
        {50000000, 20}, {3000000, 333}, {1, 1000000000}, {0, 5}, {-7, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SamplePeriodNs(c.rate), c.period) << "rate " << c.rate;
}

TEST(I2CFamilyPacking, ProgramThenParameterRecordThenConditions)
{
    ClauseTrigRecord record;
    uint8_t *bytes = RecordBytes(record);
    // The step of 7 repeats only after 256 bytes, so a copy from a slightly wrong offset cannot
    // match.
    for (size_t i = 0; i < sizeof record; ++i)
        bytes[i] = uint8_t(i * 7 + 3);
    // The buffer is larger than the room passed, so a write past byte 258 is caught inside the
    // vector.
    std::vector<uint8_t> out(300, 0xEE);
    ASSERT_EQ(PackI2CFamilyRecord(&record, out.data(), 259), 259);

    uint8_t program[89];
    PackClauseRecord(&record.program, program);
    EXPECT_EQ(std::memcmp(out.data(), program, 89), 0);
    // Record bytes 337-506 follow the program: 89 + 170 = 259.
    for (int i = 0; i < 170; ++i)
        ASSERT_EQ(out[size_t(89 + i)], bytes[337 + i]) << "record byte " << 337 + i;
    EXPECT_EQ(out[259], 0xEE) << "nothing past the 259 bytes";
}

TEST(I2CFamilyPacking, TooLittleRoomWritesNothing)
{
    ClauseTrigRecord record{};
    std::vector<uint8_t> out(259, 0xEE);
    // One byte short is refused outright, not truncated.
    EXPECT_EQ(PackI2CFamilyRecord(&record, out.data(), 258), 0);
    EXPECT_EQ(PackI2CFamilyRecord(nullptr, out.data(), 259), 0);
    EXPECT_EQ(PackI2CFamilyRecord(&record, nullptr, 259), 0);
    for (uint8_t b : out)
        ASSERT_EQ(b, 0xEE);
}
