// The MMC plug-in's records on generated eMMC traffic: the CMD line in command mode (sampled on
// CLK) and without a clock, and the data bus (blocks on 1, 4 and 8 lines in SDR and DDR, the
// phase search, CRC status and BUSY, the bus configuration the commands set, boot).
#include "MmcHostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace mmctest;

namespace {

class MmcDecode : public MmcHostFixture
{
};

std::vector<uint8_t> pattern(int n, int seed)
{
    std::vector<uint8_t> b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        b[size_t(i)] = uint8_t((i * 37 + seed * 11 + (i >> 3)) & 0xFF);
    return b;
}

} // namespace

TEST_F(MmcDecode, NoClockGivesNoRecords)
{
    CommandMode();
    const Capture c = Capture::FromLevels({{0, kCmd, true}, {500, kCmd, false}, {900, kCmd, true}}, 5000);
    EXPECT_EQ(Run(c, 1000000000), 0);
    DataMode(kModeW1);
    EXPECT_EQ(Run(c, 1000000000), 0);
}

TEST_F(MmcDecode, NothingDecodedLeavesTheSeparators)
{
    MmcTraffic t(20);
    t.Idle(200);
    const Capture c = t.Finish();
    CommandMode();
    std::vector<Record> r = Decode(c, 1000000000);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].first, 0x30000000u);
    EXPECT_EQ(r[0].second, c.End());
    DataMode(kModeW4);
    r = Decode(c, 1000000000);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], Record(0x30000000u, 0));
    EXPECT_EQ(r[1], Record(0x30000000u, c.End()));
}

TEST_F(MmcDecode, CommandTokensAndResponses)
{
    struct Case {
        const char *what;
        int index;
        uint32_t argument;
        uint32_t firstCode;
    };
    const Case cases[] = {
        {"boot initiation", 0, 0xFFFFFFFA, 0xF0000240},
        {"pre-idle", 0, 0xF0F0F0F0, 0xF0000140},
        {"idle", 0, 0x00000000, 0xF0000040},
        {"read", 17, 0x00001000, 0xF0000051},
        {"send status", 13, 0x00010000, 0xF000004D},
    };
    for (const Case &k : cases) {
        MmcTraffic t(20);
        t.Idle(10);
        const int64_t start = t.Command(k.index, k.argument);
        t.Idle(10);
        CommandMode();
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        ASSERT_GE(r.size(), 11u) << k.what;
        EXPECT_EQ(r[0], Record(k.firstCode, start)) << k.what;
        const std::vector<uint8_t> b = MmcTraffic::CommandBytes(k.index, k.argument);
        EXPECT_EQ(r[1].first & 0xFF, b[1]);
        EXPECT_EQ(r[1].first >> 20, 0xD0Fu);
        for (int i = 2; i <= 4; ++i)
            EXPECT_EQ(r[size_t(i)].first & 0xFF, b[size_t(i)]) << k.what;
        EXPECT_EQ(r[5].first, 0xC0000000u + b[5]) << k.what;
        EXPECT_EQ(r[10].first, 0u);
    }
}

TEST_F(MmcDecode, ResponseTypesTimingAndLongResponse)
{
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(2, 0);
    uint8_t cid[16];
    for (int i = 0; i < 15; ++i)
        cid[i] = uint8_t(0x11 * (i + 1));
    t.R2(cid);
    t.Idle(8);
    t.Command(6, 0x03B70200);
    t.R1(6, 0x00000800);
    t.Idle(10);
    CommandMode();
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    // CMD2 (11 records), R2 (1 + 16 bytes + check + 5), CMD6, R1b.
    ASSERT_GE(r.size(), 11u + 22u + 11u + 11u);
    EXPECT_EQ(r[0].first, 0xF0000042u);
    EXPECT_EQ(r[11].first, 0xE0000000u + (0x02 << 8) + 0x3F);
    // Records 1-6 and eleven more data records before the check byte.
    for (int i = 12; i < 12 + 15; ++i) {
        EXPECT_EQ(r[size_t(i)].first >> 28, 0xDu) << i;
        EXPECT_EQ(r[size_t(i)].first & 0xFF, cid[i - 12]) << i;
    }
    EXPECT_EQ(r[27].first >> 28, 0xCu);
    EXPECT_EQ(r[27].first & kOptLayout, 0u);
    // The second payload record of the response carries Ncr (response after a command).
    EXPECT_EQ((r[13].first >> 20) & 0xF, 0xDu);
    EXPECT_EQ(r[33].first, 0xF0000046u);
    EXPECT_EQ((r[35].first >> 20) & 0xF, 0xBu); // command after a response: Nrc
    EXPECT_EQ(r[44].first, 0xE0000000u + (0x1B << 8) + 0x06);
}

TEST_F(MmcDecode, R3PassesOnItsFixedBits)
{
    struct Case {
        uint8_t last;
        bool error;
    };
    for (const Case &k : {Case{0xFF, false}, Case{0xF7, true}}) {
        MmcTraffic t(20);
        t.Idle(10);
        t.Command(1, 0x40FF8080);
        t.Idle(2);
        t.Token({0x3F, 0x80, 0xFF, 0x80, 0x80, k.last});
        t.Idle(10);
        CommandMode();
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        ASSERT_GE(r.size(), 22u);
        EXPECT_EQ(r[11].first, 0xE0000000u + (0x03 << 8) + 0x3F);
        EXPECT_EQ(r[16].first, 0xC0000000u + k.last + (k.error ? 0x00800000u : 0u));
    }
}

TEST_F(MmcDecode, BusClockCodeAndLateResponse)
{
    // 400 kHz at 100 MS/s: 250 samples a clock.
    MmcTraffic t(250);
    t.Idle(10);
    t.Command(3, 0x00010000);
    t.Idle(2);
    t.Token(MmcTraffic::ResponseBytes(3, 0x00000500), 125 + 1); // start bit on an edge, the rest a sample after
    t.Idle(10);
    CommandMode();
    const std::vector<Record> r = Decode(t.Finish(), 100000000);
    ASSERT_GE(r.size(), 22u);
    EXPECT_EQ((r[1].first >> 8) & 0xFFF, 0x400u + 400);
    EXPECT_EQ(r[11].first, 0xE0000103u);
    EXPECT_EQ(r[16].first, 0xC0000000u + MmcTraffic::ResponseBytes(3, 0x500)[5]);
    EXPECT_EQ(int32_t(r[19].first), 1); // the offset that read it
    EXPECT_EQ(r[18].first, 2u);         // attempt 2 of reference 1: +1
}

TEST_F(MmcDecode, NoClockModeNeedsTheRateOrTheIdentity)
{
    // CMD alone at a 2 MHz bus clock (1000 samples a bit at 2 GS/s), at 1 GS/s and at 2 GS/s.
    for (uint64_t rate : {1000000000ull, 2000000000ull}) {
        MmcTraffic t(1000);
        t.Idle(10);
        t.Command(17, 0x00000800);
        t.R1(17, 0x00000900);
        t.Idle(40);
        host.Cfg().wDecoderFlags = 0x2001 | kModeW4;
        host.Cfg().dwSettings[0] = 0x62 | kOptLayout | kOptNoClock;
        host.Cfg().iChannelMap[0] = kCmd;
        const std::vector<Record> r = Decode(t.Finish(), rate);
        if (rate < 2000000000ull) {
            EXPECT_TRUE(r.empty());
            continue;
        }
        ASSERT_GE(r.size(), 16u);
        EXPECT_EQ(r[0].first, 0xF0000051u);
        EXPECT_EQ(r[5].first, 0xC0000000u + MmcTraffic::CommandBytes(17, 0x800)[5]);
        EXPECT_EQ(r[7].first, 0x30000000u);
        EXPECT_EQ(r[8].first, 0xE0000111u);
        EXPECT_EQ(r[13].first, 0xC0000000u + MmcTraffic::ResponseBytes(17, 0x900)[5]);
    }
    // With the host identity a 1 GS/s capture decodes.
    SendIdentity();
    MmcTraffic t(500);
    t.Idle(10);
    t.Command(17, 0x00000800);
    t.Idle(40);
    host.Cfg().wDecoderFlags = 0x2001 | kModeW4;
    host.Cfg().dwSettings[0] = 0x62 | kOptLayout | kOptNoClock;
    host.Cfg().iChannelMap[0] = kCmd;
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    ASSERT_GE(r.size(), 8u);
    EXPECT_EQ(r[0].first, 0xF0000051u);
}

namespace {

// CMD17 with its response and one read block of the shape.
Capture readBlock(MmcTraffic &t, const std::vector<uint8_t> &data, const BlockShape &shape)
{
    t.Idle(10);
    t.Command(17, 0);
    t.R1(17, 0x00000900);
    t.Block(data, shape);
    t.Idle(30);
    return t.Finish();
}

} // namespace

TEST_F(MmcDecode, ReadBlocksRecordByRecord)
{
    struct Case {
        int width;
        bool ddr;
        uint16_t mode;
        size_t crcRecords, delayRecords;
    };
    const Case cases[] = {
        {8, false, kModeW8, 16, 8}, {4, false, kModeW4, 8, 4}, {1, false, kModeW1, 2, 1},
        {4, true, kModeW4, 16, 8},  {8, true, kModeW8, 32, 16},
    };
    const std::vector<uint8_t> data = pattern(512, 3);
    for (const Case &k : cases) {
        MmcTraffic t(40);
        BlockShape s;
        s.width = k.width;
        s.ddr = k.ddr;
        const Capture c = readBlock(t, data, s);
        DataMode(k.mode, k.ddr ? kOptDdr : 0);
        const std::vector<Record> r = Decode(c, 1000000000);
        EXPECT_EQ(Count(r, 0x0F000000, 0x0F000000), 1u) << k.width << k.ddr;
        const std::vector<Record> n = OfKind(r, 0xFF000000, 0x05000000);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0].first, 0x05000001u);
        const std::vector<Record> bytes = OfKind(r, 0x0F000000, 0x0E000000);
        ASSERT_EQ(bytes.size(), 512u) << k.width << k.ddr;
        for (size_t i = 0; i < 512; ++i)
            ASSERT_EQ((bytes[i].first >> 16) & 0xFF, data[i]) << k.width << k.ddr << " byte " << i;
        const std::vector<Record> crc = OfKind(r, 0xFF000000, 0x0D000000);
        EXPECT_EQ(crc.size(), k.crcRecords) << k.width << k.ddr;
        for (const Record &x : crc)
            EXPECT_EQ(x.first & 0x00800000, 0u);
        EXPECT_EQ(Count(r, 0xFF000000, 0x02000000), 1u);
        EXPECT_EQ(Count(r, 0xFF000000, 0x0C000000) + Count(r, 0xFF000000, 0x0B000000), k.delayRecords);
        // Positions never go back.
        for (size_t i = 1; i < r.size(); ++i)
            EXPECT_LE(r[i - 1].second, r[i].second) << i;
    }
}

TEST_F(MmcDecode, LateLineNeedsThePhaseSearch)
{
    const std::vector<uint8_t> data = pattern(512, 5);
    struct Case {
        uint32_t extra;
        bool error;
        uint32_t delay;
    };
    const Case cases[] = {
        {0, true, 0},                   // search off: DAT2 read one bit early
        {kOptAuto, false, 0x0C100001},  // at 8 GS/s P = 20: passes one sample back
    };
    for (const Case &k : cases) {
        MmcTraffic t(40);
        BlockShape s;
        s.width = 4;
        s.lateLines = 1u << 2;
        const Capture c = readBlock(t, data, s);
        DataMode(kModeW4, k.extra);
        const std::vector<Record> r = Decode(c, 8000000000ull);
        const std::vector<Record> crc = OfKind(r, 0xFF000000, 0x0D000000);
        ASSERT_EQ(crc.size(), 8u);
        for (const Record &x : crc)
            EXPECT_EQ((x.first & 0x00800000) != 0, k.error);
        const std::vector<Record> d = OfKind(r, 0xFF000000, 0x0C000000);
        ASSERT_EQ(d.size(), 4u);
        EXPECT_EQ(d[0].first, 0x0C000000u);
        if (k.error)
            EXPECT_EQ(d[2].first, 0x0C000000u); // the limit with the search off: 0
        else
            EXPECT_EQ(d[2].first, k.delay);
    }
}

TEST_F(MmcDecode, SwitchTo8BitDdrAndReplayMark)
{
    const std::vector<uint8_t> data = pattern(512, 9);
    MmcTraffic t(40);
    t.Idle(10);
    t.Command(6, 0x03B70600); // BUS_WIDTH = 8-bit DDR
    t.R1(6, 0x00000800);
    t.Idle(4);
    t.Command(6, 0x03B30300); // PARTITION_CONFIG: RPMB
    t.R1(6, 0x00000800);
    t.Idle(4);
    t.Command(25, 0);
    t.R1(25, 0x00000900);
    BlockShape ddr8;
    ddr8.width = 8;
    ddr8.ddr = true;
    t.Block(data, ddr8);
    t.CrcStatus(2, 30);
    t.Idle(4);
    t.Command(6, 0x03B30000); // back to the user area
    t.R1(6, 0x00000800);
    t.Idle(4);
    t.Command(17, 0);
    t.R1(17, 0x00000900);
    t.Block(data, ddr8);
    t.Idle(30);
    DataMode(kModeW1);
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    ASSERT_EQ(Count(r, 0x0F000000, 0x0F000000), 2u);
    const std::vector<Record> bytes = OfKind(r, 0x0F000000, 0x0E000000);
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ(OfKind(r, 0xFF000000, 0x0D000000).size(), 64u);
    for (size_t i = 0; i < 512; ++i) {
        ASSERT_EQ(bytes[i].first & 0xF0000000, 0x90000000u) << i;
        ASSERT_EQ((bytes[i].first >> 16) & 0xFF, data[i]) << i;
        ASSERT_EQ(bytes[512 + i].first & 0xF0000000, 0u) << i;
    }
    // The write's CRC status (no error) and its BUSY of 30 clocks.
    const std::vector<Record> status = OfKind(r, 0xFF000000, 0x0A000000);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].first, 0x0A000005u);
}

TEST_F(MmcDecode, CrcStatusAndBusyDuration)
{
    const std::vector<uint8_t> data = pattern(512, 1);
    MmcTraffic t(20); // 50 MHz at 1 GS/s
    t.Idle(10);
    t.Command(24, 0);
    t.R1(24, 0x00000900);
    BlockShape s;
    s.width = 4;
    t.Block(data, s);
    t.CrcStatus(2, 100);
    t.Idle(20);
    DataMode(kModeW4);
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    const std::vector<Record> status = OfKind(r, 0xFF000000, 0x0A000000);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].first, 0x0A000005u);
    const std::vector<Record> busy = OfKind(r, 0xFF000000, 0x09000000);
    ASSERT_EQ(busy.size(), 1u);
    // DAT0 held low for 100 clocks of 20 ns; the BUSY is timed from the first change after the
    // CRC status token (half a clock in) to DAT0's release.
    const auto it = std::find(r.begin(), r.end(), busy[0]);
    ASSERT_NE(it + 1, r.end());
    EXPECT_EQ((it + 1)->first, 0u);
    const int64_t low = (it + 1)->second - it->second;
    EXPECT_EQ(low, 100 * 20 - 20);
    EXPECT_EQ(busy[0].first, 0x09000000u + (1u << 20) + uint32_t(low));
}

TEST_F(MmcDecode, OneBusyPerSwitch)
{
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(6, 0x03A20100);
    t.R1(6, 0x00000800);
    t.Busy(40);
    t.Idle(10);
    t.Busy(40); // a second low stretch before the next command: no second BUSY
    t.Idle(10);
    t.Command(13, 0x00010000);
    t.R1(13, 0x00000900);
    t.Idle(20);
    for (bool blocks : {false, true}) {
        DataMode(kModeW4, 0, blocks);
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        const std::vector<Record> busy = OfKind(r, 0xFF000000, 0x09000000);
        ASSERT_EQ(busy.size(), 1u) << blocks;
        EXPECT_EQ(busy[0].first, 0x09000000u + 800000u); // 800 ns in picoseconds, exponent 0
    }
}

TEST_F(MmcDecode, BootAcknowledgeAndBootBlocks)
{
    const std::vector<uint8_t> data = pattern(512, 7);
    MmcTraffic u(40);
    u.Idle(10);
    u.Command(0, 0xFFFFFFFA);
    u.BootAck();
    BlockShape boot;
    boot.width = 8;
    boot.ddr = true;
    u.Block(data, boot);
    // A second boot block that the host cuts short with CMD0 (argument 0) in its middle.
    const int64_t second = u.Clock();
    u.Block(data, boot);
    const int64_t after = u.Clock();
    u.SetClock(second + 60);
    u.Command(0, 0);
    u.SetClock(after);
    u.Idle(20);
    DataMode(kModeW1);
    host.Cfg().dwSettings[2] = 0x5; // boot in 8-bit DDR
    const std::vector<Record> r = Decode(u.Finish(), 1000000000);
    const std::vector<Record> ack = OfKind(r, 0xFF000000, 0x08000000);
    ASSERT_EQ(ack.size(), 1u);
    EXPECT_EQ(ack[0].first, 0x08000005u);
    ASSERT_EQ(Count(r, 0x0F000000, 0x0F000000), 2u);
    const std::vector<Record> bytes = OfKind(r, 0x0F000000, 0x0E000000);
    ASSERT_GT(bytes.size(), 512u + 100u);
    ASSERT_LT(bytes.size(), 512u + 300u);
    for (size_t i = 0; i < bytes.size() - 1; ++i)
        ASSERT_EQ((bytes[i].first >> 16) & 0xFF, data[i % 512]) << i;
    // The whole block's 32 CRC16 records; the short one has none, and a separator in place of
    // its phase delays.
    EXPECT_EQ(OfKind(r, 0xFF000000, 0x0D000000).size(), 32u);
    EXPECT_EQ(Count(r, 0xFF000000, 0x0C000000), 8u);
    const auto last = std::find(r.begin(), r.end(), bytes.back());
    ASSERT_NE(last + 1, r.end());
    EXPECT_EQ((last + 1)->first, 0x30000000u);
}

TEST_F(MmcDecode, ExtCsdByte177SetsTheBootBus)
{
    // EXT_CSD read on 8 lines with BOOT_BUS_CONDITIONS = 0x16 (retain, DDR, x8), then a boot
    // whose data arrive in 8-bit DDR although the boot word says 1-bit SDR.
    std::vector<uint8_t> extCsd(512, 0);
    extCsd[177] = 0x16;
    const std::vector<uint8_t> data = pattern(512, 4);
    MmcTraffic t(40);
    t.Idle(10);
    t.Command(8, 0);
    t.R1(8, 0x900);
    BlockShape sdr8;
    sdr8.width = 8;
    t.Block(extCsd, sdr8);
    t.Idle(6);
    t.Command(0, 0xFFFFFFFA);
    t.BootAck();
    BlockShape ddr8;
    ddr8.width = 8;
    ddr8.ddr = true;
    t.Block(data, ddr8);
    t.Idle(30);
    DataMode(kModeW8);
    host.Cfg().dwSettings[2] = 0; // boot: 1-bit SDR until EXT_CSD says otherwise
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    ASSERT_EQ(Count(r, 0x0F000000, 0x0F000000), 2u);
    const std::vector<Record> bytes = OfKind(r, 0x0F000000, 0x0E000000);
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ((bytes[177].first >> 16) & 0xFF, 0x16u);
    for (size_t i = 0; i < 512; ++i)
        ASSERT_EQ((bytes[512 + i].first >> 16) & 0xFF, data[i]) << i;
    // The boot block's CRC16 in DDR: 32 records, after the EXT_CSD block's 16.
    EXPECT_EQ(OfKind(r, 0xFF000000, 0x0D000000).size(), 16u + 32u);
}

// The blocks whose length the last response sets: the tuning block after CMD21 (128 clocks on
// the 1024- and 512-clock layouts, a whole block on the others) and the write-protection type
// after CMD31 (64 bits on any bus), on every bus the host can switch to.
TEST_F(MmcDecode, TuningAndWriteProtectTypeBlockLengths)
{
    struct Case {
        int index;
        int width;
        bool ddr;
        uint16_t mode;
        size_t bytes, crcRecords;
    };
    const Case cases[] = {
        {21, 8, false, kModeW8, 128, 16}, {21, 4, false, kModeW4, 64, 8}, {21, 4, true, kModeW4, 128, 16},
        {21, 8, true, kModeW8, 512, 32},  {21, 1, false, kModeW1, 512, 2}, {31, 1, false, kModeW1, 8, 2},
        {31, 4, false, kModeW4, 8, 8},    {31, 8, false, kModeW8, 8, 16},  {31, 4, true, kModeW4, 8, 16},
        {31, 8, true, kModeW8, 8, 32},
    };
    for (const Case &k : cases) {
        const std::vector<uint8_t> data = pattern(int(k.bytes), k.index);
        MmcTraffic t(40);
        t.Idle(10);
        t.Command(k.index, k.index == 31 ? 0x1000 : 0);
        t.R1(k.index, 0x00000900);
        BlockShape s;
        s.width = k.width;
        s.ddr = k.ddr;
        t.Block(data, s);
        t.Idle(30);
        // A read after it has the whole block again.
        t.Command(17, 0);
        t.R1(17, 0x00000900);
        const std::vector<uint8_t> whole = pattern(512, 2);
        t.Block(whole, s);
        t.Idle(30);
        DataMode(k.mode, k.ddr ? kOptDdr : 0);
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        const std::string what = "CMD" + std::to_string(k.index) + " on " + std::to_string(k.width) + (k.ddr ? " DDR" : " SDR");
        ASSERT_EQ(Count(r, 0x0F000000, 0x0F000000), 2u) << what;
        const std::vector<Record> bytes = OfKind(r, 0x0F000000, 0x0E000000);
        ASSERT_EQ(bytes.size(), k.bytes + 512) << what;
        for (size_t i = 0; i < k.bytes; ++i)
            ASSERT_EQ((bytes[i].first >> 16) & 0xFF, data[i]) << what << " byte " << i;
        for (size_t i = 0; i < 512; ++i)
            ASSERT_EQ((bytes[k.bytes + i].first >> 16) & 0xFF, whole[i]) << what << " read byte " << i;
        const std::vector<Record> crc = OfKind(r, 0xFF000000, 0x0D000000);
        ASSERT_EQ(crc.size(), 2 * k.crcRecords) << what;
        for (const Record &x : crc)
            EXPECT_EQ(x.first & 0x00800000, 0u) << what;
        for (size_t i = 1; i < r.size(); ++i)
            ASSERT_LE(r[i - 1].second, r[i].second) << what << " record " << i;
    }
}

// HS400: 8-bit DDR data with the device's data strobe on DS. The read data are sampled on the
// clock whatever DS does; once DS has strobed during a block, the CRC status of a write is
// sampled on DS's rising edges (five samples) and the BUSY watch waits for DS to fall. Without
// the DS line, or with a DS line that never strobed during a block, the clock samples it.
TEST_F(MmcDecode, DataStrobeOfHs400)
{
    struct Case {
        const char *what;
        bool dsLine;     // option "DS"
        bool readStrobe; // DS strobes during the read block
        bool onDs;       // the status is sampled on DS
    };
    const Case cases[] = {
        {"strobed read, DS line", true, true, true},
        {"strobed read, no DS line", false, true, false},
        {"DS line that never strobed", true, false, false},
    };
    const std::vector<uint8_t> data = pattern(512, 8);
    const std::vector<uint8_t> written = pattern(512, 6);
    const int64_t kDelay = 10; // DS a quarter clock after CLK
    for (const Case &k : cases) {
        MmcTraffic t(40);
        t.Idle(10);
        t.Command(17, 0);
        t.R1(17, 0x00000900);
        BlockShape hs400;
        hs400.width = 8;
        hs400.ddr = true;
        const int64_t readClock = t.Clock() + 2;
        t.Block(data, hs400);
        if (k.readStrobe)
            t.Strobe(readClock, t.Clock() - readClock, kDelay);
        t.Idle(10);
        t.Command(25, 0);
        t.R1(25, 0x00000900);
        t.Block(written, hs400);
        const int64_t statusClock = t.Clock() + 2;
        t.CrcStatus(2, 50);
        t.Strobe(statusClock, 5, kDelay);
        t.Idle(20);
        DataMode(kModeW8, kOptDdr | (k.dsLine ? kOptDs : 0));
        host.Cfg().iChannelMap[10] = kDs;
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        const std::vector<Record> bytes = OfKind(r, 0x0F000000, 0x0E000000);
        ASSERT_EQ(bytes.size(), 1024u) << k.what;
        for (size_t i = 0; i < 512; ++i) {
            ASSERT_EQ((bytes[i].first >> 16) & 0xFF, data[i]) << k.what << " byte " << i;
            ASSERT_EQ((bytes[512 + i].first >> 16) & 0xFF, written[i]) << k.what << " byte " << i;
        }
        for (const Record &x : OfKind(r, 0xFF000000, 0x0D000000))
            EXPECT_EQ(x.first & 0x00800000, 0u) << k.what;
        const std::vector<Record> status = OfKind(r, 0xFF000000, 0x0A000000);
        ASSERT_EQ(status.size(), 1u) << k.what;
        EXPECT_EQ(status[0].first, 0x0A000005u) << k.what;
        // The first sample: DS's first rise in the token, or the clock's.
        EXPECT_EQ(status[0].second, t.Rise(statusClock) + (k.onDs ? kDelay : 0)) << k.what;
        // BUSY: DAT0 low from half a clock after the status token's fifth bit for 50 clocks.
        // After the strobe's fall it opens at the next change (the clock's rise); on the clock,
        // after the sixth sample, at the clock's fall after it.
        const std::vector<Record> busy = OfKind(r, 0xFF000000, 0x09000000);
        ASSERT_EQ(busy.size(), 1u) << k.what;
        const int64_t busyStart = t.Rise(statusClock + 5) + (k.onDs ? 0 : 20);
        EXPECT_EQ(busy[0].second, busyStart) << k.what;
        const int64_t released = t.Rise(statusClock + 5 + 50) - 20;
        EXPECT_EQ(busy[0].first, 0x09000000u + (1u << 20) + uint32_t(released - busyStart)) << k.what;
    }
}
