// Register packets report their transfer, status words arrive in order across transfers, and
// the tuning table refuses channels it has no room for.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

#include <cstring>

using sim::SimAnalyser;

namespace {

// Calls the library on a connected model 403 and checks both its answers and what the simulated
// instrument received. Tests prepare the simulator first, by presetting status words or by
// refusing or shortening bulk transfers, and release the capture lock before calling the library
// again. SetUp selects no mode, so a test that depends on one selects it itself.
struct RegisterPackets : ::testing::Test
{
    void SetUp() override
    {
        SimAnalyser::Config c;
        c.modelId = 403;
        c.capture.family = 4;
        dev = bench.plug(c);
        ASSERT_EQ(lib.paInit(), 1);
        ASSERT_EQ(lib.paDevQueryCnt(), 1);
        ASSERT_EQ(lib.paConnectDevLA(0, 0, 4), 1);
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    std::shared_ptr<SimAnalyser> dev;
};

} // namespace

TEST_F(RegisterPackets, RegisterWriteReportsTheTransfer)
{
    ASSERT_EQ(lib.paSelectProtocol(0, ACQLINK_MODE_STACK_IDENTITY), 1);
    int32_t value = 0x1234;
    EXPECT_EQ(lib.paSetInfo(0, PA_SET_STACK_IDENTITY, &value), 1);
    {
        auto lock = dev->captureLock();
        EXPECT_EQ(dev->capture().registers[1], 0x1234u);
        EXPECT_EQ(dev->capture().registers[0] & 1, 1u);
    }
    // With the same mode and value, only the refused transfer can turn the answer to 0. The
    // refusal is lifted before the next mode is selected.
    dev->refuseBulkOut(true);
    EXPECT_EQ(lib.paSetInfo(0, PA_SET_STACK_IDENTITY, &value), 0);
    dev->refuseBulkOut(false);
    ASSERT_EQ(lib.paSelectProtocol(0, ACQLINK_MODE_FAMILY4_LA), 1);
    EXPECT_EQ(lib.paSetInfo(0, PA_SET_STACK_IDENTITY, &value), 0);   // only mode 21 takes it
}

TEST_F(RegisterPackets, StatusWordsFillInOrderAcrossTransfers)
{
    {
        auto lock = dev->captureLock();
        // Gives each word its own value, 0x26860000 up to 0x26860077, so a swapped or repeated
        // word shows.
        for (int i = 0; i < 8; ++i)
            dev->capture().setStatusWord(i, 0x26860000u + static_cast<uint32_t>(i) * 0x11);
    }
    // Eight words are 32 bytes, so the read needs three transfers of 12, 12 and 8 bytes.
    dev->limitBulkIn(12);   // three words per transfer
    uint32_t words[8] = {};
    ASSERT_EQ(lib.paGetInfo(0, PA_INFO_STACK_STATUS, words), 1);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(words[i], 0x26860000u + i * 0x11) << i;
}

TEST_F(RegisterPackets, ChannelActivityFromStatusWordTwo)
{
    {
        auto lock = dev->captureLock();
        dev->capture().setStatusWord(2, 0x00010002u);   // channel 0 toggles, channel 1 high
    }
    uint8_t activity[5];
    // The 0xFF fill makes the zero expected in the last byte prove that the call wrote it.
    std::memset(activity, 0xFF, sizeof activity);
    ASSERT_EQ(lib.laGetChActivity(0, activity, 20), 1);
    // Two bits per channel: 3 toggling, 2 high, 1 low. Channels 0 to 3 give 3 + 8 + 16 + 64 =
    // 0x5B.
    EXPECT_EQ(activity[0], 3 | 2 << 2 | 1 << 4 | 1 << 6);
    EXPECT_EQ(activity[4], 0);   // channels 16-19 are not reported
}

TEST_F(RegisterPackets, TuningRefusesChannelsPastTheTable)
{
    // One leading word, then 11 items of four words; an item holds two channels, each followed by
    // its own word. The first item is filled in after the loop has marked them all as skipped.
    int32_t tuning[1 + 11 * 4];
    std::memset(tuning, 0, sizeof tuning);
    for (int i = 0; i < 11; ++i) {
        tuning[1 + 4 * i] = 0xFF;       // skipped items
        tuning[3 + 4 * i] = 0xFF;
    }
    tuning[0] = 1;
    tuning[1] = 5;
    tuning[2] = 9;
    tuning[3] = 6;
    tuning[4] = 9;
    EXPECT_EQ(lib.paTuningParam(0, 0, tuning), 1);
    tuning[3] = 128;                    // one past the last channel
    EXPECT_EQ(lib.paTuningParam(0, 0, tuning), 0);
}

TEST_F(RegisterPackets, ModelInfoOfAMissingEntryFails)
{
    char name[64] = {};
    EXPECT_EQ(lib.paDevGetModelInfo(0, 3, name, 4), 1);
    EXPECT_STREQ(name, "Orvia 20 403");
    EXPECT_EQ(lib.paDevGetModelInfo(5, 3, name, 4), 0);
    EXPECT_EQ(lib.paDevGetModelInfo(-2, 18, name, 4), 0);
}

TEST_F(RegisterPackets, Mode22InitialisesAndOffersCalibrationTables)
{
    ASSERT_EQ(lib.paSelectProtocol(0, ACQLINK_MODE_CALIBRATION), 1);
    {
        auto lock = dev->captureLock();
        EXPECT_EQ(dev->capture().registers[0] & (1u << 29 | 1u << 16 | 1u << 17), 0u);
        ASSERT_FALSE(dev->capture().commandPackets.empty());
        EXPECT_EQ(dev->capture().commandPackets.back(), 1u);
    }
    // A demo device of the same model answers with its fixed tables.
    ASSERT_EQ(lib.paConnectDevLA(1, -1, 4), 1);
    // The mode belongs to the slot, so selecting it on slot 0 does not cover slot 1.
    ASSERT_EQ(lib.paSelectProtocol(1, ACQLINK_MODE_CALIBRATION), 1);
    // Filled with 7, which is neither 0 nor 1000, so the checks below cannot pass on words left
    // unwritten.
    std::vector<uint32_t> tables(2 * 8192, 7);
    ASSERT_EQ(lib.paGetInfo(1, PA_INFO_CALIBRATION, tables.data()), 1);
    EXPECT_EQ(tables[221], 1000u);
    EXPECT_EQ(tables[254], 1000u);
    EXPECT_EQ(tables[0], 0u);
    // The second table starts at word 8192 and a group spans 512 words, so group 4 begins at 8192
    // + 2048 = 10240 and this is word 10444.
    EXPECT_EQ(tables[8192 + 4 * 512 + 204], 1000u);   // groups 4-7 use word 204
    ASSERT_EQ(lib.paSelectProtocol(0, ACQLINK_MODE_FAMILY4_LA), 1);
    EXPECT_EQ(lib.paGetInfo(0, PA_INFO_CALIBRATION, tables.data()), 0);   // only mode 22 has the tables
}
