// A capture on the simulated analyser: configure, run, poll the status, read; the data read back
// is the pattern the instrument was given, with the trigger sample where the position put it.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

#include <cstring>

using sim::SimAnalyser;

namespace {

uint32_t pattern(int64_t i) { return static_cast<uint32_t>((i * 2654435761u) ^ (i >> 3)) & 0xFFFF; }

struct CaptureRun : ::testing::Test
{
    std::shared_ptr<SimAnalyser> connect(uint32_t model, int32_t family, int sampleBytes)
    {
        SimAnalyser::Config c;
        c.modelId = model;
        c.capture.family = family;
        c.capture.sampleBytes = sampleBytes;
        auto dev = bench.plug(c);
        {
            auto lock = dev->captureLock();
            dev->capture().setPattern(pattern);
        }
        EXPECT_EQ(lib.paInit(), 1);
        EXPECT_EQ(lib.paDevQueryCnt(), 1);
        EXPECT_EQ(lib.paConnectDevLA(0, 0, family), 1);
        return dev;
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
};

constexpr int64_t kDepth = 1048576;   // laSetTrigPos depth 1

} // namespace

TEST_F(CaptureRun, Family3CaptureReadsThePatternAroundTheTrigger)
{
    auto dev = connect(313, 3, 2);
    ASSERT_EQ(lib.paSetSampleRate(0, 100000000), 1);
    ASSERT_EQ(lib.laSetTrigPos(0, 1, 25, 0), 1);
    ASSERT_EQ(lib.paSendCmd(0, 1, nullptr, 0), 1);
    ASSERT_EQ(lib.laRun(0), 1);
    uint32_t status = 0;
    ASSERT_EQ(lib.laGetStatus(0, &status), 1);
    EXPECT_EQ(status, 0xA0000000u);   // running, bytes arrived
    std::vector<uint8_t> buf(1024 + kDepth * 2);
    const int32_t n = lib.laRead(0, buf.data(), static_cast<int32_t>(buf.size()));
    ASSERT_EQ(n, static_cast<int32_t>(buf.size()));
    uint32_t marker;
    std::memcpy(&marker, buf.data(), 4);
    EXPECT_EQ(marker, ACQLINK_STATUS_TAG);   // the held status block comes first
    const int64_t pre = kDepth / 4;
    for (int64_t i = 0; i < kDepth; ++i) {
        uint16_t v;
        std::memcpy(&v, buf.data() + 1024 + 2 * i, 2);
        ASSERT_EQ(v, pattern(i - pre)) << "sample " << i;
    }
    EXPECT_EQ(lib.laStop(0), 1);
}

TEST_F(CaptureRun, Family4RegisterCaptureReadsThePatternAroundTheTrigger)
{
    auto dev = connect(403, 4, 2);
    ASSERT_EQ(lib.paSelectProtocol(0, ACQLINK_MODE_FAMILY4_LA), 1);   // LA mode: register packets
    ASSERT_EQ(lib.paSetSampleRate(0, 100000000), 1);
    ASSERT_EQ(lib.paSetChMask(0, 0xFFFF), 1);
    ASSERT_EQ(lib.laSetTrigPos(0, 1, 50, 0), 1);
    std::vector<int32_t> config(21, 0);
    EXPECT_EQ(lib.paSendCmd(0, 13, config.data(), 84), 0);   // applied, reported false
    ASSERT_EQ(lib.laRun(0), 1);
    std::vector<uint8_t> buf(kDepth * 2);
    const int32_t n = lib.laRead(0, buf.data(), static_cast<int32_t>(buf.size()));
    ASSERT_EQ(n, static_cast<int32_t>(buf.size()));
    for (int64_t i = 0; i < kDepth; ++i) {
        uint16_t v;
        std::memcpy(&v, buf.data() + 2 * i, 2);
        ASSERT_EQ(v, pattern(i - kDepth / 2)) << "sample " << i;
    }
    EXPECT_EQ(lib.laStop(0), 1);
    auto lock = dev->captureLock();
    EXPECT_EQ(dev->capture().registers[0] & 0x80, 0u);   // disarmed
    EXPECT_EQ(dev->lastBridgeValue(), 0x88);
}

TEST_F(CaptureRun, ReadShorterThanTheHeldStatusStaysInTheBuffer)
{
    connect(313, 3, 2);
    ASSERT_EQ(lib.laRun(0), 1);
    uint32_t status = 0;
    ASSERT_EQ(lib.laGetStatus(0, &status), 1);
    std::vector<uint8_t> buf(200, 0xEE);
    EXPECT_EQ(lib.laRead(0, buf.data(), 100), 100);
    EXPECT_EQ(buf[100], 0xEE);   // nothing past the asked length
}

TEST_F(CaptureRun, SettingsWithoutTraffic)
{
    connect(313, 3, 2);
    // Time-outs in 64 bits: 5 s at 2 GS/s would overflow 32 bits in the product with 1e6.
    EXPECT_EQ(lib.paSetTimeOutValue(0, 0), 1);
    EXPECT_EQ(lib.paSetSampleRate(0, 4000000001ull), 0);
    EXPECT_EQ(lib.paSetSampleRate(0, 0), 0);
    EXPECT_EQ(lib.paSetSampleRate(0, 2000000000ull), 1);
    EXPECT_EQ(lib.paSetTimeOutValue(0, 5000), 1);
    EXPECT_EQ(lib.paSetBlockSize(0, 3), 1);
    EXPECT_EQ(lib.paSetDDRParam(0, 8, 0), 0);
    EXPECT_EQ(lib.paSetSampleRate(33, 100000000), 0);
    EXPECT_EQ(lib.paSetStateMode(40, 1, 0), 1);   // true even for a bad slot
}
