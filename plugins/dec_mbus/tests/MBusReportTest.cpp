// The M-Bus report as testing/report's reader reads it: the short frame's line, a parity error's
// label, a long frame of 20 user-data bytes in three lines, the advanced report's information
// lines, bytes outside telegrams; the refused decode; DecodeProc and ReportProc through a
// StreamHost give Analysis's records and report, a host that cannot be read from gets none.
#include "plugins/dec_mbus/tests/MBusHost.h"

#include "testing/decodehost/PastEndStreams.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace MBusTest;

namespace {

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

QStringList row(std::initializer_list<const char *> cells)
{
    QStringList out;
    for (const char *c : cells)
        out << QString::fromUtf8(c);
    return out;
}

const QStringList kColumns = {"Telegram Format", "L Field(h)", "C Field(h)", "A Field(h)", "CI Field(h)",
                              "User Data(h)",    "Check Sum(h)", "Information"};

} // namespace

TEST_F(MBusHostTest, ReportLines)
{
    UartLineGenerator g(Format(2400, true), kMasterChannel);
    AddTelegram(g, ShortFrame(0x40, 0x05), 20);
    Bytes twenty;
    for (uint32_t i = 0; i < 20; ++i)
        twenty.push_back(0xA0 + i);
    AddTelegram(g, LongFrame(0x08, 0x01, 0x72, twenty), 40);
    AddTelegram(g, ShortFrame(0x7B, 0x01), 40, {2});
    AddTelegram(g, {0x55, 0xE5}, 40);
    AddTelegram(g, ControlFrame(0x53, 0xFE, 0x50), 40);
    Configure(2400);
    const std::vector<Record> records = Decode(g.Build());
    ASSERT_FALSE(records.empty());
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, kColumns);
    const std::vector<QStringList> want = {
        row({"Short Frame", " ", "SND_NKE(40)", "05", " ", " ", "45", " "}),
        row({"Long Frame", "17", "RSP_UD(08)", "01", "Variable data respond(72)",
             "A0, A1, A2, A3, A4, A5, A6, A7", " ", " "}),
        row({" ", " ", " ", " ", " ", "A8, A9, AA, AB, AC, AD, AE, AF", " ", " "}),
        row({" ", " ", " ", " ", " ", "B0, B1, B2, B3", "B9", " "}),
        row({"Short Frame", " ", "REQ_UD2(7B)", "01", " ", " ", "7C", " "}),
        row({" ", " ", " ", " ", " ", "55", " ", " "}),
        row({"Single Character", " ", " ", " ", " ", " ", " ", " "}),
        row({"Control Frame", "03", "SND_UD(53)", "FE", "Application reset(50)", " ", "A1", " "}),
    };
    ASSERT_EQ(t.rows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(t.rows[i].cells, want[i]) << i;
    // The clock of every line of a telegram is its start; a byte outside has its own.
    EXPECT_EQ(t.rows[0].clock, g.StartOf(0));
    EXPECT_EQ(t.rows[1].clock, g.StartOf(5));
    EXPECT_EQ(t.rows[3].clock, g.StartOf(5));
    EXPECT_EQ(t.rows[5].clock, g.StartOf(39));
    // Column i in colour pair i (the header's colours 2i + 2 and 2i + 3).
    EXPECT_EQ(t.rows[0].codes, "23456789ABCDEFGH");
    // The parity error of the A field shows in its label.
    size_t a = 0;
    while (a < records.size() && records[a].first != (Char(0x01, 0x9) | 0x8000000))
        ++a;
    ASSERT_LT(a, records.size());
    EXPECT_EQ(host.Label(records[a].first).text, "A: 01h, E");
}

TEST_F(MBusHostTest, AdvancedReportLines)
{
    UartLineGenerator g(Format(9600, true), kMasterChannel);
    AddTelegram(g, RequestUd2(), 20);
    AddTelegram(g, MeterResponse(), 40);
    Word0 w;
    w.advanced = true;
    Configure(9600, w);
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    QStringList userData;
    for (const ReportRow &r : t.rows)
        userData << r.cells[5];
    const QStringList head = userData.mid(0, 16);
    EXPECT_EQ(head, (QStringList{"", "78, 56, 34, 12", "Identification number = 12345678", "21, 04", "Manufr.: AAA",
                                 "01", "Generation = 1", "07", "medium: Water", "55", "Transmission counter = 85",
                                 "00", "No Error, no error", "00, 00", "Reserved", "04"}))
        << userData.join(" | ").toStdString();
    for (const char *text : {"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 32 Bit Integer",
                             "Volume 12345 l", "Energy 12345678000 Wh", "Block 6: Instantaneous value, 32 Bit Integer",
                             "Unit 0, storage No. 0, tariff 1", "Volume 77700 l", "Error flags (binary)"})
        EXPECT_TRUE(userData.contains(QString::fromUtf8(text))) << text << ": " << userData.join(" | ").toStdString();
    // Every line of the response carries its start's clock.
    EXPECT_EQ(t.rows.back().clock, t.rows[1].clock);
    const Bytes response = MeterResponse();
    EXPECT_EQ(t.rows.back().cells[6], QString("%1").arg(response[response.size() - 2], 2, 16, QChar('0')).toUpper());
    EXPECT_NE(response[response.size() - 2], 0x16u); // a check sum of 16h would end the telegram before it
}

TEST_F(MBusHostTest, RefusedDecodeAndNoRecords)
{
    UartLineGenerator g(Format(2400, true), kMasterChannel);
    AddTelegram(g, ShortFrame(0x40, 0x05), 20);
    Configure(2400);
    ASSERT_GT(Run(g.Build(), kRate), 0);
    // A refused data check after a good decode publishes nothing of it.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(g.Build(), kRate), 0);
    host.Cfg().pfnDataCheck = nullptr;
    // A channel the capture does not have.
    host.Cfg().iChannelMap[0] = 200;
    EXPECT_EQ(Run(g.Build(), kRate), 0);
}

TEST_F(MBusHostTest, StreamEntriesGiveAnalysisRecordsAndReport)
{
    UartLineGenerator g(Format(2400, true), kMasterChannel);
    AddTelegram(g, RequestUd2(), 20);
    AddTelegram(g, MeterResponse(), 40);
    Word0 w;
    w.advanced = true;
    Configure(2400, w);
    const std::vector<Record> viaAnalysis = Decode(g.Build());
    const QByteArray report = host.Report();

    static const Capture *served = nullptr;
    const Capture capture = g.Build();
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    std::vector<Record> viaStreams;
    const std::vector<uint32_t> codes = streams.Codes();
    const std::vector<int64_t> positions = streams.Positions();
    ASSERT_EQ(codes.size(), positions.size());
    for (size_t i = 0; i < codes.size(); ++i)
        viaStreams.emplace_back(codes[i], positions[i]);
    EXPECT_EQ(viaStreams, viaAnalysis);

    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    const ReportTable a = ReadReport(report), b = ReadReport(g_lines);
    ASSERT_TRUE(a.ok && b.ok);
    ASSERT_EQ(b.rows.size(), a.rows.size());
    for (size_t i = 0; i < a.rows.size(); ++i)
        EXPECT_EQ(b.rows[i].cells, a.rows[i].cells) << i;

    // A host that cannot read its streams back gets no report and 0.
    StreamHost blind(false);
    host.Bind().InitProc(nullptr, blind.Streams());
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), blind.Streams()), 1);
    g_lines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), blind.Streams()), 0);
    EXPECT_TRUE(g_lines.isEmpty());
    host.Cfg().pfnReportLine = nullptr;
}

// While the host's continuation word is set the report writes each record's line once and then
// waits for records that may still come, writing nothing, until the host's stop word is set.
TEST_F(MBusHostTest, ReportPastEndWaitsUntilTheStopWord)
{
    UartLineGenerator g(Format(2400, true), kMasterChannel);
    AddTelegram(g, ShortFrame(0x40, 0x05), 20);
    AddTelegram(g, ShortFrame(0x5B, 0x01), 40);
    Configure(2400);
    Decode(g.Build());
    static const Capture *served = nullptr;
    const Capture capture = g.Build();
    served = &capture;
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    cfg.pfnReportLine = &collect;
    cfg.pfnDataCheck = nullptr;
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    ASSERT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);

    uint32_t *const hostStop = cfg.pStopWord;
    PastEndStreams bounded(streams);
    cfg.pStopWord = &bounded.stop;
    g_lines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&cfg, &bounded.streams), 1);
    const ReportTable plain = ReadReport(g_lines);
    EXPECT_EQ(bounded.asksAtEnd, 1);

    PastEndStreams running(streams);
    running.stopAt = 3;
    cfg.pStopWord = &running.stop;
    cfg.u64Continue = 1;
    g_lines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&cfg, &running.streams), 1);
    cfg.u64Continue = 0;
    cfg.pStopWord = hostStop;
    cfg.pfnReportLine = nullptr;
    const ReportTable past = ReadReport(g_lines);
    EXPECT_EQ(running.asksAtEnd, 3);
    ASSERT_TRUE(plain.ok && past.ok);
    ASSERT_EQ(plain.rows.size(), 2u);
    ASSERT_EQ(past.rows.size(), plain.rows.size());
    for (size_t i = 0; i < past.rows.size(); ++i)
        EXPECT_EQ(past.rows[i].cells, plain.rows[i].cells) << i;
}
