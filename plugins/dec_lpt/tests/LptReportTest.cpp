// The LPT labels, channel names and reports as a host sees them, the reports read by
// testing/report's Python reader: runs of bytes by kind and gap, the Address Table Report with a
// table file in the data folder (and without one), and the outside host's streams.
#include "plugins/dec_lpt/tests/LptHostFixture.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace {

// Palette fill colour of index 2 (the default Read Data colour).
constexpr uint32_t kFill2 = 0x99FFFF;

} // namespace

class LptReportTest : public LptHostTest
{
protected:
    ReportTable Report(const LptSignal &g)
    {
        // At 100 MS/s the gap that joins bytes into a line is 100 samples; a cycle takes 24.
        Run(g.ToCapture(), 100000000);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    void WriteTable(const QByteArray &text)
    {
        QFile f(QDir(host.DataFolder()).filePath("JxLPTAddrTbl.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(LptReportTest, LabelsAndChannelNames)
{
    host.Cfg().dwLabelStyle = 0;
    const DecodeLabel read = host.Label(0x410002);
    EXPECT_TRUE(read.has);
    EXPECT_EQ(read.text, "R/D:41");
    EXPECT_EQ(read.fillColor, kFill2);
    EXPECT_EQ(read.style, 24u);
    EXPECT_EQ(host.Label(5).text, "ERR");
    EXPECT_FALSE(host.Label(4).has);
    // A kind past the table: no label, and the label word says so.
    char text[16] = {};
    host.Cfg().dwLabelStyle = 24;
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 6, text, sizeof text), 0);
    EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);

    EXPECT_EQ(host.ChannelName(0), "Data0");
    EXPECT_EQ(host.ChannelName(11), "/nAStrb");
    // Only /nIntr enabled: input 12 carries it, input 13 nothing (its channel number).
    host.Cfg().dwSettings[0] |= 1u << 9;
    host.Cfg().iChannelMap[13] = 21;
    EXPECT_EQ(host.ChannelName(12), "/nIntr");
    EXPECT_EQ(host.ChannelName(13), "21");
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwInputs, 14u);
    EXPECT_STREQ(info.szName, "LPT");
    EXPECT_TRUE(host.ReportColumns().startsWith("Clock,R/W,Addr/Data,D0,D1,"));
    EXPECT_TRUE(host.ReportColumns().endsWith(",D15,ASCII"));
}

TEST_F(LptReportTest, SeventeenReadBytesGiveTwoLines)
{
    LptSignal g;
    g.Pause(20);
    for (int i = 0; i < 17; ++i)
        g.Transfer(false, false, uint8_t('A' + i));
    g.Transfer(false, true, 0x01);
    const ReportTable table = Report(g);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns.size(), 19);
    ASSERT_EQ(table.rows.size(), 3u);
    const ReportRow &first = table.rows[0];
    EXPECT_EQ(first.cells.mid(0, 3), (QStringList{"Read", "Data", "41"}));
    EXPECT_EQ(first.cells.value(17), "50");
    EXPECT_EQ(first.cells.value(18), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(table.rows[1].cells.mid(0, 4), (QStringList{"Read", "Data", "51", ""}));
    EXPECT_EQ(table.rows[1].cells.value(18), "Q");
    // A write after the reads starts its own line, however close.
    EXPECT_EQ(table.rows[2].cells.mid(0, 3), (QStringList{"Write", "Data", "01"}));
    EXPECT_EQ(table.rows[2].cells.value(18), ".");
}

TEST_F(LptReportTest, AGapLongerThanTheRateInMegahertzEndsTheLine)
{
    LptSignal g;
    g.Pause(20);
    g.Transfer(false, false, 1);
    g.Pause(200); // past the gap of 100 samples
    g.Transfer(false, false, 2);
    const ReportTable table = Report(g);
    ASSERT_EQ(table.rows.size(), 2u);
}

TEST_F(LptReportTest, AddressTableReportNamesTheAddress)
{
    WriteTable("; the ports\r\n[Device]\r\nAddr = 10, Control\r\nAddr=3F, Status\r\n[Other]\r\nAddr = 10, Wrong\r\n");
    host.Cfg().dwSettings[0] |= 1u << 12;
    host.Cfg().u64Reserved168 = 1;
    LptSignal g;
    g.Pause(20);
    g.Transfer(true, true, 0x10);
    g.Transfer(false, true, 0x7F);
    g.Transfer(true, false, 0x3F);
    g.Transfer(true, false, 0x22);
    g.Transfer(false, false, 0x01);
    g.Transfer(false, false, 0x02);
    ReportTable table = Report(g);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"Address", "Data"}));
    std::vector<QStringList> cells;
    for (const ReportRow &row : table.rows)
        cells.push_back(row.cells);
    EXPECT_EQ(cells, (std::vector<QStringList>{
                         {"Control(10)", "7F"}, {"Status(3F)", ""}, {"22", "01"}, {"", "02"}}));
    // The host's word at 168 clear, or no table file: plain values.
    host.Cfg().u64Reserved168 = 0;
    table = Report(g);
    ASSERT_FALSE(table.rows.empty());
    EXPECT_EQ(table.rows[0].cells.value(0), "10");
    host.Cfg().u64Reserved168 = 1;
    QFile::remove(QDir(host.DataFolder()).filePath("JxLPTAddrTbl.txt"));
    table = Report(g);
    ASSERT_FALSE(table.rows.empty());
    EXPECT_EQ(table.rows[0].cells.value(0), "10");
}

namespace {

const Capture *g_capture = nullptr;
QByteArray g_lines;

} // namespace

TEST_F(LptReportTest, StreamHostGetsTheRecordsOfAnalysis)
{
    LptSignal g;
    g.Pause(20);
    g.Transfer(true, true, 0x10);
    g.Transfer(false, false, 0x55);
    const Capture capture = g.ToCapture();
    ASSERT_EQ(Run(capture, 10000000), 4);
    const std::vector<uint32_t> codes = host.Codes();
    const std::vector<int64_t> positions = host.Positions();

    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    _PLUGINCFG cfg;
    std::memcpy(&cfg, &host.Cfg(), sizeof cfg);
    g_capture = &capture;
    cfg.pfnSample = [](int64_t index, uint8_t *word) { return g_capture->Sample(index, word); };
    cfg.pfnDataCheck = nullptr;
    uint32_t stop = 0;
    cfg.pStopWord = &stop;
    ASSERT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);
    EXPECT_EQ(streams.Positions(), positions);
    g_lines.clear();
    cfg.pfnReportLine = [](const char *bytes, uint32_t count) {
        if (bytes && count)
            g_lines.append(bytes, int(count));
        return true;
    };
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    EXPECT_TRUE(g_lines.contains("\"Write\",\"Address\",\"10\"")) << g_lines.left(400).toStdString();
    EXPECT_TRUE(g_lines.contains("\"Read\",\"Data\",\"55\""));
    g_capture = nullptr;
}
