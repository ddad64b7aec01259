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

TEST_F(SdioDecode, ResponseTypesFollowTheCommandBefore)
{
    struct Case {
        int command;
        uint32_t type;
    };
    const Case cases[] = {{5, 0x04}, {53, 0x25}, {52, 0x25}, {3, 0x06}, {8, 0x07}, {13, 0x01}, {6, 0x1B},
                          {40, 0x05}, {41, 0x03}, {1, 0x03}};
    for (const Case &k : cases) {
        MmcTraffic t(20);
        t.Idle(10);
        t.Command(k.command, 0x00FF8000);
        t.Idle(2);
        // R3 and R4 answer with the all-ones check bits; the others with their CRC7.
        if (k.type == 0x03 || k.type == 0x04)
            t.Token({0x3F, 0x80, 0xFF, 0x80, 0x00, 0xFF});
        else
            t.Token(MmcTraffic::ResponseBytes(k.command, 0x1AA));
        t.Idle(10);
        CommandMode();
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        ASSERT_EQ(r.size(), 23u) << k.command;
        EXPECT_EQ((r[11].first >> 8) & 0xFF, k.type) << k.command;
        EXPECT_EQ(r[16].first & 0x00800000u, 0u) << k.command;
        // A response after a command: Ncr in the third record.
        EXPECT_EQ((r[13].first >> 20) & 0xF, 0xDu) << k.command;
    }
}

TEST_F(SdioDecode, TokenChecks)
{
    struct Case {
        const char *what;
        int command;
        std::vector<uint8_t> answer;
        bool stored;
        bool failed;
    };
    const Case cases[] = {
        // After CMD5 an R4 passes whatever its check bits hold.
        {"R4 with any check bits", 5, {0x3F, 0x90, 0xFF, 0x80, 0x00, 0x13}, true, false},
        // After ACMD41 the R3 check bits must be all ones.
        {"R3 with a zero check bit", 41, {0x3F, 0x80, 0xFF, 0x80, 0x00, 0xF7}, true, true},
        {"R1 with a wrong CRC7", 13, {0x0D, 0x00, 0x00, 0x09, 0x00, 0x01}, true, true},
        // A line held low is no token.
        {"all zeros", 13, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, false, false},
    };
    for (const Case &k : cases) {
        MmcTraffic t(20);
        t.Idle(10);
        t.Command(k.command, 0);
        t.Idle(2);
        t.Token(k.answer);
        t.Idle(10);
        CommandMode();
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        ASSERT_EQ(r.size(), k.stored ? 23u : 12u) << k.what;
        if (k.stored)
            EXPECT_EQ(r[16].first, 0x80000000u | k.answer[5] | (k.failed ? 0x00800000u : 0u)) << k.what;
    }
}

TEST_F(SdioDecode, LongResponseAfterCmd2Cmd9Cmd10)
{
    for (int command : {2, 9, 10}) {
        MmcTraffic t(20);
        t.Idle(10);
        t.Command(command, command == 2 ? 0 : 0x12340000);
        uint8_t reg[16];
        for (int i = 0; i < 15; ++i)
            reg[i] = uint8_t(0x1D * (i + 1));
        t.R2(reg);
        t.Idle(10);
        CommandMode();
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        // The command (11), the response: 17 byte records and five trailer records, the end.
        ASSERT_EQ(r.size(), 11u + 22u + 1u) << command;
        EXPECT_EQ(r[11].first, 0xE000023Fu);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(r[size_t(12 + i)].first & 0xFF, reg[i]) << i;
        EXPECT_EQ(r[27].first >> 28, 0x8u);
        EXPECT_EQ(r[27].first & 0x00800000u, 0u);
        EXPECT_EQ(r[28].second, r[27].second + 8 * 20);
    }
}

TEST_F(SdioDecode, SamplingSearchTriesAndOffset)
{
    // Bits that change one sample after the clock edge read right one sample later: the third
    // try of the first pass (offsets 0, -1, +1).
    MmcTraffic t(20);
    t.Idle(10);
    t.Token(MmcTraffic::CommandBytes(17, 0x1000), 11);
    t.Idle(10);
    CommandMode();
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    ASSERT_EQ(r.size(), 12u);
    EXPECT_EQ(r[0].first, 0xF0000051u);
    EXPECT_EQ(r[5].first & 0x00800000u, 0u);
    EXPECT_EQ(r[7].first, 3u);
    EXPECT_EQ(int32_t(r[8].first), 1);
}

TEST_F(SdioDecode, ClockFrequencyCodes)
{
    struct Case {
        int64_t period;
        uint64_t rate;
        uint32_t code;
        bool stored;
    };
    const Case cases[] = {
        {10, 1500000000, 0x896, true},   // 150 MHz
        {20, 1000000000, 0x832, true},   // 50 MHz
        {20000, 1000000000, 0x432, true}, // 50 kHz: its low phases are 10 us, not longer
        // 40 kHz: every low phase of 12.5 us stops the clock inside the token.
        {25000, 1000000000, 0, false},
    };
    for (const Case &k : cases) {
        MmcTraffic t(k.period, 4 * k.period);
        t.Idle(4);
        t.Command(55, 0);
        t.Idle(4);
        CommandMode();
        const std::vector<Record> r = Decode(t.Finish(4), k.rate);
        ASSERT_EQ(r.size(), k.stored ? 12u : 1u) << k.period;
        if (k.stored)
            EXPECT_EQ((r[1].first >> 8) & 0xFFF, k.code) << k.period;
    }
}

TEST_F(SdioDecode, ClocklessCommandLine)
{
    struct Case {
        uint64_t rate;
        int64_t period;
        bool identity;
        bool decodes;
    };
    const Case cases[] = {
        {2000000000, 40, false, true},  // 50 MHz at 2 GS/s
        {1000000000, 20, false, false}, // 1 GS/s from an unknown host: no decode
        {1000000000, 20, true, true},   // the same from the host that vouches for its captures
    };
    for (const Case &k : cases) {
        MmcTraffic t(k.period);
        t.Idle(10);
        t.Command(8, 0x1AA);
        t.R1(8, 0x1AA);
        t.Idle(10);
        t.Command(2, 0);
        uint8_t cid[16];
        for (int i = 0; i < 15; ++i)
            cid[i] = uint8_t(0x21 * (i + 1));
        t.R2(cid);
        t.Idle(10);
        t.Command(13, 0x12340000);
        t.Idle(10);
        CommandMode(kOptNoClock);
        host.Cfg().iChannelMap[0] = 1; // CMD
        if (k.identity) {
            static char identity[] = "LA Tormex";
            host.Bind().SetMsgInfo(10, identity);
        }
        const std::vector<Record> r = Decode(t.Finish(), k.rate);
        SCOPED_TRACE(k.rate);
        if (!k.decodes) {
            EXPECT_TRUE(r.empty());
            continue;
        }
        const std::vector<size_t> starts = TokenStarts(r);
        ASSERT_EQ(starts.size(), 5u);
        EXPECT_EQ(r[starts[0]].first, 0xF0000048u);
        EXPECT_EQ(r[starts[1]].first, 0xE0000708u);
        EXPECT_EQ(r[starts[2]].first, 0xF0000042u);
        EXPECT_EQ(r[starts[3]].first, 0xE000023Fu);
        EXPECT_EQ(r[starts[4]].first, 0xF000004Du);
        // 17 byte records of the R2 after CMD2, then the gap and the end mark.
        EXPECT_EQ(starts[4] - starts[3], 17u + 2u);
        for (size_t s : starts) {
            const size_t crc = s + (r[s].first == 0xE000023Fu ? 16 : 5);
            EXPECT_EQ(r[crc].first >> 28, 0x8u);
            EXPECT_EQ(r[crc].first & 0x00800000u, 0u) << std::hex << r[s].first;
            EXPECT_EQ(r[crc + 2].first, 0x30000000u);
        }
        // About 50 MHz in the frequency field (the rebuilt period, a hundredth of a sample off,
        // truncates to 49 MHz); the arguments as sent.
        const uint32_t mhz = (r[starts[0] + 1].first >> 8) & 0xFFF;
        EXPECT_TRUE(mhz == 0x831u || mhz == 0x832u) << std::hex << mhz;
        EXPECT_EQ(r[starts[4] + 1].first & 0xFF, 0x12u);
        EXPECT_EQ(r[starts[4] + 2].first & 0xFF, 0x34u);
        EXPECT_EQ(r.back().first, 0x30000000u); // no closing record after the end mark
    }
}
