// The SD/SDIO plug-in's Command-analysis records on generated SD traffic: the dispatch of the
// mode word, the range, the record layout of commands and responses, the response types, the
// token checks and the clock stop.
#include "SdioHostFixture.h"

#include "common/crc/CrcSdBus.h"

#include <gtest/gtest.h>

using namespace sdiotest;

namespace {

class SdioDecode : public SdioHostFixture
{
};

// A response token of index and value with its CRC7 and end bit.
std::vector<uint8_t> response(int index, uint32_t value)
{
    return MmcTraffic::ResponseBytes(index, value);
}

} // namespace

TEST_F(SdioDecode, MissingSettingsDecodeAsCommandAnalysisAndStayCommandAnalysis)
{
    MmcTraffic t(20);
    t.Idle(10);
    const int64_t start = t.Command(0, 0);
    t.Idle(10);
    const Capture c = t.Finish();
    for (uint16_t word : {uint16_t(0), uint16_t(1)}) {
        host.Cfg().wDecoderFlags = word;
        std::vector<Record> r = Decode(c, 1000000000);
        ASSERT_EQ(r.size(), 12u) << word;
        // Each field at the clock edge that samples its first bit, half a clock after the launch.
        EXPECT_EQ(r[0], Record(0xF0000040u, start + 10));
        EXPECT_EQ(host.Cfg().wDecoderFlags, 0x09u);
        EXPECT_EQ(host.Cfg().dwSettings[0], 0x20000u);
        // Version 0 settings: the colours of the dialog's later versions.
        EXPECT_EQ(host.Cfg().dwSettings[1], 0x0DC14032u);
        EXPECT_EQ(host.Cfg().dwSettings[2], 0x62u);
        // The next decode of the same block is Command analysis again.
        r = Decode(c, 1000000000);
        ASSERT_EQ(r.size(), 12u);
        EXPECT_EQ(r[0].first, 0xF0000040u);
        EXPECT_EQ(host.Cfg().wDecoderFlags, 0x09u);
    }
}

TEST_F(SdioDecode, EmptyCaptureEndsWithOneClosingRecord)
{
    MmcTraffic t(20);
    t.Idle(300);
    const Capture c = t.Finish();
    CommandMode();
    const std::vector<Record> r = Decode(c, 1000000000);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], Record(0u, c.End()));
}

TEST_F(SdioDecode, SwappedRangeSelectorsDecodeTheSwappedRange)
{
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(17, 0x1000);
    t.Idle(20);
    const int64_t second = t.Command(24, 0x2000);
    t.Idle(10);
    const Capture c = t.Finish();
    CommandMode();
    _PLUGINCFG &cfg = host.Cfg();
    const std::vector<Record> full = Decode(c, 1000000000);
    ASSERT_EQ(full.size(), 23u);
    // From cursor A (entry 2) to cursor trigger (entry 1), A after the trigger.
    cfg.dwSettings[0] = 0x12;
    cfg.i64Marks[1] = second - 30;
    cfg.i64Marks[2] = c.End() - 5;
    const std::vector<Record> r = Decode(c, 1000000000);
    ASSERT_EQ(r.size(), 12u);
    EXPECT_EQ(r[0], Record(0xF0000058u, second + 10));
    EXPECT_EQ(r[11], Record(0u, c.End() - 5));
}

TEST_F(SdioDecode, CommandAndResponseRecords)
{
    MmcTraffic t(20);
    t.Idle(10);
    const int64_t cmd = t.Command(13, 0x12340000) + 10; // bit 0's clock edge
    t.Idle(2);
    const int64_t resp = t.R1(13, 0x00000900) + 10;
    t.Idle(12);
    CommandMode();
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    ASSERT_EQ(r.size(), 23u);
    const std::vector<uint8_t> b = MmcTraffic::CommandBytes(13, 0x12340000);
    EXPECT_EQ(r[0], Record(0xF0000000u | b[0], cmd));
    // 50 MHz in the frequency field of the second record.
    EXPECT_EQ(r[1].first, 0xD0F00000u | (0x832u << 8) | b[1]);
    EXPECT_EQ(r[1].second, cmd + 8 * 20);
    EXPECT_EQ(r[2].first, 0xD0000000u | b[2]); // the first token: no gap kind
    EXPECT_EQ(r[3].first, 0xD0000000u | b[3]);
    EXPECT_EQ(r[4].first, 0xD0000000u | b[4]);
    EXPECT_EQ(r[5].first, 0x80000000u | b[5]);
    EXPECT_EQ(r[6].first, 9999999u);          // no token before it: not measurable
    EXPECT_EQ(r[6].second, cmd + 48 * 20);
    EXPECT_EQ(r[7].first, 1u);                // one try
    EXPECT_EQ(r[8].first, 0u);                // offset 0
    EXPECT_EQ(r[10], Record(0u, cmd + 48 * 20 + 3));
    const std::vector<uint8_t> rb = response(13, 0x900);
    EXPECT_EQ(r[11], Record(0xE0000000u | (0x01u << 8) | rb[0], resp));
    EXPECT_EQ(r[12].first >> 20, 0xC0Fu);
    EXPECT_EQ(r[13].first, 0xC0000000u | 0x00D00000u | rb[2]);
    EXPECT_EQ(r[16].first, 0x80000000u | rb[5]);
    // From the command's end to the clock edge before the response's start bit, in clocks.
    EXPECT_EQ(r[17].first, uint32_t((resp - 20 - r[6].second) / 20));
    EXPECT_GE(r[17].first, 1u);
    EXPECT_EQ(r[22], Record(0u, host.Positions()[22]));
}
