// Trigger blocks as the capture sends them: command 1 of the run time, with the block after the
// family's parameter block, received by a simulated analyser.
#include "common/triggers/LaTrigFwBlocks.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "common/triggers/TrigType.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace jx::triggers;
using sim::SimAnalyser;

namespace {

// Each test gets its own bench and library, so no received block carries over from another test.
struct FwBlockDelivery : ::testing::Test
{
    std::shared_ptr<SimAnalyser> connect(uint32_t model, int32_t family)
    {
        SimAnalyser::Config c;
        c.modelId = model;
        c.capture.family = family;
        auto dev = bench.plug(c);
        EXPECT_EQ(lib.paInit(), 1);
        // One analyser is plugged, so the count must be exactly 1 before the connection by index
        // 0.
        EXPECT_EQ(lib.paDevQueryCnt(), 1);
        EXPECT_EQ(lib.paConnectDevLA(0, 0, family), 1);
        return dev;
    }

    // The command-1 block the analyser received carries `block` right after the `head`-byte
    // parameter block, and zeros after it to the end of the 1024-byte transfer.
    static void ExpectCarried(const std::vector<uint8_t> &received, size_t head, const uint8_t *block, size_t n)
    {
        // These two checks are fatal because the iterator arithmetic below would leave the vector
        // if the block did not fit or the transfer were shorter.
        ASSERT_LE(head + n, 1024u);
        ASSERT_EQ(received.size(), 1024u);
        EXPECT_EQ(received[20], 1);   // command 1
        EXPECT_TRUE(std::equal(block, block + n, received.begin() + std::ptrdiff_t(head)));
        EXPECT_TRUE(std::all_of(received.begin() + std::ptrdiff_t(head + n), received.end(),
                                [](uint8_t b) { return b == 0; }));
    }

    // Declared before the library, so it is destroyed after it.
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
};

} // namespace

TEST_F(FwBlockDelivery, ProtocolBlockArrivesWhole)
{
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    auto dev = connect(200, 1);
    uint8_t params[26];
    // Rising values from 0x30 to 0x49 make a shifted or swapped parameter byte visible.
    for (int i = 0; i < 26; ++i)
        params[i] = uint8_t(0x30 + i);
    // Eight conditions of 18 bytes. The top bit is set in each byte, so none can be mistaken for
    // the zeros expected after the block.
    std::vector<uint8_t> conditions(8 * 18);
    for (size_t i = 0; i < conditions.size(); ++i)
        conditions[i] = uint8_t(0x80 | i);
    const uint8_t channels[2] = {5, 6};
    std::unique_ptr<uint8_t[]> block;
    const int n = BuildProtocolFwBlock(block, kTrigI2c, channels, 2, params, conditions.data(), 8, true, nullptr);
    ASSERT_EQ(n, 307);

    ASSERT_EQ(lib.paSendCmd(0, 1, block.get(), n), 1);
    auto lock = dev->captureLock();
    // The block occupies bytes 340-646 of the transfer, so the last 377 must be zero.
    ExpectCarried(dev->capture().parameterBlock, 340, block.get(), size_t(n));
}

TEST_F(FwBlockDelivery, LtpiBlockArrivesWhole)
{
    auto dev = connect(200, 1);
    // This type takes a 16-byte prefix and no parameter bytes, the reverse of the I2C call. With
    // twelve 36-byte conditions the block ends at 340 + 592 = 932, leaving 92 zeros.
    std::vector<uint8_t> prefix(16, 0xA7), conditions(12 * 36, 0x3C);
    const uint8_t channels[4] = {0, 1, 2, 3};
    std::unique_ptr<uint8_t[]> block;
    const int n = BuildProtocolFwBlock(block, kTrigLtpi, channels, 4, nullptr, conditions.data(), 12, false,
                                       prefix.data());
    ASSERT_EQ(n, 592);
    ASSERT_EQ(lib.paSendCmd(0, 1, block.get(), n), 1);
    // Held until the end of the test, so it covers the whole comparison of the received bytes.
    auto lock = dev->captureLock();
    ExpectCarried(dev->capture().parameterBlock, 340, block.get(), size_t(n));
}

TEST_F(FwBlockDelivery, ChannelTriggerBlockArrivesWhole)
{
    // This family's parameter block is 172 bytes long instead of 340, so the trigger block must
    // start earlier.
    auto dev = connect(313, 3);
    LaTrigRecord record;
    ResetLaTrigRecordForType(record, kTrigManual);
    // The three channels lie below 32, so the block's 32-bit level masks can carry them.
    SetLevelCondition(record, 0, 3, kLevelHigh);
    SetLevelCondition(record, 0, 17, kLevelRising);
    SetLevelCondition(record, 1, 30, kLevelEither);
    // Bit 1 makes level 1 the final one; the manual reset leaves no final level.
    record.finalLevels = 2;
    LaTrigFwBlock block;
    BuildLaTrigFwBlock(record, 100000000, block);
    // The same rate the block was built for.
    ASSERT_EQ(lib.paSetSampleRate(0, 100000000), 1);
    ASSERT_EQ(lib.paSendCmd(0, 1, &block, int32_t(sizeof block)), 1);
    auto lock = dev->captureLock();
    ExpectCarried(dev->capture().parameterBlock, 172, reinterpret_cast<const uint8_t *>(&block), sizeof block);
}
