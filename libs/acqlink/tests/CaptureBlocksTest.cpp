// The parameter and run blocks that reach the instrument after the capture engine's sequence,
// against blocks written out by hand field by field.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using sim::SimAnalyser;

namespace {

struct Field
{
    size_t offset;
    std::vector<uint8_t> bytes;
};

// A 1024-byte block: zero except the fields given.
std::vector<uint8_t> handBlock(std::initializer_list<Field> fields)
{
    std::vector<uint8_t> b(1024, 0);
    for (const Field &f : fields)
        std::copy(f.bytes.begin(), f.bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(f.offset));
    return b;
}

std::vector<uint8_t> le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

struct CaptureBlocks : ::testing::Test
{
    std::shared_ptr<SimAnalyser> connect(uint32_t model, int32_t family)
    {
        SimAnalyser::Config c;
        c.modelId = model;
        c.capture.family = family;
        auto dev = bench.plug(c);
        EXPECT_EQ(lib.paInit(), 1);
        EXPECT_EQ(lib.paDevQueryCnt(), 1);
        EXPECT_EQ(lib.paConnectDevLA(0, 0, family), 1);
        return dev;
    }

    // The logic-analyser capture engine's settings, then the parameter block and the run.
    void sequence()
    {
        ASSERT_EQ(lib.paSetSampleRate(0, 100000000), 1);
        ASSERT_EQ(lib.paSetChMaskLo(0, 0xFFFF), 1);
        ASSERT_EQ(lib.paSetPassCnt(0, 1), 1);
        ASSERT_EQ(lib.paSetLAThresholdEx(0, 3300, 0), 1);
        ASSERT_EQ(lib.paEnablePureLAMode(0, 1), 1);
        ASSERT_EQ(lib.paEnableNoPAMode(0, 1), 1);
        ASSERT_EQ(lib.laSetTrigState(0, 0), 1);
        ASSERT_EQ(lib.laSetTrigPos(0, 1, 25, 0), 1);
        ASSERT_EQ(lib.paSetTrigIn(0, 1), 1);
        ASSERT_EQ(lib.paSetAutoRef(0, 1), 1);
        ASSERT_EQ(lib.paSetTrigDelay(0, -1), 1);
        ASSERT_EQ(lib.paSendCmd(0, 1, nullptr, 0), 1);
        ASSERT_EQ(lib.laRun(0), 1);
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
};

} // namespace

TEST_F(CaptureBlocks, Family3ParameterAndRunBlocks)
{
    auto dev = connect(313, 3);
    sequence();
    const std::vector<uint8_t> param = handBlock({
        {16, {0x96, 0x94, 0x62, 0x17, 1}},                       // tag, command 1
        {24, le32(0x11111111)}, {28, le32(0x22220000)},          // calibration words A, B
        {32, le32(0x22222222)}, {36, le32(0x22222222)},          // C, D
        {46, {0x2B}},                                            // defaults 0x13; trigger input, pure LA, LA mode on
        {47, {0x51}},                                            // default bit 0; auto reference, no-PA mode
        {48, le32(0xFFFF)},                                      // channel mask
        {52, le32(0xFFFFFFFF)},                                  // trigger delay
        {116, {195}},                                            // group-0 threshold code of 3300 mV
        {120, le32(0xFA93)},                                     // default 0xA93, setInfoValue 15
        {140, le32(16383)}, {144, le32(49151)}, {148, le32(65536)},   // pre, post, total
        {152, le32(1)},                                          // depth shift 0, bit 0
    });
    const std::vector<uint8_t> run = handBlock({{16, {0x96, 0x94, 0x62, 0x17, 3, 0x02}}, {120, le32(0xF000)}});
    // (a command-3 block carries only the header, the mode word and the setInfoValue bits)
    auto lock = dev->captureLock();
    EXPECT_EQ(dev->capture().parameterBlock, param);
    ASSERT_FALSE(dev->capture().runBlocks.empty());
    EXPECT_EQ(dev->capture().runBlocks.back(), run);   // mode word 2, USB 3 (bit 4 clear)
}

TEST_F(CaptureBlocks, Family2ParameterBlock)
{
    auto dev = connect(270, 2);
    sequence();
    // Model 270: W clear, N set; pre/post in units of 64.
    const std::vector<uint8_t> param = handBlock({
        {16, {0x96, 0x94, 0x62, 0x17, 1}},
        {24, le32(0x11111111)}, {28, le32(0x22220000)}, {32, le32(0x22222222)}, {36, le32(0x22222222)},
        {46, {0x2B}},
        {47, {0x11}},                                            // default bit 0, auto reference (no no-PA mode here)
        {48, le32(0xFFFF)},
        {64, le32(0xFFFFFFFF)},                                  // trigger delay
        {308, le32(4095)}, {312, le32(12287)}, {316, le32(16384)},
        {266, {0x93, 0x0A}},                                     // default word, no probe bits
        {320, le32(1)},
        {329, {0x10}},                                           // N
    });
    auto lock = dev->captureLock();
    EXPECT_EQ(dev->capture().parameterBlock, param);
}

TEST_F(CaptureBlocks, Family4ParameterBlockAndArm)
{
    auto dev = connect(403, 4);
    sequence();
    // LA mode: the divider field carries the rate itself.
    const std::vector<uint8_t> param = handBlock({
        {16, {0x96, 0x94, 0x62, 0x17, 1}},
        {24, le32(0x11111111)}, {28, le32(0x22220000)}, {32, le32(0x22222222)}, {36, le32(0x22222222)},
        {40, le32(100000000)},
        {46, {0x2B}}, {47, {0x50}},
        {48, le32(0xFFFF)},
        {52, le32(0xFFFFFFFF)},
        {120, le32(0xFA93)},
        {140, le32(16383)}, {144, le32(49151)}, {148, le32(65536)},
        {152, le32(1)},
    });
    auto lock = dev->captureLock();
    EXPECT_EQ(dev->capture().parameterBlock, param);
    ASSERT_FALSE(dev->capture().registerWrites.empty());
    EXPECT_EQ(dev->capture().registerWrites.back().first, 0u);    // the run is the arm bit of register 0
    EXPECT_TRUE(dev->capture().registerWrites.back().second & 0x80);
}

TEST_F(CaptureBlocks, Family0ParameterBlockCarriesTheTimeOutInBlocks)
{
    auto dev = connect(100, 0);
    sequence();
    const std::vector<uint8_t> param = handBlock({
        {16, {0x96, 0x94, 0x62, 0x17, 1}},
        {24, le32(0x11111111)}, {28, le32(0x22220000)}, {32, le32(0x22222222)}, {36, le32(0x22222222)},
        {46, {0x2B}}, {47, {0x01}},
        {48, {0xFF, 0xFF}},                                      // default channel mask
        {52, le32(0x80000)},                                     // no time-out
        {72, {0x9E, 0x8C}},                                      // default threshold codes
    });
    {
        auto lock = dev->captureLock();
        EXPECT_EQ(dev->capture().parameterBlock, param);
    }
    // 5 s at 2 GS/s: 10^10 samples, held in 64 bits and saturated, in blocks of 12800 words.
    struct Case
    {
        uint64_t rate;
        uint32_t ms;
        uint32_t blocks;
    };
    for (const Case c : {Case{100000000, 10, 1000000 / 12800}, Case{2000000000, 5000, 0xFFFFFFFFu / 12800}}) {
        ASSERT_EQ(lib.paSetSampleRate(0, c.rate), 1);
        ASSERT_EQ(lib.paSetBlockSize(0, 0), 1);
        ASSERT_EQ(lib.paSetTimeOutValue(0, c.ms), 1);
        ASSERT_EQ(lib.paSendCmd(0, 1, nullptr, 0), 1);
        auto lock = dev->captureLock();
        uint32_t got;
        std::memcpy(&got, dev->capture().parameterBlock.data() + 52, 4);
        EXPECT_EQ(got, c.blocks) << c.ms;
    }
}

TEST_F(CaptureBlocks, LongBlocksFollowALeadOfZeros)
{
    auto dev = connect(200, 1);
    dev->clearTransfers();
    std::vector<uint8_t> data(2000, 0x5C);
    ASSERT_EQ(lib.paSendCmd(0, 1, data.data(), static_cast<int32_t>(data.size())), 1);
    const auto out = transfersOf(*dev, sim::SimTransfer::BulkOut);
    size_t total = 0;
    for (const auto &t : out)
        total += t.data.size();
    ASSERT_EQ(total, 2048u + 3072u);
    std::vector<uint8_t> all;
    for (const auto &t : out)
        all.insert(all.end(), t.data.begin(), t.data.end());
    EXPECT_TRUE(std::all_of(all.begin(), all.begin() + 2048, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(all[2048 + 20], 1);                 // command 1
    EXPECT_EQ(all[2048 + 340], 0x5C);             // caller data after the 340-byte parameter block
    EXPECT_EQ(all[2048 + 340 + 1999], 0x5C);
    EXPECT_EQ(all[2048 + 340 + 2000], 0);
}

TEST_F(CaptureBlocks, TriggerPositionOfADeepFamily3Capture)
{
    auto dev = connect(313, 3);
    ASSERT_EQ(lib.laSetTrigPos(0, 256, 50, 0), 1);
    ASSERT_EQ(lib.paSendCmd(0, 1, nullptr, 0), 1);
    auto lock = dev->captureLock();
    const auto &b = dev->capture().parameterBlock;
    uint32_t pre, post, total;
    std::memcpy(&pre, b.data() + 140, 4);
    std::memcpy(&post, b.data() + 144, 4);
    std::memcpy(&total, b.data() + 148, 4);
    EXPECT_EQ(pre, 8388607u);
    EXPECT_EQ(post, 8388607u);
    EXPECT_EQ(total, 16777216u);
}

TEST_F(CaptureBlocks, Family2TriggerBlockCarriesThePortThresholds)
{
    auto dev = connect(270, 2);
    ASSERT_EQ(lib.paSetLAThresholdEx(0, 4096, 0), 1);   // port 0, flag 0: v = 0 V
    ASSERT_EQ(lib.paSetLAThresholdEx(0, 100000 + 0xB1, 1), 1);   // port 1: raw code 0xB1
    uint8_t caller[88] = {};
    ASSERT_EQ(lib.paSendCmd(0, 6, caller, sizeof caller), 1);
    // Port 0 code trunc(((0 - 4.8) / -1.66) / 0.012890625) = 224 (0xE0); port 1 raw 0xB1.
    const std::vector<uint8_t> trig = handBlock({
        {16, {0x96, 0x94, 0x62, 0x17, 6, 252}},
        {24, le32(0x80000518)}, {28, le32(0x8000010F)}, {32, le32(0x8000012E)}, {36, le32(0x80000300)},
        {40, le32(0x81000518)}, {44, le32(0x8100010F)}, {48, le32(0x8100012B)}, {52, le32(0x81000310)},
    });
    auto lock = dev->captureLock();
    EXPECT_EQ(dev->capture().triggerBlock, trig);
}
