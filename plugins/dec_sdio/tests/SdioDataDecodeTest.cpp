// The SD/SDIO plug-in's Data analysis on generated SD traffic: read blocks on 1- and 4-bit buses
// with their CRC16 and phase per line, the bus width the commands set, a failing CRC16, the
// write handshake (CRC status and busy), and an SDIO byte-mode transfer.
#include "SdioHostFixture.h"

#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace sdiotest;
using mmctest::BlockShape;

namespace {

class SdioDataDecode : public SdioHostFixture
{
protected:
    void DataMode(bool oneBit, bool automatic = true)
    {
        host.Cfg().wDecoderFlags = uint16_t(oneBit ? 0x2023 : 0x2025);
        host.Cfg().dwSettings[0] = automatic ? 0x40000000u : 0u;
        host.Cfg().dwSettings[2] = kOptVersion4;
        host.Cfg().dwInputCount = 6;
    }
    static std::vector<uint8_t> bytesOf(const std::vector<Record> &r)
    {
        std::vector<uint8_t> out;
        for (const Record &x : r)
            if ((x.first & 0xFF000000u) == 0x0E000000u)
                out.push_back(uint8_t(x.first >> 16));
        return out;
    }
};

std::vector<uint8_t> pattern(int n, int seed = 0)
{
    std::vector<uint8_t> b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        b[size_t(i)] = uint8_t(i * 37 + seed * 11 + (i >> 3));
    return b;
}

} // namespace

TEST_F(SdioDataDecode, ReadBlocksOnOneAndFourLines)
{
    struct Case {
        const char *what;
        int width;
        bool settingsOneBit;
        bool switchTo4;
    };
    const Case cases[] = {
        {"1-bit", 1, true, false},
        {"4-bit after ACMD6", 4, true, true},
        {"1-bit after CMD0 although the settings say 4-bit", 1, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<uint8_t> data = pattern(512, k.width);
        MmcTraffic t(20);
        t.Idle(10);
        t.Command(0, 0);
        t.Idle(8);
        if (k.switchTo4) {
            t.Command(55, 0x12340000);
            t.R1(55, 0x120);
            t.Idle(4);
            t.Command(6, 2);
            t.R1(6, 0x920);
            t.Idle(4);
        }
        t.Command(17, 0x1000);
        t.R1(17, 0x900);
        BlockShape s;
        s.width = k.width;
        const int64_t startBit = t.Block(data, s);
        t.Idle(30);
        DataMode(k.settingsOneBit);
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        EXPECT_EQ(bytesOf(r), data);
        const std::vector<Record> crc = OfKind(r, 0xFF000000u, 0x0D000000u);
        ASSERT_EQ(crc.size(), 1u);
        EXPECT_EQ(crc[0].first, 0x0D000000u); // the CRC16 of every line passes
        const std::vector<Record> start = OfKind(r, 0xFF000000u, 0x05000000u);
        ASSERT_EQ(start.size(), 1u);
        EXPECT_EQ(start[0].first, 0x05000001u);
        EXPECT_EQ(start[0].second, startBit - 1); // one sample before the clock edge of the start bit
        EXPECT_EQ(OfKind(r, 0xFF000000u, 0x0C000000u).size(), size_t(k.width));
        EXPECT_EQ(OfKind(r, 0xFF000000u, 0x0F000000u).size(), 1u);
        EXPECT_EQ(OfKind(r, 0xFF000000u, 0x02000000u).size(), 1u);
    }
}

TEST_F(SdioDataDecode, FailingCrcAndPhases)
{
    const std::vector<uint8_t> data = pattern(512);
    struct Case {
        const char *what;
        bool crcError;
        uint32_t lateLines;
        bool automatic;
        uint32_t verdict;
    };
    const Case cases[] = {
        {"no phase fixes the block", true, 0, true, 0x0D800000u},
        {"a late line read right after the search", false, 1, true, 0x0D000000u},
        {"manual sample point 0 on a late line", false, 1, false, 0x0D800000u},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        MmcTraffic t(40);
        t.Idle(10);
        t.Command(17, 0x1000);
        t.R1(17, 0x900);
        BlockShape s;
        s.width = 1;
        s.crcError = k.crcError;
        s.lateLines = k.lateLines;
        t.Block(data, s);
        t.Idle(30);
        DataMode(true, k.automatic);
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        const std::vector<Record> crc = OfKind(r, 0xFF000000u, 0x0D000000u);
        ASSERT_EQ(crc.size(), 1u);
        EXPECT_EQ(crc[0].first & 0xFF800000u, k.verdict);
        const std::vector<Record> phase = OfKind(r, 0xFF000000u, 0x0C000000u);
        ASSERT_EQ(phase.size(), 1u);
        if (k.crcError)
            EXPECT_EQ(phase[0].first, 0x0C00003Cu); // the search ends at 60
        if (k.lateLines && k.automatic)
            EXPECT_NE(phase[0].first & 0xFFFFF, 0u);
    }
}

TEST_F(SdioDataDecode, WriteHandshakeAndSdioByteMode)
{
    const std::vector<uint8_t> data = pattern(512);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(24, 0x1000);
    t.R1(24, 0x900);
    BlockShape s;
    s.width = 1;
    t.Block(data, s);
    t.CrcStatus(0b010, 40);
    t.Idle(20);
    // CMD53 byte mode, function 1, count 0: 512 bytes.
    t.Command(53, 0x10000000);
    t.R1(53, 0x1000);
    t.Block(data, s);
    t.Idle(30);
    DataMode(true);
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    const std::vector<Record> status = OfKind(r, 0xFF000000u, 0x0A000000u);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].first, 0x0A000005u);
    size_t at = 0;
    while (at < r.size() && r[at].first != 0x0A000005u)
        ++at;
    ASSERT_LT(at + 3, r.size());
    EXPECT_EQ(r[at + 1].first, 0u);
    EXPECT_EQ(r[at + 2].first, 0x09000000u);
    EXPECT_EQ(r[at + 3].first, 0u);
    EXPECT_GT(r[at + 3].second - r[at + 2].second, 30 * 20);
    // The second block's header carries the byte count and the CMD53 mark.
    const std::vector<Record> headers = OfKind(r, 0xFF000000u, 0x0F000000u);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[1].first, 0x0F000000u | (512u << 8) | 0x75u);
    EXPECT_EQ(bytesOf(r).size(), 1024u);
}

TEST_F(SdioDataDecode, DataReport)
{
    const std::vector<uint8_t> data = pattern(512);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(55, 0);
    t.R1(55, 0x120);
    t.Command(6, 2);
    t.R1(6, 0x920);
    t.Command(24, 0x1000);
    t.R1(24, 0x900);
    BlockShape s;
    s.width = 4;
    t.Block(data, s);
    t.CrcStatus(0b010, 40);
    t.Idle(30);
    DataMode(false);
    ASSERT_GT(Run(t.Finish(), 1000000000), 0);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns.join(',').toStdString(),
              "Command,Response,Argument / Data Block 1 (h),Data Block 2 (h),Data Block 3 (h),Data Block 4 (h),"
              "CRC (h),Frequency,Timing,Information");
    std::vector<const ReportRow *> dataRows;
    int crcLines = 0, busyLines = 0, statusLines = 0;
    for (const ReportRow &row : table.rows) {
        if (row.cells.value(1).startsWith("D["))
            dataRows.push_back(&row);
        crcLines += row.cells.value(6) == "CRC16 OK!" ? 1 : 0;
        busyLines += row.cells.value(0) == "BUSY" ? 1 : 0;
        statusLines += row.cells.value(6).startsWith("CRC status") ? 1 : 0;
    }
    ASSERT_EQ(dataRows.size(), 16u);
    EXPECT_EQ(dataRows[0]->cells.value(0).toStdString(), "SC=1");
    EXPECT_EQ(dataRows[0]->cells.value(1).toStdString(), "D[31:0]");
    EXPECT_EQ(dataRows[15]->cells.value(1).toStdString(), "D[511:480]");
    EXPECT_EQ(dataRows[0]->cells.value(2).split(' ').size(), 8);
    EXPECT_EQ(crcLines, 1);
    EXPECT_EQ(busyLines, 1);
    EXPECT_EQ(statusLines, 0); // CRC status 5: nothing
}

TEST_F(SdioDataDecode, LockUnlockBlock)
{
    // CMD16 sets a 1-byte block, CMD42 sends it with SET_PWD and LOCK_UNLOCK.
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(16, 1);
    t.R1(16, 0x900);
    t.Idle(4);
    t.Command(42, 0);
    t.R1(42, 0x900);
    BlockShape s;
    s.width = 1;
    t.Block({0x05}, s);
    t.CrcStatus(0b010, 20);
    t.Idle(30);
    DataMode(true);
    host.Cfg().dwSettings[2] |= kOptAdv;
    ASSERT_GT(Run(t.Finish(), 1000000000), 0);
    std::vector<Record> r;
    for (size_t i = 0; i < host.Codes().size(); ++i)
        r.emplace_back(host.Codes()[i], host.Positions()[i]);
    const std::vector<Record> headers = OfKind(r, 0xFF000000u, 0x0F000000u);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].first, 0x0F000000u | (1u << 8) | 42u);
    EXPECT_EQ(bytesOf(r), std::vector<uint8_t>{0x05});
    EXPECT_EQ(OfKind(r, 0xFF000000u, 0x0D000000u).at(0).first, 0x0D000000u);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    std::vector<std::string> lines;
    for (const ReportRow &row : table.rows)
        if (row.cells.value(2).startsWith("["))
            lines.push_back(row.cells.value(2).toStdString());
    EXPECT_EQ(lines, (std::vector<std::string>{"[5:5] COP: 0", "[4:4] ERASE: 0", "[3:3] LOCK_UNLOCK: 1",
                                               "[2:2] CLR_PWD: 0", "[1:1] SET_PWD: 1"}));
}

TEST_F(SdioDataDecode, MoreEdgesThanABlockHoldsFailTheBlock)
{
    // A 1-bit block whose DAT0 carries a one-sample glitch beside every clock edge: more than
    // 8,192 edges within the block. The edges past the list are not kept and the block fails.
    const std::vector<uint8_t> data = pattern(512);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(17, 0x1000);
    t.R1(17, 0x900);
    BlockShape s;
    s.width = 1;
    const int64_t startBit = t.Block(data, s);
    t.Idle(30);
    const Capture clean = t.Finish();
    QByteArray raw = clean.ToRaw(1);
    int glitches = 0;
    for (int64_t k = startBit + 40 + 5; k + 20 < int64_t(raw.size()) && glitches < 4400; k += 10, ++glitches)
        raw[int(k)] = char(raw[int(k)] ^ 0x04); // DAT0 is channel 2
    ASSERT_EQ(glitches, 4400);
    DataMode(true, false);
    const std::vector<Record> r = Decode(Capture::FromRaw(raw, 1), 1000000000);
    const std::vector<Record> crc = OfKind(r, 0xFF000000u, 0x0D000000u);
    ASSERT_EQ(crc.size(), 1u);
    EXPECT_EQ(crc[0].first, 0x0D800000u);
    // The same block without the glitches passes.
    const std::vector<Record> good = OfKind(Decode(clean, 1000000000), 0xFF000000u, 0x0D000000u);
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good[0].first, 0x0D000000u);
}

namespace {

// The bytes the MMC generator puts on a 4-bit DDR bus (per clock: DAT3-DAT0 of the rising edge
// from the high nibble, of the falling edge from the low one) for an SD DDR block: per pair of
// clocks byte 2j on the rising edges and byte 2j + 1 on the falling edges, high nibble first.
std::vector<uint8_t> sdDdrLayout(const std::vector<uint8_t> &b)
{
    std::vector<uint8_t> m(b.size());
    for (size_t j = 0; j + 1 < b.size(); j += 2) {
        m[j] = uint8_t((b[j] & 0xF0) | (b[j + 1] >> 4));
        m[j + 1] = uint8_t((b[j] & 0x0F) << 4 | (b[j + 1] & 0x0F));
    }
    return m;
}

} // namespace

TEST_F(SdioDataDecode, DdrBlocksReadBothHalves)
{
    struct Case {
        const char *what;
        int64_t rate;
        int64_t period;
        bool crcError;
        uint32_t firstPhase; // the rising and falling records of DAT0
    };
    // At 1 GS/s the window is 2 samples (tries 3 ... 0), at 8 GS/s 20 (tries 39 ... 0); a clean
    // block reads right at the first try, one sample (or 19) after the clock edges.
    const Case cases[] = {
        {"1 GS/s", 1000000000, 20, false, 3},
        {"8 GS/s from 39 down", 8000000000, 160, false, 39},
        {"DAT0's CRC16 of both halves off", 1000000000, 20, true, 3},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<uint8_t> data = pattern(512, 3);
        MmcTraffic t(k.period);
        t.Idle(10);
        t.Command(17, 0x1000);
        t.R1(17, 0x900);
        BlockShape s;
        s.width = 4;
        s.ddr = true;
        s.crcError = k.crcError; // bit 8 of DAT0's CRC16 flipped in both halves
        t.Block(sdDdrLayout(data), s);
        t.Idle(30);
        DataMode(false);
        host.Cfg().dwSettings[2] |= 1u << 8;
        const std::vector<Record> r = Decode(t.Finish(), k.rate);
        EXPECT_EQ(bytesOf(r), data);
        const std::vector<Record> crc = OfKind(r, 0xFF000000u, 0x0D000000u);
        ASSERT_EQ(crc.size(), 1u);
        EXPECT_EQ(crc[0].first, k.crcError ? 0x0D800000u : 0x0D000000u);
        const std::vector<Record> rising = OfKind(r, 0xFF000000u, 0x0C000000u);
        const std::vector<Record> falling = OfKind(r, 0xFF000000u, 0x0B000000u);
        ASSERT_EQ(rising.size(), 4u);
        ASSERT_EQ(falling.size(), 4u);
        // A half that never matched ends its search at t = 0; the other lines match at once.
        EXPECT_EQ(rising[0].first, 0x0C000000u | (k.crcError ? 0u : k.firstPhase));
        EXPECT_EQ(falling[0].first, 0x0B000000u | (k.crcError ? 0u : k.firstPhase));
        EXPECT_EQ(rising[1].first, 0x0C000000u | k.firstPhase);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(falling[size_t(i)].second, rising[size_t(i)].second + 1);
        // The four rising-half records first, then the four falling-half ones.
        size_t at = 0;
        while (at < r.size() && (r[at].first >> 24) != 0x0C)
            ++at;
        ASSERT_LT(at + 7, r.size());
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(r[at + i].first >> 24, i < 4 ? 0x0Cu : 0x0Bu);
    }
}

// CMD19's tuning block: the standard 64-byte tuning pattern SD cards send on
// a 4-bit bus after CMD19, is expected as 128 clocks (64 in DDR) and read whole; a block whose
// CRC16 does not match is stored as the failing verdict, as any block's.
TEST_F(SdioDataDecode, TuningBlockAfterCmd19)
{
    const std::vector<uint8_t> tuning = {
        0xFF, 0x0F, 0xFF, 0x00, 0xFF, 0xCC, 0xC3, 0xCC, 0xC3, 0x3C, 0xCC, 0xFF, 0xFE, 0xFF, 0xFE, 0xEF,
        0xFF, 0xDF, 0xFF, 0xDD, 0xFF, 0xFB, 0xFF, 0xFB, 0xBF, 0xFF, 0x7F, 0xFF, 0x77, 0xF7, 0xBD, 0xEF,
        0xFF, 0xF0, 0xFF, 0xF0, 0x0F, 0xFC, 0xCC, 0x3C, 0xCC, 0x33, 0xCC, 0xCF, 0xFF, 0xEF, 0xFF, 0xEE,
        0xFF, 0xFD, 0xFF, 0xFD, 0xDF, 0xFF, 0xBF, 0xFF, 0xBB, 0xFF, 0xF7, 0xFF, 0xF7, 0x7F, 0x7B, 0xDE};
    struct Case {
        const char *what;
        bool ddr;
        bool crcError;
        uint32_t verdict;
    };
    const Case cases[] = {
        {"4-bit", false, false, 0x0D000000u},
        {"4-bit DDR", true, false, 0x0D000000u},
        {"4-bit, DAT0's CRC16 off", false, true, 0x0D800000u},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        MmcTraffic t(20);
        t.Idle(10);
        t.Command(19, 0);
        t.R1(19, 0x900);
        BlockShape s;
        s.width = 4;
        s.ddr = k.ddr;
        s.crcError = k.crcError;
        t.Block(k.ddr ? sdDdrLayout(tuning) : tuning, s);
        t.Idle(30);
        // Another CMD19 and its block: each CMD19 expects its own.
        t.Command(19, 0);
        t.R1(19, 0x900);
        t.Block(k.ddr ? sdDdrLayout(tuning) : tuning, s);
        t.Idle(30);
        DataMode(false);
        if (k.ddr)
            host.Cfg().dwSettings[2] |= 1u << 8;
        const std::vector<Record> r = Decode(t.Finish(), 1000000000);
        std::vector<uint8_t> twice = tuning;
        twice.insert(twice.end(), tuning.begin(), tuning.end());
        EXPECT_EQ(bytesOf(r), twice) << "the tuning pattern, block by block";
        const std::vector<Record> crc = OfKind(r, 0xFF000000u, 0x0D000000u);
        ASSERT_EQ(crc.size(), 2u);
        for (const Record &c : crc)
            EXPECT_EQ(c.first & 0xFF800000u, k.verdict);
        EXPECT_EQ(OfKind(r, 0xFF000000u, 0x02000000u).size(), 2u) << "each block's end bit where 64 bytes end";
    }
}

namespace {

// The records from the first one of `kind` (top byte) on, as many as asked.
std::vector<uint32_t> codesFrom(const std::vector<Record> &r, uint32_t kind, size_t count)
{
    std::vector<uint32_t> out;
    size_t at = 0;
    while (at < r.size() && (r[at].first >> 24) != kind)
        ++at;
    for (; at < r.size() && out.size() < count; ++at)
        out.push_back(r[at].first);
    return out;
}

} // namespace

TEST_F(SdioDataDecode, InterruptPeriodAfterAnSdioWrite)
{
    // A CMD53 write of 16 bytes to function 1 on a 1-bit bus; after the CRC status the card
    // holds DAT1 low (its interrupt) instead of a busy on DAT0.
    const std::vector<uint8_t> data = pattern(16);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(53, 0x80000000u | (1u << 28) | 16u);
    t.R1(53, 0x1000);
    BlockShape s;
    s.width = 1;
    t.Block(data, s);
    t.CrcStatus(0b010, 0);
    t.Idle(60);
    const Capture clean = t.Finish();
    DataMode(true);
    const std::vector<Record> plain = Decode(clean, 1000000000);
    const std::vector<Record> status = OfKind(plain, 0xFF000000u, 0x0A000000u);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(OfKind(plain, 0xFF000000u, 0x01000000u).size(), 0u);
    // DAT1 (channel 3) low from inside the status token to 40 clocks later.
    QByteArray raw = clean.ToRaw(1);
    const int64_t from = status[0].second + 2 * 20, to = status[0].second + 40 * 20;
    ASSERT_LT(to, int64_t(raw.size()));
    for (int64_t k = from; k < to; ++k)
        raw[int(k)] = char(raw[int(k)] & ~0x08);
    const std::vector<Record> r = Decode(Capture::FromRaw(raw, 1), 1000000000);
    EXPECT_EQ(codesFrom(r, 0x0A, 4), (std::vector<uint32_t>{0x0A000005u, 0u, 0x01000000u, 0u}));
    const std::vector<Record> irq = OfKind(r, 0xFF000000u, 0x01000000u);
    ASSERT_EQ(irq.size(), 1u);
    EXPECT_GT(irq[0].second, status[0].second + 5 * 20);
    EXPECT_EQ(OfKind(r, 0xFF000000u, 0x09000000u).size(), 0u);
    size_t end = 0;
    while (end < r.size() && r[end].first != 0x01000000u)
        ++end;
    ASSERT_LT(end + 1, r.size());
    EXPECT_EQ(r[end + 1].second, to); // the period ends where DAT1 rises
}

TEST_F(SdioDataDecode, BusyAfterCmd12)
{
    // A multiple-block read stopped by CMD12: its R1b answer is followed by a busy on DAT0.
    const std::vector<uint8_t> data = pattern(512);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(18, 0x1000);
    t.R1(18, 0x900);
    BlockShape s;
    s.width = 1;
    t.Block(data, s);
    t.Idle(4);
    t.Command(12, 0);
    t.R1(12, 0xB00);
    t.Busy(50);
    t.Idle(30);
    DataMode(true);
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    EXPECT_EQ(bytesOf(r), data);
    const std::vector<Record> busy = OfKind(r, 0xFF000000u, 0x09000000u);
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(codesFrom(r, 0x09, 2), (std::vector<uint32_t>{0x09000000u, 0u}));
    size_t at = 0;
    while (r[at].first != 0x09000000u)
        ++at;
    EXPECT_NEAR(double(r[at + 1].second - r[at].second), 50.0 * 20, 20.0);
    EXPECT_EQ(OfKind(r, 0xFF000000u, 0x0A000000u).size(), 0u); // no CRC status on a read
}

TEST_F(SdioDataDecode, FourBitBusWithOnlyDat0Toggling)
{
    // After ACMD6 the bus is 4-bit and a read expects 1,024 clocks a line; a card that drives
    // DAT0 alone sends 128 bytes in them, decoded as on a 1-bit bus with one phase record.
    const std::vector<uint8_t> data = pattern(128, 5);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(55, 0x12340000);
    t.R1(55, 0x120);
    t.Command(6, 2);
    t.R1(6, 0x920);
    t.Idle(4);
    t.Command(17, 0x1000);
    t.R1(17, 0x900);
    BlockShape s;
    s.width = 1;
    t.Block(data, s);
    t.Idle(30);
    DataMode(true);
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    EXPECT_EQ(bytesOf(r), data);
    const std::vector<Record> crc = OfKind(r, 0xFF000000u, 0x0D000000u);
    ASSERT_EQ(crc.size(), 1u);
    EXPECT_EQ(crc[0].first, 0x0D000000u);
    EXPECT_EQ(OfKind(r, 0xFF000000u, 0x0C000000u).size(), 1u);
}

TEST_F(SdioDataDecode, DdrSdioWriteWaitsForItsCrcStatus)
{
    // A CMD53 block-mode write of function 1 (512 bytes: 512 clocks on a DDR bus), then the
    // card's CRC status and busy on DAT0.
    const std::vector<uint8_t> data = pattern(512, 7);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(53, 0x80000000u | (1u << 28) | (1u << 27) | 1u);
    t.R1(53, 0x1000);
    BlockShape s;
    s.width = 4;
    s.ddr = true;
    t.Block(sdDdrLayout(data), s);
    t.CrcStatus(0b010, 30);
    t.Idle(30);
    DataMode(false);
    host.Cfg().dwSettings[2] |= 1u << 8;
    const std::vector<Record> r = Decode(t.Finish(), 1000000000);
    EXPECT_EQ(bytesOf(r), data);
    EXPECT_EQ(OfKind(r, 0xFF000000u, 0x0D000000u).at(0).first, 0x0D000000u);
    EXPECT_EQ(OfKind(r, 0xFF000000u, 0x0F000000u).at(0).first, 0x0F000075u);
    EXPECT_EQ(codesFrom(r, 0x0A, 4), (std::vector<uint32_t>{0x0A000005u, 0u, 0x09000000u, 0u}));
}
