// The mixed-signal register examples arrive at the instrument as register packets.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

#include <cstring>

using sim::SimAnalyser;

namespace {

// Connects a simulated family-4 instrument in logic-analyser mode, applies settings through the
// library's exports and checks the bits that arrive at the instrument. Set-up follows a fixed
// order: plug the device, initialise, enumerate, connect by index, select the mode. Both fixtures
// set the rate and the channel mask before sending command 13. MixedSignal then reads registers,
// while StackedImage also starts a run, because its settings are read from the last configuration
// write.
struct MixedSignal : ::testing::Test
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
        ASSERT_EQ(lib.paSelectProtocol(0, ACQLINK_MODE_FAMILY4_LA), 1);
    }

    uint32_t reg(int r)
    {
        auto lock = dev->captureLock();
        return dev->capture().registers[r];
    }

    // The ASSERT lines leave only this helper when they fail, not the calling test, which goes on
    // to its register checks.
    void configure(uint64_t laRate, int32_t mask)
    {
        ASSERT_EQ(lib.paSetSampleRate(0, laRate), 1);
        ASSERT_EQ(lib.paSetChMask(0, mask), 1);
        std::vector<int32_t> block(21, 0);
        // The block is 21 words of 4 bytes, hence 84. This call answers 0 here, where the setters
        // above answer 1.
        EXPECT_EQ(lib.paSendCmd(0, 13, block.data(), 84), 0);
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    std::shared_ptr<SimAnalyser> dev;
};

} // namespace

TEST_F(MixedSignal, DownloadInitialisesRegisterZero)
{
    EXPECT_TRUE(reg(0) & (1u << 28));    // models 403, 433, 443
    EXPECT_FALSE(reg(0) & (1u << 29));   // flags without 0x40
}

TEST_F(MixedSignal, SampleRateRegister)
{
    configure(100000000, 0xFFFF);
    EXPECT_EQ(reg(4), 0u);
    // The second pass shows that the register follows the new rate: bit 31 is clear at 100 MHz and
    // set at 200 MHz.
    configure(200000000, 0xFFFF);
    EXPECT_EQ(reg(4), 0x80000000u);
}

TEST_F(MixedSignal, ChannelMapOfTwoChannels)
{
    configure(100000000, 0x000F0003);
    EXPECT_EQ(reg(8) & 0xFF, 0x10u);             // channels 0 and 1
    EXPECT_EQ((reg(0) >> 8) & 0x1F, 1u);
    EXPECT_EQ(reg(3), 0x000F0003u);
    EXPECT_EQ(reg(0) & 0x1F, 4u);
    EXPECT_TRUE(reg(0) & (1u << 30));
}

TEST_F(MixedSignal, ThresholdRegisterKeepsItsOtherBits)
{
    // The offset 100000 marks a raw code and is taken off again: 0x2345 is 9029, so 109029 goes in
    // and 9029 arrives in the low 14 bits.
    ASSERT_EQ(lib.paSetLAThresholdEx(0, 100000 + 0x2345, 0), 1);
    configure(100000000, 0xFFFF);
    EXPECT_EQ(reg(12) & 0x3FFF, 0x2345u);
}

namespace {

// A stacked model: the configuration image travels in the configuration write of the run.
struct StackedImage : ::testing::Test
{
    void SetUp() override
    {
        SimAnalyser::Config c;
        c.modelId = 500;
        c.capture.family = 4;
        c.capture.stacked = true;
        dev = bench.plug(c);
        ASSERT_EQ(lib.paInit(), 1);
        ASSERT_EQ(lib.paDevQueryCnt(), 1);
        ASSERT_EQ(lib.paConnectDevLA(0, 0, 4), 1);
        ASSERT_EQ(lib.paSelectProtocol(0, ACQLINK_MODE_FAMILY4_LA), 1);   // LA mode
    }

    // The argument is a byte offset into the image, which starts 8 bytes into the write, so 32
    // reads bytes 40 to 43. With no write recorded it notes a failure and returns 0, as back() on
    // an empty list is undefined.
    uint32_t imageWord(size_t at)
    {
        auto lock = dev->captureLock();
        const auto &w = dev->capture().configWrites;
        EXPECT_FALSE(w.empty());
        uint32_t v = 0;
        if (!w.empty())
            std::memcpy(&v, w.back().data() + 8 + at, 4);
        return v;
    }

    void run(uint64_t laRate)
    {
        ASSERT_EQ(lib.paSetSampleRate(0, laRate), 1);
        ASSERT_EQ(lib.paSetChMask(0, 0xFFFF), 1);
        std::vector<int32_t> block(21, 0);
        EXPECT_EQ(lib.paSendCmd(0, 13, block.data(), 84), 0);
        ASSERT_EQ(lib.laRun(0), 1);
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    std::shared_ptr<SimAnalyser> dev;
};

} // namespace

TEST_F(StackedImage, RateRatioBits)
{
    struct Case
    {
        uint64_t rate;
        bool bit11, bit12;
    };
    // Read as a two-bit number, bits 12 and 11 are 2 at 1 GHz, 1 at 500 MHz and 3 at 2 GHz.
    for (const Case c : {Case{1000000000, false, true}, Case{500000000, true, false}, Case{2000000000, true, true}}) {
        run(c.rate);
        const uint32_t w0 = imageWord(0);
        EXPECT_EQ((w0 >> 11) & 1, c.bit11 ? 1u : 0u) << c.rate;
        EXPECT_EQ((w0 >> 12) & 1, c.bit12 ? 1u : 0u) << c.rate;
        EXPECT_EQ(imageWord(32) & (1u << 29), 1u << 29);   // mode 0
        ASSERT_EQ(lib.laStop(0), 1);
    }
    // Taken only after the loop, since imageWord takes the same lock itself.
    auto lock = dev->captureLock();
    EXPECT_EQ(dev->capture().commandPackets.back(), 8u);    // stop
}
