// The exports as the hosts call them: information values, labels, channel names, column lists,
// the reports, and the stream exports driven by an outside host's streams.
#include "plugins/dec_irda/tests/IrdaHostFixture.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <string>

// Reads the plug-in's description first, then the settings the fixture loaded as its defaults, so
// both a changed export and a changed default show up here.
TEST_F(IrdaHostTest, InformationAndDefaults)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "IrDA");
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    ASSERT_NE(host.Bind().InitProc, nullptr);
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.wDecoderFlags, 1);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    // Word 1 packs one colour per hex digit, lowest first: start 0, data 1, stop 2, address 3,
    // check 4.
    EXPECT_EQ(cfg.dwSettings[1], 0x43210u);
    // Words 2 and 3 go together as mode and bit rate. SetMode writes 4 for every mode but SIR and
    // HDLC, so the default is the 4 Mbit/s layer at its own rate.
    EXPECT_EQ(cfg.dwSettings[2], 4u);
    EXPECT_EQ(cfg.dwSettings[3], 4000000u);
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
}

TEST_F(IrdaHostTest, Labels)
{
    struct Case {
        uint32_t code;
        const char *text;
        bool has;
        int colour;
    };
    Irda::Word(&host.Cfg(), 1) = 0x9ABCD; // start 13, data 12, stop 11, address 10, check 9
    // The top byte picks the text and the low byte is the value shown: 0x04001234 reads "CRC:34",
    // without the 12. The last two rows differ in kind: 0x80000000 has text but reports no label,
    // while 0x02000000 reports a label whose text is empty.
    const Case cases[] = {
        {0x40000055, "Data: 55", true, 12}, {0x080000A1, "Addr:A1", true, 10}, {0x04001234, "CRC:34", true, 9},
        {0x20000000, "Start", true, 13},    {0x10000000, "Stop", true, 11},    {0x01000000, "PA", true, 13},
        {0x80000000, "unknown", false, -1}, {0x02000000, "", true, 0},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.has, c.has) << std::hex << c.code;
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        if (c.colour >= 0) {
            EXPECT_EQ(label.style, 24u);
        } else {
            EXPECT_EQ(label.style, 0u);
        }
    }
    // With the second argument true, the same code gives the bare value without its "Data: "
    // prefix.
    EXPECT_EQ(host.Label(0x40000055, true).text, "55");
}

TEST_F(IrdaHostTest, ChannelNameAndColumns)
{
    // The name is built from the mapped capture channel, not from the input's index, so input 0
    // mapped to 5 reads "5 Data".
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), "5 Data");
    EXPECT_EQ(host.ChannelName(1), ""); // only one input exists
    // The expected list has 19 names: Clock, D0 to D15, ASCII and Information.
    QString sir = "Clock";
    for (int i = 0; i < 16; ++i)
        sir += QString(",D%1").arg(i);
    sir += ",ASCII,Information";
    EXPECT_EQ(host.ReportColumns(), sir);
    // The list must stay the same when the mode changes, although an HDLC report itself puts State
    // and Detail in front of the bytes.
    SetMode(Irda::kModeHdlc, 1152000);
    EXPECT_EQ(host.ReportColumns(), sir);
}

TEST_F(IrdaHostTest, SirReportSixteenBytesALine)
{
    SetMode(Irda::kModeSir, 115200);
    const uint64_t rate = 16000000;
    IrdaGenerator gen(rate, 115200);
    // These are 31 characters, so the first row takes 16 and the second the other 15, whose last
    // byte, 't' or 74, lands in cell 14.
    const std::string text = "Sixteen per line, then the rest";
    for (char c : text)
        gen.SirChar(uint8_t(c));
    // The route is set before Decode, and the report is read back only after it.
    host.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    Decode(gen.Build(), rate);
    const ReportTable report = ReadReport(host.Report());
    const QStringList &columns = report.columns;
    const std::vector<ReportRow> &rows = report.rows;
    // The clock is not counted here: 16 byte columns, ASCII and Information make 18, so cell 16 is
    // the text and cell 17 the information.
    ASSERT_EQ(columns.size(), 18);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells[0], "53");
    EXPECT_EQ(rows[0].cells[16], "Sixteen per line");
    EXPECT_EQ(rows[0].cells[17], "Bit rate = 115200 bps");
    EXPECT_EQ(rows[1].cells[14], "74");
    EXPECT_EQ(rows[1].cells[16], " "); // a last partial line has no ASCII text
    // The description carries the address of a width array as an integer. It has one entry per
    // column, 0 to 17, and a 0 at index 18 ends it.
    const int32_t *widths = reinterpret_cast<const int32_t *>(host.Info().u64Identity);
    EXPECT_EQ(widths[0], 40);
    EXPECT_EQ(widths[16], 150);
    EXPECT_EQ(widths[18], 0);
}

TEST_F(IrdaHostTest, HdlcReportLines)
{
    SetMode(Irda::kModeHdlc, 1152000);
    const uint64_t rate = 50000000;
    const std::vector<uint8_t> frame = {0x42, 0x10, 'd', 'a', 't', 'a'};
    IrdaGenerator gen(rate, 1152000);
    gen.HdlcFrame(frame, PythonChecks(frame).fcs16);
    host.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    Decode(gen.Build(), rate);
    const ReportTable report = ReadReport(host.Report());
    const QStringList &columns = report.columns;
    const std::vector<ReportRow> &rows = report.rows;
    ASSERT_EQ(columns.size(), 20);
    EXPECT_EQ(columns[0], "State");
    EXPECT_EQ(columns[1], "Detail");
    // The first byte, the remaining bytes and the check get a row each; the flags get none.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells.mid(0, 2), (QStringList{"Addr", "42"}));
    EXPECT_EQ(rows[0].cells[19], "Bit rate = 1152000 bps");
    // State and Detail take cells 0 and 1, so the byte columns start at 2, ASCII moves to 18 and
    // Information to 19. The byte 10 is not printable and shows as a dot in the text.
    EXPECT_EQ(rows[1].cells.mid(2, 5), (QStringList{"10", "64", "61", "74", "61"}));
    EXPECT_EQ(rows[1].cells[18], ".data");
    EXPECT_EQ(rows[2].cells[0], "CRC16");
    // Only the low byte of the 16-bit check is shown, as in the label of a check record.
    EXPECT_EQ(rows[2].cells[1], QString::asprintf("%02X", PythonChecks(frame).fcs16 & 0xFF));
}

TEST_F(IrdaHostTest, StreamExportsFillTheOutsideHostsStreams)
{
    SetMode(Irda::kModeFir, 4000000);
    const uint64_t rate = 80000000;
    const std::vector<uint8_t> frame = {0x7F, 0x01, 0x99};
    IrdaGenerator gen(rate, 4000000);
    gen.FirFrame(frame, PythonChecks(frame).crc32);
    // This decode through the test host gives the records that the direct calls below must match.
    const std::vector<Record> viaAnalysis = Decode(gen.Build(), rate);

    // The outside host serves the capture itself.
    static const Capture *served = nullptr;
    // A lambda without captures is needed to convert to a plain function pointer, so the capture
    // is reached through a static. It is set on each run because m_capture belongs to the current
    // test object.
    served = &m_capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    // Answering 0 lets the decode go ahead; the last step of the test answers 1 instead.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 0; };
    host.Cfg().pfnReportLine = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // The order counts as well as the calls: both streams are declared before either is cleared.
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
    const int32_t n = host.Bind().DecodeProc(&host.Cfg(), streams.Streams());
    EXPECT_EQ(n, int32_t(viaAnalysis.size()));
    // The sizes must agree before the loop indexes the streams by the expected count.
    ASSERT_EQ(streams.Codes().size(), viaAnalysis.size());
    for (size_t i = 0; i < viaAnalysis.size(); ++i) {
        EXPECT_EQ(streams.Codes()[i], viaAnalysis[i].first);
        EXPECT_EQ(streams.Positions()[i], viaAnalysis[i].second);
    }
    // The report from the host's streams, through the host's line callback (the decoder object of
    // the call, and with it any mapping it made, is gone when ReportProc returns).
    static QByteArray lines;
    // The static outlives the test, so text from an earlier run in the same process has to be
    // dropped.
    lines.clear();
    host.Cfg().pfnReportLine = [](const char *bytes, uint32_t count) {
        // A call with null bytes adds nothing but is still answered with true.
        if (bytes)
            lines.append(bytes, int(count));
        return true;
    };
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    const std::vector<ReportRow> rows = ReadReport(lines).rows;
    ASSERT_GE(rows.size(), 2u);
    // Unlike HDLC, this mode keeps the first byte in the data row, so 7F, 01 and 99 stand together
    // and the check follows in row 1.
    EXPECT_EQ(rows[0].cells.mid(2, 3), (QStringList{"7F", "01", "99"}));
    EXPECT_EQ(rows[1].cells[0], "CRC32");
    // Without a capture the decode reports 0.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 0);
}

TEST_F(IrdaHostTest, NoReportWhenTheHostAsksForNone)
{
    SetMode(Irda::kModeSir, 115200);
    IrdaGenerator gen(16000000, 115200);
    gen.SirChar('x');
    host.Cfg().dwFlags |= kCfgNoReport;
    // The route is still set up, so an empty report is due to the flag alone, while the records
    // must come out as usual.
    host.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    EXPECT_EQ(DataBytes(Decode(gen.Build(), 16000000)), (std::vector<uint8_t>{'x'}));
    EXPECT_TRUE(host.Report().isEmpty());
}
