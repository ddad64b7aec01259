// The SDQ plug-in's exports as a host sees them: what GetPluginInfo and the names describe,
// DefaultSettings, labels of both framings through DataConv, the two report layouts as
// testing/report's reader reads them, the width table the models share, and DecodeProc/ReportProc
// over host streams.
#include "SdqBus.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <string>
#include <vector>

using namespace SdqBus;

namespace {

constexpr uint64_t kPluginRate = 1000000;

// Global because pfnReportLine takes a plain function, which has no object to collect into. It
// keeps growing until cleared, so a test clears it before each report.
QByteArray g_sdqLines;
bool collectLines(const char *bytes, uint32_t count)
{
    g_sdqLines.append(bytes, int(count));
    return true;
}

// One string per row with the cells joined by '|'. The row's clock is left out, so comparing these
// texts compares cells and not times.
std::vector<std::string> rowTexts(const ReportTable &table)
{
    std::vector<std::string> rows;
    for (const ReportRow &r : table.rows)
        rows.push_back(r.cells.join('|').toStdString());
    return rows;
}

// A transaction is written when the next reset ends, hence the second Reset. That one has no bytes
// after it and adds no report row.
PulseTrain threeBytes()
{
    PulseTrain t(kPluginRate, true);
    t.Space(200000);
    ResetWriter(t).Reset().Write({0x33, 0x01, 0xA5}).Idle().Reset().Idle();
    t.Space(100000);
    return t;
}

// Appends the command 0x41 and then 'a' to 't', and sends the whole vector, so the caller must
// pass an empty one. Afterwards index 0 is the command and 1 to 20 are the data.
PulseTrain commandAndTwentyBytes(std::vector<uint8_t> *bytes)
{
    PulseTrain t(kPluginRate, true);
    t.Space(200000);
    bytes->push_back(0x41);
    for (int i = 0; i < 20; ++i)
        bytes->push_back(uint8_t('a' + i));
    GapWriter(t).Frame(*bytes, 200000);
    t.Space(100000);
    return t;
}

} // namespace

class SdqPluginTest : public PluginHostFixture
{
protected:
    SdqPluginTest() : PluginHostFixture("dec_sdq", kPluginRate) {}
    // u64Identity carries the address of the plug-in's width table in this process. The table
    // changes with later decodes, so tests copy the entries out before the next Run.
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
};

TEST_F(SdqPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 1);
    EXPECT_STREQ(info.szName, "SDQ");
    EXPECT_EQ(host.DisplayName(), "SDQ");
    host.Cfg().iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), "3 SDQ");
    EXPECT_EQ(host.ReportColumns(), "Clock,Cmd(h),D0,D1,D2,D3,D4,D5,D6,D7,CRC");
    // The model sits in bits 12 to 15 and picks the columns: 1 has the stream layout, 0 and 2
    // share the transaction layout.
    host.Cfg().dwSettings[0] = 1 << 12;
    EXPECT_EQ(host.ReportColumns(), "Clock,Cmd(h),Length,Data(h),ASCII");
    host.Cfg().dwSettings[0] = 2 << 12;
    EXPECT_EQ(host.ReportColumns(), "Clock,Cmd(h),D0,D1,D2,D3,D4,D5,D6,D7,CRC");

    // Filled with ones first, so that the values checked below must come from DefaultSettings.
    for (int w = 0; w < 3; ++w)
        host.Cfg().dwSettings[w] = 0xFFFFFFFFu;
    host.Cfg().wDecoderFlags = 0x55;
    host.Cfg().dwInputCount = 4;
    host.Cfg().iDlgResult = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0xEB1052u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0x55u); // not DefaultSettings' to write
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

TEST_F(SdqPluginTest, LabelsOfBothFramings)
{
    // In a reset-framed byte code 0xEfnnkkvv, nn is the byte count, kk the index and vv the value.
    // 0xE10302A5 is index 2 of 3, the last byte, so f decides: 1 gives CRC, 0 CRC ERR and 2 plain
    // DAT. 0xE1010033 is first and last at once, and being the command wins.
    struct Case {
        uint32_t word0, code;
        const char *text;
    } const cases[] = {
        {0, 0xD0000000, "Reset"},          {0, 0xC0000000, "PRESENCE"},
        {0, 0xE1030033, "CMD: 33"},        {0, 0xE1030101, "DAT: 01"},
        {0, 0xE10302A5, "CRC: A5"},        {0, 0xE00302A5, "CRC ERR: A5"},
        {0, 0xE20302A5, "DAT: A5"},        {0, 0xE1010033, "CMD: 33"},
        {0, 0xA0000000, ""},               {0x1000, 0xFE000041, "C: 41"},
        {0x1000, 0xEE000061, "61"},        {0x1000, 0xD0000001, "1"},
        {0x1000, 0xD0000000, "0"},         {0x1000, 0xA0000000, ""},
        {0x1000, 0x10000000, ""},
    };
    for (const Case &c : cases) {
        host.Cfg().dwSettings[0] = c.word0;
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        // A code with an empty text, such as a gap or an end, must also report that it has no
        // label.
        EXPECT_EQ(label.has, c.text[0] != 0) << std::hex << c.code;
    }
    // Model 1: a command's colour by its bit 0, its data alike.
    host.Cfg().dwSettings[0] = 0x1000;
    // The second hex digit carries the direction from command to data: E when the command's bit 0
    // is set, as in 0x41, and F when it is clear, as in 0x40.
    EXPECT_EQ(host.Label(0xFE000041).fillColor, host.Label(0xEE000061).fillColor);
    EXPECT_NE(host.Label(0xFE000041).fillColor, host.Label(0xFF000040).fillColor);
    EXPECT_EQ(host.Label(0xFF000040).fillColor, host.Label(0xEF000061).fillColor);
    host.Cfg().dwSettings[0] = 0;
    EXPECT_NE(host.Label(0xE10302A5).fillColor, host.Label(0xE00302A5).fillColor);
}

// Models 0 and 2: one line per transaction, the last byte in the CRC column.
TEST_F(SdqPluginTest, FrameReportOfAThreeByteTransaction)
{
    for (uint32_t model : {0u, 2u}) {
        host.Cfg().dwSettings[0] = model << 12;
        const int n = Run(threeBytes().ToCapture(0, 1000), kPluginRate);
        // Guards the read of pPositions[3] below.
        ASSERT_GT(n, 4);
        const ReportTable table = ReadReport(host.Report());
        ASSERT_TRUE(table.ok);
        EXPECT_EQ(table.columns, (QStringList{"Cmd(h)", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "CRC"}));
        ASSERT_EQ(table.rows.size(), 1u);
        // Codes 0 to 2 are the gap, Reset and Presence, so position 3 is the command byte, and the
        // row takes its clock from there.
        EXPECT_EQ(table.rows[0].clock, host.Cfg().pPositions[3]);
        EXPECT_EQ(table.rows[0].cells[0], "33 ");
        EXPECT_EQ(table.rows[0].cells[1], "01 ");
        EXPECT_EQ(table.rows[0].cells[9], "A5 ");
        // Cells 2 to 8 are D1 to D7, which a transaction with one data byte leaves blank. They are
        // trimmed because padding is allowed.
        for (int c = 2; c < 9; ++c)
            EXPECT_EQ(table.rows[0].cells[c].trimmed(), "") << c;
    }
}

// Model 1: a command and 20 data bytes as two lines of 16 and 4, and the width table after a
// model 1 decode that followed a model 0 one.
TEST_F(SdqPluginTest, StreamReportAndTheSharedWidthTable)
{
    // Model 0 has to run first: the second width check depends on what this decode leaves in the
    // table.
    host.Cfg().dwSettings[0] = 0;
    Run(threeBytes().ToCapture(0, 1000), kPluginRate);
    std::vector<int32_t> widths(Widths(), Widths() + 12);
    EXPECT_EQ(widths, (std::vector<int32_t>{150, 50, 50, 50, 50, 50, 50, 50, 50, 150, 0, 0}));

    std::vector<uint8_t> bytes;
    const PulseTrain t = commandAndTwentyBytes(&bytes);
    host.Cfg().dwSettings[0] = 1 << 12;
    const int n = Run(t.ToCapture(0, 1000), kPluginRate);
    widths.assign(Widths(), Widths() + 12);
    // Model 1 replaces the first five entries. Entries 5 to 9, four 50s and the 150, are still
    // those of the model 0 decode.
    EXPECT_EQ(widths, (std::vector<int32_t>{70, 70, 600, 250, 0, 50, 50, 50, 50, 150, 0, 0}));
    const _PLUGINCFG &cfg = host.Cfg();
    std::vector<int64_t> dataStarts;
    // Data codes start with E and command codes with F, so 20 starts are found and not 21.
    for (int i = 0; i < n; ++i)
        if ((cfg.pCodes[i] >> 28) == 0xE)
            dataStarts.push_back(cfg.pPositions[i]);
    ASSERT_EQ(dataStarts.size(), 20u);
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"Cmd(h)", "Length", "Data(h)", "ASCII"}));
    ASSERT_EQ(table.rows.size(), 2u);
    QString first, second;
    for (int i = 1; i <= 16; ++i)
        first += QString::asprintf("%02X ", bytes[size_t(i)]);
    for (int i = 17; i <= 20; ++i)
        second += QString::asprintf("%02X ", bytes[size_t(i)]);
    // The length counts the data bytes in decimal, without the command. The line's clock is that
    // of its first data byte, not of the command.
    EXPECT_EQ(table.rows[0].cells, (QStringList{"41", "20 ", first, "abcdefghijklmnop"}));
    EXPECT_EQ(table.rows[0].clock, dataStarts[0]);
    // The second line continues the same frame with bytes 17 to 20, so its clock is the start at
    // index 16. Its first two cells are not compared.
    EXPECT_EQ(table.rows[1].cells.mid(2), (QStringList{second, "qrst"}));
    EXPECT_EQ(table.rows[1].clock, dataStarts[16]);
}

TEST_F(SdqPluginTest, EmptyCaptureAndNoReport)
{
    PulseTrain quiet(kPluginRate, true);
    quiet.Space(3000000);
    // Without edges there are two gap codes, at positions 0 and 1, and Run returns the index of
    // the last position. The report still has its header, but no rows.
    EXPECT_EQ(Run(quiet.ToCapture(0, 1000), kPluginRate), 1);
    ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_TRUE(table.rows.empty());
    host.Cfg().dwFlags |= kCfgNoReport;
    Run(threeBytes().ToCapture(0, 1000), kPluginRate);
    // With the flag set even the header is missing, unlike the report of an empty capture.
    EXPECT_TRUE(host.Report().isEmpty());
}

TEST_F(SdqPluginTest, StreamEntriesGiveAnalysisRecords)
{
    for (uint32_t word0 : {0u, 0x1000u}) {
        std::vector<uint8_t> bytes;
        const Capture capture = (word0 ? commandAndTwentyBytes(&bytes) : threeBytes()).ToCapture(0, 1000);
        host.Cfg().dwSettings[0] = word0;
        host.Cfg().pfnDataCheck = nullptr;
        const int n = Run(capture, kPluginRate);
        // Model 0 stores a code at every position including the last, model 1 one code fewer than
        // positions. Reading n + 1 codes for model 1 would take in an entry that is not a code.
        const int codes = word0 ? n : n + 1;
        std::vector<uint32_t> expectedCodes(host.Cfg().pCodes, host.Cfg().pCodes + codes);
        std::vector<int64_t> positions(host.Cfg().pPositions, host.Cfg().pPositions + n + 1);
        const ReportTable viaAnalysis = ReadReport(host.Report());

        // A lambda can become a plain function pointer only without captures, so it reaches the
        // capture through this static. The initialiser runs once, so the pointer is set anew in
        // each pass, and the capture must outlive the calls below.
        static const Capture *served = nullptr;
        served = &capture;
        host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        StreamHost streams;
        // The three entries run in this order on one StreamHost: InitProc, then DecodeProc, whose
        // codes and positions are checked, then ReportProc on the same streams.
        EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
        EXPECT_EQ(streams.Codes(), expectedCodes) << word0;
        EXPECT_EQ(streams.Positions(), positions) << word0;
        // Otherwise the lines of the model 0 pass would stand in front of those of model 1.
        g_sdqLines.clear();
        host.Cfg().pfnReportLine = &collectLines;
        EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
        host.Cfg().pfnReportLine = nullptr;
        const ReportTable viaStreams = ReadReport(g_sdqLines);
        EXPECT_EQ(rowTexts(viaStreams), rowTexts(viaAnalysis)) << word0;
    }
}
