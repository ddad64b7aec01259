// The I2C clause structure's protocol bytes: simple events, timing limits at several sample
// rates, the clock-stretching word, and the record read back into a second structure.
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"
#include "core/triggers/protocol/i2c/tests/I2CTestRecords.h"

#include <gtest/gtest.h>

#include <functional>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;
using namespace i2ctest;

namespace i2crecordtest {

// Stores a structure's settings over a record of the rate and returns the stored record.
ClauseTrigRecord Stored(uint64_t rate, const std::function<void(I2C_ClauseStruct &)> &set)
{
    // The structure is built from r but works on its own copy, m_Record, so the stored bytes are
    // returned from there and not from r.
    ClauseTrigRecord r = ZeroRecord(rate);
    I2C_ClauseStruct family(&r, false);
    set(family);
    family.SetVersion(kClauseLayoutVersionEncoded);
    // True writes the settings into m_Record; the same call with false reads them back out of it.
    family.EncodeProtocol(true);
    return family.m_Record;
}

} // namespace i2crecordtest

using namespace i2crecordtest;

// The word holds the timeout's count of sample periods from bit 8 up and the flags in its low
// byte: 0x50 for the timeout check, 0x88 for violation, 0xA0 for stretching. The flags combine by
// OR, so the three together give 0xF8. With the timeout check, 1000 ns is 1000 / 5 = 200 periods
// at 200 MHz and 1000 / 10 = 100 at 100 MHz; without it the count in a zeroed record stays 0.
TEST(I2CClauseRecord, ClockStretchingWordCases)
{
    const struct
    {
        const char *name;
        bool stretch, timeout, violation;
        uint32_t ns;
        uint64_t rate;
        // 1003 ns would be 200.6 periods and is stored as 200. At 400 MHz, 67108860 ns would be
        // 26843544 periods, more than the 24 bits above the flags can hold; the expected count is
        // 16777215, the largest that fits.
        uint32_t word;
    } cases[] = {
        {"timeout 1000 ns at 200 MHz", false, true, false, 1000, 200000000, 200u << 8 | 0x50},
        {"violation alone", false, false, true, 1000, 200000000, 0x88},
        {"stretching alone", true, false, false, 1000, 200000000, 0xA0},
        {"all three at 100 MHz", true, true, true, 1000, 100000000, 100u << 8 | 0xF8},
        {"a timeout that is no whole number of periods rounds down", false, true, false, 1003, 200000000,
         200u << 8 | 0x50},
        {"the longest timeout above 200 MHz", false, true, false, 67108860, 400000000, 16777215u << 8 | 0x50},
        {"nothing", false, false, false, 1000, 200000000, 0},
    };
    for (const auto &c : cases) {
        const ClauseTrigRecord r = Stored(c.rate, [&](I2C_ClauseStruct &s) {
            // The settings take the nanoseconds between the timeout and violation flags, so the
            // order differs from the case table.
            s.m_ClockStretch = {c.stretch, c.timeout, c.ns, c.violation};
        });
        EXPECT_EQ(At<uint32_t>(r, kClkStretchWordOffset), c.word) << c.name;
        // The nanoseconds have a field of their own, stored with or without the timeout check.
        // That is why a reload gives back 1003, although 200 periods of 5 ns alone would give
        // 1000.
        EXPECT_EQ(At<uint32_t>(r, kTimeoutOffset), c.ns) << c.name;
        I2C_ClauseStruct loaded(&r, false);
        loaded.EncodeProtocol(false);
        EXPECT_EQ(loaded.m_ClockStretch.clockStretchCheck, c.stretch) << c.name;
        EXPECT_EQ(loaded.m_ClockStretch.timeoutCheck, c.timeout) << c.name;
        EXPECT_EQ(loaded.m_ClockStretch.violationCheck, c.violation) << c.name;
        EXPECT_EQ(loaded.m_ClockStretch.timeoutNs, c.ns) << c.name;
        EXPECT_EQ(loaded.m_u32TimeoutLoaded, c.ns) << c.name;
    }
}

TEST(I2CClauseRecord, WordKeepsItsLowBitsAndItsCountWithoutATimeoutCheck)
{
    // 0x12345607 is a count of 0x123456, no flags, and the low bits 7. Storing stretching alone
    // adds 0xA0 and keeps the rest, giving 0x123456A7; the 500 ns do not reach the count because
    // the timeout check is off.
    ClauseTrigRecord r = ZeroRecord(200000000);
    Put<uint32_t>(r, kClkStretchWordOffset, 0x12345607);
    I2C_ClauseStruct family(&r, false);
    family.m_ClockStretch = {true, false, 500, false};
    family.EncodeProtocol(true);
    EXPECT_EQ(At<uint32_t>(family.m_Record, kClkStretchWordOffset), 0x123456A7u);
}

// The structure holds limits in 5 ns units and the record in sample periods, so up to 200 MHz
// storing divides by the whole factor 200 MHz / rate and loading multiplies by it. At 30 MHz that
// is 500 / 6 = 83 and back 83 * 6 = 498, so a round trip can lose a little.
TEST(I2CClauseRecord, TimingLimitsInSamplePeriods)
{
    const struct
    {
        uint64_t rate;
        uint16_t stored;  // tBUF = 500 (2500 ns) in the record
        uint16_t reread;  // and back in 5-ns units
        uint64_t rateAfter;
    } cases[] = {
        {100000000, 250, 500, 100000000},
        {200000000, 500, 500, 200000000},
        {0, 500, 500, 200000000},          // no rate: 200 MHz, written back
        {50000000, 125, 500, 50000000},
        {30000000, 83, 498, 30000000},     // factor 6 (6.67 truncated)
        {400000000, 0x7777, 0, 400000000}, // above 200 MHz nothing is converted
    };
    for (const auto &c : cases) {
        ClauseTrigRecord r = ZeroRecord(c.rate);
        // A marker in slot 5 (record byte 357) tells a skipped write from a stored zero: at 400
        // MHz it must survive.
        Put<uint16_t>(r, kLimitsOffset + 2 * 5, 0x7777);
        I2C_ClauseStruct family(&r, false);
        family.m_TimingLimits.enable = true;
        family.m_TimingLimits.limits[5] = 500;
        family.EncodeProtocol(true);
        EXPECT_EQ(At<uint16_t>(family.m_Record, 357), c.stored) << c.rate;
        EXPECT_EQ(family.m_Record.sampleRate, c.rateAfter) << c.rate;
        // The enable bit is stored at 400 MHz too, where loading then gives a limit of 0 and not
        // the 0x7777 left in the record.
        EXPECT_EQ(RecordBytes(family.m_Record)[kViolationOffset], kViolationBit) << c.rate;
        I2C_ClauseStruct loaded(&family.m_Record, false);
        loaded.EncodeProtocol(false);
        EXPECT_EQ(loaded.m_TimingLimits.limits[5], c.reread) << c.rate;
        EXPECT_TRUE(loaded.m_TimingLimits.enable);
    }
}

TEST(I2CClauseRecord, SimpleEventsPortAndMarkers)
{
    // Event i has bit 6 - i of the simple byte, so Start (1) is 0x20 and ACK (4) is 0x04. Clearing
    // the six event bits of 0xC1 leaves 0x81, and 0x81 | 0x24 = 0xA5.
    ClauseTrigRecord r = ZeroRecord(200000000);
    RecordBytes(r)[kSimpleOffset] = 0xC1;    // bits 0 and 7 stay, bit 6 goes
    RecordBytes(r)[kViolationOffset] = 0xDF; // bits 0-4 stay, 6 and 7 go
    I2C_ClauseStruct family(&r, false);
    family.m_fSimple[1] = true; // Start
    family.m_fSimple[4] = true; // ACK
    family.m_fPortMapping = true;
    family.m_fClkStretchEnable = true;
    family.SetVersion(kClauseLayoutVersionEncoded);
    family.EncodeProtocol(true);
    const uint8_t *b = RecordBytes(family.m_Record);
    EXPECT_EQ(b[kSimpleOffset], 0xA5);
    EXPECT_EQ(b[kViolationOffset], 0x1F);
    EXPECT_EQ(b[kPortMappingOffset], 1);
    EXPECT_EQ(b[kClkStretchEnableOffset], 1);
    EXPECT_EQ(family.m_Record.version, 100);
    EXPECT_EQ(family.m_Record.captureFlags & 1u, 1u);
    EXPECT_TRUE(family.m_fValid);

    I2C_ClauseStruct loaded(&family.m_Record, false);
    // Building a structure over a record does not make it valid; loading the protocol bytes does.
    EXPECT_FALSE(loaded.m_fValid);
    loaded.EncodeProtocol(false);
    EXPECT_TRUE(loaded.m_fValid);
    const bool expected[6] = {false, true, false, false, true, false};
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(loaded.m_fSimple[f], expected[f]) << f;
    EXPECT_TRUE(loaded.m_fPortMapping);
    EXPECT_TRUE(loaded.m_fClkStretchEnable);
}

TEST(I2CClauseRecord, SignalChannelsLiveInTheRecordCopy)
{
    ClauseTrigRecord r = ZeroRecord();
    I2C_ClauseStruct family(&r, false);
    family.SetSignalChannel(0, 7);
    family.SetSignalChannel(1, 12);
    // Signal 0 is SCL and 1 is SDA. Setting index 2 must leave both as they were, and reading an
    // index outside the two gives -1.
    family.SetSignalChannel(2, 99);
    EXPECT_EQ(At<int32_t>(family.m_Record, kSclOffset), 7);
    EXPECT_EQ(At<int32_t>(family.m_Record, kSdaOffset), 12);
    EXPECT_EQ(family.GetSignalChannel(0), 7);
    EXPECT_EQ(family.GetSignalChannel(1), 12);
    EXPECT_EQ(family.GetSignalChannel(2), -1);
    EXPECT_EQ(family.GetSignalChannel(-1), -1);
}
