// Labels (DataConv on codes and on record lists), channel names, the column line, the report
// through the independent report reader, and the outside host's DecodeProc / ReportProc.
#include "plugins/dec_can/tests/CanHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

namespace {

enum Column { kType, kId, kDlc, kData, kCrc, kAscii, kInfo, kDuration };

QString reportScript(const QString &events, int rate = 8000000, int nominal = 500000, int data = 2000000)
{
    return QString("{\"rate\":%1,\"nominal\":%2,\"data\":%3,\"events\":[%4]}").arg(rate).arg(nominal).arg(data).arg(events);
}

} // namespace

class CanReportTest : public CanHostTest
{
protected:
    // The label of a field record and its value, as the host hands a record list.
    DecodeLabel ListLabel(uint32_t kind, uint32_t value)
    {
        const uint32_t list[3] = {2, kind, value};
        char text[128] = {};
        _PLUGINCFG &c = host.Cfg();
        c.dwFlags |= kCfgRecordList;
        c.dwLabelStyle = 0;
        DecodeLabel label;
        label.has = host.Bind().DataConv(&c, reinterpret_cast<uint64_t>(list), text, sizeof text) != 0;
        c.dwFlags &= ~uint32_t(kCfgRecordList);
        label.text = QString::fromLatin1(text);
        label.fillColor = c.dwLabelFillColor;
        label.textColor = c.dwLabelTextColor;
        label.style = c.dwLabelStyle;
        return label;
    }
    ReportTable Report(const QString &events)
    {
        const CanTraffic t = GenerateCan(reportScript(events));
        EXPECT_TRUE(t.ok) << t.error.toStdString();
        DecodeTraffic(t);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

TEST_F(CanReportTest, LabelsOfTheRecords)
{
    SetLine(2, 500);
    // A code outside the kinds: no text, no colour.
    const DecodeLabel outside = host.Label(40);
    EXPECT_FALSE(outside.has);
    EXPECT_TRUE(outside.text.isEmpty());
    EXPECT_EQ(host.Label(3).text, "SOF");
    EXPECT_EQ(host.Label(3).fillColor, CColorPicker::GetColor(0));
    EXPECT_EQ(host.Label(4).text, "BaseID");

    struct Row {
        uint32_t kind, value, radix;
        const char *text;
        int palette; // -1: no colour
    } const rows[] = {
        {19, 0x80000000u | 1u << 29 | 0x1ABCD, 0, "CRC17:1ABCD", 14}, // failed: the error colour
        {19, 1u << 29 | 0x1ABCD, 0, "CRC17:1ABCD", 4},
        {14, 0x2ABC, 0, "CRC:2ABC", 4},
        {20, 2u << 29 | 0x12345, 0, "CRC21:012345", 4},
        {11, 64, 0, "DLC:64", 2},
        {18, 0xB, 0, "SC:6", 9},                            // Gray 5 is the count 6
        {22, 0x80000001u, 1, "ACK:2147483649", 14},         // ACK error, the whole value in decimal
        {22, 0, 0, "ACK:0", 5},
        {4, 0x123, 0, "BaseID:123", 1},
        {5, 0x12345, 0, "ExtID:12345", 1},
        {12, 0x41, 4, "DAT:41", 3},                         // ASCII shows hexadecimal
        {0, 0, 0, "Break by Unknown", 14},
        {27, 0, 0, "Active Error Frame", 14},
        {24, 1, 0, "EOF", 14},
        {24, 0, 0, "EOF", 6},
        {21, 1, 0, "Del", 11},
        {16, 1, 0, "BRS:1", 9},
        {25, 0, 0, "EOF_F:0", -1},
    };
    for (const Row &r : rows) {
        host.Cfg().dwRadix = r.radix;
        const DecodeLabel l = ListLabel(r.kind, r.value);
        EXPECT_EQ(l.text.toStdString(), r.text) << r.kind;
        if (r.palette < 0) {
            EXPECT_FALSE(l.has) << r.kind;
            EXPECT_EQ(l.style, 0u);
        } else {
            EXPECT_TRUE(l.has) << r.kind;
            EXPECT_EQ(l.fillColor, CColorPicker::GetColor(r.palette)) << r.kind;
            EXPECT_EQ(l.style, 24u);
        }
    }
    host.Cfg().dwRadix = 0;
    // Tx: a recessive ACK is no error.
    SetLine(3, 500);
    EXPECT_EQ(ListLabel(22, 0x80000001u).fillColor, CColorPicker::GetColor(5));
}

TEST_F(CanReportTest, ChannelNamesColumnsAndDefaults)
{
    EXPECT_EQ(host.ReportColumns(), "Clock,Frame Type,ID(h),DLC,Data,CRC(h),ASCII(Data),Information,Frame Duration");
    EXPECT_EQ(host.DisplayName(), "CAN 2.0B/FD");
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(QString(info.szName), "CAN");
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    struct Row {
        int source;
        const char *first, *second;
    } const rows[] = {{0, "3 CAN_H", "4 CAN_L"}, {1, "3 CAN_H", "4 "}, {2, "3 CAN_L", "4 "}, {3, "3 Tx", "4 "}};
    for (const Row &r : rows) {
        host.Cfg().wDecoderFlags = uint16_t(0x21 | r.source << 1);
        host.Cfg().iChannelMap[0] = 3;
        host.Cfg().iChannelMap[1] = 4;
        EXPECT_EQ(host.ChannelName(0), r.first);
        EXPECT_EQ(host.ChannelName(1), r.second);
    }
    // The defaults leave the sample point in place and clear the report options.
    host.Cfg().dwSettings[3] = 75 | 0x3FFF00u;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[3], 75u);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 9);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x76543210u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x00ECBA98u);
}

TEST_F(CanReportTest, ReportLines)
{
    SetLine(2, 500);
    // The first frame carries the rate, later ones their errors only.
    ReportTable t = Report(R"(["idle",20],["frame",{"id":291,"data":[65,66],"crc":1}],["idle",20],)"
                           R"(["frame",{"id":5,"data":[1],"crc":2}],["idle",20],["frame",{"id":6,"data":[]}],["idle",20])");
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 8);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells.value(kInfo), "Data Rate: 500 Kbps/CRC Error");
    EXPECT_EQ(t.rows[0].cells.value(kType), "Std Data");
    EXPECT_EQ(t.rows[0].cells.value(kId), "123");
    EXPECT_EQ(t.rows[0].cells.value(kDlc), "2");
    EXPECT_EQ(t.rows[0].cells.value(kData), "41 42");
    EXPECT_EQ(t.rows[0].cells.value(kAscii), "AB");
    EXPECT_EQ(t.rows[0].cells.value(kCrc), "0001");
    EXPECT_EQ(t.rows[1].cells.value(kInfo), "CRC Error");
    EXPECT_TRUE(t.rows[2].cells.value(kInfo).isEmpty());
    // 500 kbit/s at 8 MS/s: 16 samples of 125 ns a bit; SOF to the end of the EOF.
    EXPECT_TRUE(t.rows[2].cells.value(kDuration).endsWith(" us")) << t.rows[2].cells.value(kDuration).toStdString();

    // The ASCII column shows the data bytes themselves: a quote or a backslash among them comes
    // out of the report as it went in, a control byte as a dot.
    t = Report(R"(["idle",20],["frame",{"id":291,"data":[17,34,51,92]}],["idle",20])");
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells.value(kData), "11 22 33 5C");
    EXPECT_EQ(t.rows[0].cells.value(kAscii), ".\"3\\");

    t = Report(R"(["idle",20],["frame",{"id":305419896,"ext":true,"data":[1]}],["idle",20])");
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells.value(kId), "12345678(48D;05678)");
    EXPECT_EQ(t.rows[0].cells.value(kType), "Ext Data");

    // An overload frame reads its 0 record as Unknown; that record's skip passes over the
    // delimiter, the delimiter's 0 over the next SOF, so the next frame fills the overload line.
    t = Report(R"(["idle",20],["frame",{"id":1,"data":[]}],["idle",3],["bits","000000"],["idle",12],["frame",{"id":2,"data":[]}],["idle",12])");
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[1].cells.value(kInfo), "Overload Frame/Break by Unknown");
    EXPECT_EQ(t.rows[1].cells.value(kId), "002");
}

TEST_F(CanReportTest, LongDataFieldsAndTheFilter)
{
    SetLine(2, 500, true, true, 2000);
    QStringList bytes;
    for (int i = 0; i < 64; ++i)
        bytes << QString::number(i);
    const QString frame = R"(["idle",20],["frame",{"id":9,"fd":true,"data":[)" + bytes.join(',') + R"(]}],["idle",20])";
    host.Cfg().dwSettings[3] = 1u << 8; // 16 bytes a line
    ReportTable t = Report(frame);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 4u);
    for (const ReportRow &row : t.rows)
        EXPECT_EQ(row.clock, t.rows[0].clock);
    EXPECT_EQ(t.rows[0].cells.value(kType), "FD Std Data");
    EXPECT_EQ(t.rows[0].cells.value(kDlc), "64");
    EXPECT_EQ(t.rows[0].cells.value(kData), "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
    EXPECT_TRUE(t.rows[1].cells.value(kType).isEmpty());
    EXPECT_EQ(t.rows[3].cells.value(kData), "30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F");
    EXPECT_FALSE(t.rows[3].cells.value(kCrc).isEmpty());
    EXPECT_EQ(t.rows[3].cells.value(kInfo), "Data Rate: 500 Kbps");
    EXPECT_FALSE(t.rows[3].cells.value(kDuration).isEmpty());
    EXPECT_TRUE(t.rows[0].cells.value(kCrc).isEmpty());

    // A bytes-per-line byte above 2 reads as eight.
    host.Cfg().dwSettings[3] = 7u << 8;
    t = Report(frame);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.rows.size(), 8u);

    // The data filter keeps the first two bytes; the text ends with a blank.
    host.Cfg().dwSettings[3] = 1u << 16 | 2u << 17;
    const CanTraffic traffic = GenerateCan(reportScript(frame));
    DecodeTraffic(traffic);
    const ReportTable raw = ReadReport(host.Report(), ReportCells::AsWritten);
    ASSERT_TRUE(raw.ok);
    ASSERT_EQ(raw.rows.size(), 1u);
    EXPECT_EQ(raw.rows[0].cells.value(kData), "00 01 ");
}

TEST_F(CanReportTest, OutsideHostDecodesAndReports)
{
    SetLine(2, 500);
    const CanTraffic t = GenerateCan(reportScript(R"(["idle",20],["frame",{"id":291,"data":[1,2]}],["idle",20])"));
    ASSERT_TRUE(t.ok);
    const std::vector<Record> analysis = DecodeTraffic(t);
    static const Capture *served = nullptr;
    served = &m_capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 0; };
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), analysis.size());
    for (size_t i = 0; i < analysis.size(); ++i) {
        EXPECT_EQ(streams.Codes()[i], analysis[i].first) << i;
        EXPECT_EQ(streams.Positions()[i], analysis[i].second) << i;
    }
    static QByteArray lines;
    lines.clear();
    host.Cfg().pfnReportLine = [](const char *bytes, uint32_t count) {
        lines.append(bytes, int(count));
        return true;
    };
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable table = ReadReport(lines, ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].cells.value(kInfo), "Data Rate: 500 Kbps");
    EXPECT_EQ(table.rows[0].cells.value(kData), "01 02");

    // A failed decode (a channel the instrument lacks) adds nothing to the streams; Analysis
    // shows the single Unknown record.
    host.Cfg().iChannelMap[0] = 200;
    StreamHost failed;
    ASSERT_EQ(host.Bind().InitProc(nullptr, failed.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), failed.Streams()), 0);
    EXPECT_TRUE(failed.Codes().empty());
    const std::vector<Record> refused = DecodeTraffic(t);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], Record(0, 0));
}
