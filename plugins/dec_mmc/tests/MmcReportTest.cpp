// The MMC report as testing/report's Python reader reads it: built in the test process from
// record lists (the command report, the data report's phase-delay, BUSY and explanation lines),
// and from the plug-in's own decode of a CMD17 read.
#include "MmcHostFixture.h"

#include "plugins/dec_mmc/VoMMC.h"

#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using namespace mmctest;

namespace {

// The report callback receives nothing but bytes and a count, so the text has to gather in a
// global. reportOf empties it before each report.
QByteArray g_text;

// Appends by count, so the bytes need no terminator. A null pointer or a zero count adds nothing,
// and the answer is still true.
bool collect(const char *bytes, uint32_t count)
{
    if (bytes && count)
        g_text.append(bytes, int(count));
    return true;
}

// The default mode gives the command report with its seven columns; tests that need the data
// layouts change it. At the default 8 GS/s one sample is 125 ps, which is where the expected
// delays and times in most tests come from.
struct ReportSetup {
    uint16_t mode = 0x2005;
    uint32_t options = 0x62 | kOptLayout;
    uint64_t rate = 8000000000ull;
};

// The report of a record list, as VoMMC writes it after a decode that left these records.
ReportTable reportOf(const std::vector<std::pair<uint32_t, int64_t>> &records, const ReportSetup &s)
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = sizeof *cfg;
    // The configuration keeps a pointer to this local, so it has to live as long as the calls that
    // take cfg. Nothing here sets it to another value.
    uint32_t stop = 0;
    cfg->pStopWord = &stop;
    cfg->wDecoderFlags = s.mode;
    cfg->dwSettings[0] = s.options;
    cfg->u64SampleRate = s.rate;
    std::strcpy(cfg->szReportName, "mmc_report");
    cfg->pfnReportLine = &collect;
    g_text.clear();
    mmc::VoMMC d;
    // The records take the place of a decode, so all of them are in d before its stores are
    // published and the report is built.
    for (const auto &r : records)
        d.AddRecord(r.first, r.second);
    d.PublishStores(cfg.get());
    d.BuildReport(cfg.get());
    return ReadReport(g_text, ReportCells::Trimmed);
}

// A command token's records as the decoder stores them (48 bits).
void token(std::vector<std::pair<uint32_t, int64_t>> &r, const std::vector<uint8_t> &b, uint32_t first, int64_t at,
           int32_t offset = 0, uint32_t timing = 0)
{
    // One token becomes eleven records: its six bytes in the low 8 bits of the first six, eight
    // samples apart, then five that close it. The caller's first word already carries byte 0
    // (0xF0000046 ends in 0x46 for CMD6). b[0] is not read here, so the two have to be kept in
    // step by hand.
    r.push_back({first, at});
    // The 50 in this field is what the report prints as "50MHz".
    r.push_back({0xD0F00000u + ((0x800u + 50) << 8) + b[1], at + 8});
    r.push_back({0xD0000000u + (timing << 20) + b[2], at + 16});
    r.push_back({0xD0000000u + b[3], at + 24});
    r.push_back({0xD0000000u + b[4], at + 32});
    r.push_back({0xC0000000u + b[5], at + 40});
    r.push_back({12, at + 48});
    r.push_back({0, at + 48});
    // The offset is a signed count of samples stored in an unsigned word: -1 becomes 0xFFFFFFFF
    // and is reported as -125 ps at 8 GS/s.
    r.push_back({uint32_t(offset), at + 49});
    r.push_back({20, at + 50});
    r.push_back({0, at + 51});
}

} // namespace

TEST(MmcReport, NothingDecodedWritesTheHeaderOnly)
{
    // A list with this record alone holds no token, so the column names are written and no row
    // follows.
    const ReportTable t = reportOf({{0x30000000u, 1000}}, ReportSetup());
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Command", "Response", "Argument (h)", "CRC7 (h)", "Frequency", "Timing",
                                      "Information"}));
    EXPECT_TRUE(t.rows.empty());
}

TEST(MmcReport, CommandLinesWithArgumentsBeforeTheResponse)
{
    std::vector<std::pair<uint32_t, int64_t>> r;
    // The argument 0x03B70200 splits into access 3, index 0xB7 (183) and value 2, which are the
    // numbers the four argument rows must show.
    const std::vector<uint8_t> cmd = MmcTraffic::CommandBytes(6, 0x03B70200);
    const std::vector<uint8_t> resp = MmcTraffic::ResponseBytes(6, 0x00000900);
    token(r, cmd, 0xF0000046, 100, 1, 0xA);
    token(r, resp, 0xE0001B06, 300, -1, 0xD);
    r.push_back({0x30000000u, 500});
    ReportSetup s;
    s.options |= kOptAdv;
    const ReportTable t = reportOf(r, s);
    ASSERT_TRUE(t.ok);
    ASSERT_GE(t.rows.size(), 7u);
    EXPECT_EQ(t.rows[0].cells.value(0), "CMD06:SWITCH"); // " CMD06:SWITCH", trimmed
    EXPECT_EQ(t.rows[0].cells.value(2), "03 B7 02 00");
    // The last token byte is the CRC7 shifted left by one with the end bit 1 below it, so taking
    // off 1 and halving gives back the CRC7.
    EXPECT_EQ(t.rows[0].cells.value(3), QString::asprintf("%02X", (cmd[5] - 1) / 2));
    EXPECT_EQ(t.rows[0].cells.value(4), "50MHz");
    EXPECT_EQ(t.rows[0].cells.value(5), "Ncc: 12");
    EXPECT_EQ(t.rows[0].cells.value(6), "Phase Delay: 125 ps");
    const QStringList args = {"[25:24] Access: 3h, Write Byte", "[23:16] Index: B7h (183)", "[15:8] Value: 2h",
                              "BUS_WIDTH[183]: 8 bit data bus"};
    // The four argument rows follow the command's row 0 as rows 1 to 4, so the response can only
    // come at row 5.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.rows[size_t(1 + i)].cells.value(2), args[i]);
    EXPECT_EQ(t.rows[5].cells.value(1), "R1b:CMD6:SWITCH");
    EXPECT_EQ(t.rows[5].cells.value(6), "Phase Delay: -125 ps");
    EXPECT_EQ(t.rows[6].cells.value(2), "[25] DEVICE_IS_LOCKED: Device unlocked");
    // The BUSY statistics close the report in the last column.
    EXPECT_EQ(t.rows[t.rows.size() - 4].cells.value(6), "--- BUSY Statistics ---");
    EXPECT_EQ(t.rows[t.rows.size() - 3].cells.value(6), "BUSY Count: 0");
}

TEST(MmcReport, DataLayoutResponseOfSwitch)
{
    std::vector<std::pair<uint32_t, int64_t>> r;
    r.push_back({0x30000000u, 0});
    token(r, MmcTraffic::CommandBytes(6, 0x03A20100), 0xF0000046, 100);
    token(r, MmcTraffic::ResponseBytes(6, 0x800), 0xE0001B06, 300);
    // The printed duration comes from the record's low field, not from the stamps: 800 is shown as
    // 800.000 ns, although samples 400 to 1200 are only 100 ns apart at 8 GS/s.
    r.push_back({0x09000000u + (1u << 20) + 800, 400});
    r.push_back({0u, 1200});
    r.push_back({0x09000000u + (1u << 20) + 300, 1300});
    r.push_back({0u, 1600});
    r.push_back({0x30000000u, 2000});
    ReportSetup s;
    s.mode = 0x2015;
    const ReportTable t = reportOf(r, s);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 10);
    ASSERT_GE(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[1].cells.value(1), "R1Bb:CMD6:SWITCH");
    EXPECT_EQ(t.rows[1].cells.value(6), QString::asprintf("%02X", (MmcTraffic::ResponseBytes(6, 0x800)[5] - 1) / 2));
    EXPECT_EQ(t.rows[2].cells.value(0), "BUSY (800.000 ns)");
    EXPECT_EQ(t.rows[3].cells.value(0), "BUSY (300.000 ns)");
    const size_t n = t.rows.size();
    // 800 ns and 300 ns add up to 1.100 us. The row numbers in the next two texts count from 1, so
    // "row 3" is t.rows[2], and the times are the start stamps: 400 samples of 125 ps are 50 ns,
    // 1300 are 162.5 ns.
    EXPECT_EQ(t.rows[n - 3].cells.value(9), "Total BUSY: 1.100 us");
    EXPECT_EQ(t.rows[n - 2].cells.value(9), "Max BUSY: 800.000 ns @ row 3 (t=50.000 ns)");
    EXPECT_EQ(t.rows[n - 1].cells.value(9), "Min BUSY: 300.000 ns @ row 4 (t=162.500 ns)");
    // The statistics line carries the sample where the longest BUSY began, not the place of the
    // line in the report.
    EXPECT_EQ(t.rows[n - 2].clock, 400);
}

TEST(MmcReport, PhaseDelaysByTheDecodesRate)
{
    struct Case {
        uint64_t rate;
        std::vector<uint32_t> delays;
        QStringList cells;
    };
    // Bit 20 of a delay word makes the result negative, and the low bits count samples. A count of
    // 60 at 8 GS/s fails just as 30 does at 4 GS/s, both being 7.5 ns. At 4 GS/s, 8 samples stay 8
    // (2 ns), while 21 come out as one sample, 250 ps.
    const Case cases[] = {
        {8000000000ull,
         {0x0C000001, 0x0C100001, 0x0C00003C, 0x0C000000},
         {"Phase Delay: (D0R)125 ps", "Phase Delay: (D1R)-125.0 ps", "Phase delay(D2R) failed", ""}},
        // P = 10 at 4 GS/s: 15 samples searched are 5 samples of shift (1250 ps), 30 the limit.
        {4000000000ull,
         {0x0C00000F, 0x0C00001E, 0x0C000008, 0x0C100015},
         {"Phase Delay: (D0R)1250 ps", "Phase delay(D1R) failed", "Phase Delay: (D2R)2 ns",
          "Phase Delay: (D3R)-250.0 ps"}},
    };
    for (const Case &c : cases) {
        std::vector<std::pair<uint32_t, int64_t>> r;
        r.push_back({0x30000000u, 0});
        r.push_back({0x0F000000u, 10});
        r.push_back({0x05000001u, 11});
        // The words hold no line number, so their order alone assigns them to D0 to D3. The stamps
        // run 100, 102, 104, 106.
        for (int i = 0; i < 4; ++i)
            r.push_back({c.delays[size_t(i)], 100 + 2 * i});
        r.push_back({0x30000000u, 200});
        ReportSetup s;
        s.mode = 0x2019;
        s.options |= kOptData;
        s.rate = c.rate;
        const ReportTable t = reportOf(r, s);
        ASSERT_TRUE(t.ok);
        // Without data bytes the delays share the block's start line, stamped at the fourth.
        ASSERT_GE(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0].cells.value(0), "SC=1");
        EXPECT_EQ(t.rows[0].cells.mid(2, 4), c.cells) << c.rate;
        EXPECT_EQ(t.rows[0].clock, 106);
    }
}

TEST(MmcReport, ReplayProtectedFrameFields)
{
    std::vector<std::pair<uint32_t, int64_t>> r;
    r.push_back({0x30000000u, 0});
    r.push_back({0x0F000000u, 10});
    r.push_back({0x05000001u, 11});
    // The data byte sits in bits 16 to 23. Bytes 0 to 499 are zero and bytes 500 to 511 hold 1 to
    // 12, so each byte of the last field can be told from its neighbours.
    for (int i = 0; i < 512; ++i)
        r.push_back({0x9E000000u + (uint32_t(i >= 500 ? i - 500 + 1 : 0) << 16), 20 + i});
    r.push_back({0x30000000u, 1000});
    ReportSetup s;
    s.mode = 0x2019;
    s.options |= kOptData | kOptAdv;
    const ReportTable t = reportOf(r, s);
    ASSERT_TRUE(t.ok);
    QStringList labels;
    for (const ReportRow &row : t.rows)
        if (row.cells.value(1).contains('['))
            labels << row.cells.value(1);
    // Labels count down from the end of the block: byte i is D[511 - i]. Bytes 500 to 503 (01 02
    // 03 04) are therefore [11:8], and bytes 510 and 511 (0B 0C) are [1:0].
    EXPECT_TRUE(labels.contains("D[511:316][Stuff Bytes]"));
    EXPECT_TRUE(labels.contains("D[315:284][Key/ (MAC)]"));
    EXPECT_TRUE(labels.contains("D[283:28][Data]"));
    EXPECT_TRUE(labels.contains("D[27:12][Nonce]"));
    EXPECT_TRUE(labels.contains("D[11:0][Other Parameters]"));
    EXPECT_TRUE(labels.contains("[11:8]Write Counter = 01020304h"));
    EXPECT_TRUE(labels.contains("[1:0]Req/ Resp = 0B0Ch"));
}

