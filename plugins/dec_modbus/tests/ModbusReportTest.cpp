// The report as the host receives it, read back by the independent report reader: the RTU lines
// with their function names and field lines, the ASCII lines of 16 characters with their raw
// dump, the format lines, the Tx/Rx states of a shared line, and both lanes in time order.
#include "plugins/dec_modbus/tests/ModbusHostFixture.h"

#include "common/crc/CrcModbus.h"

#include <QStringList>

namespace {

ModbusSetup rtuAdvanced()
{
    ModbusSetup s;
    s.advanced = true;
    return s;
}
ModbusSetup twoLines(ModbusSetup s = rtuAdvanced())
{
    s.rx = true;
    s.rxChannel = 1;
    return s;
}
QString hexBytes(const std::vector<uint8_t> &bytes)
{
    QString text;
    for (uint8_t b : bytes)
        text += QString::asprintf("%02X ", b);
    return text;
}
std::vector<uint8_t> crcOf(const std::vector<uint8_t> &bytes)
{
    const uint16_t crc = CrcModbus::Compute(bytes.data(), bytes.size());
    return {uint8_t(crc), uint8_t(crc >> 8)};
}

// The two colour-code characters of palette pair k in a report line.
QString pairCode(int k)
{
    auto c = [](int x) { return QChar(x < 10 ? '0' + x : 'A' + x - 10); };
    return QString(c(2 * k + 2)) + c(2 * k + 3);
}

class ModbusReportTest : public ModbusHostTest
{
protected:
    // The report's rows after its format lines (clock 0).
    std::vector<ReportRow> Rows(const ModbusSetup &s, const ModbusTraffic &t, ReportTable *table = nullptr)
    {
        Decode(s, t);
        ReportTable report = ReadReport(host.Report());
        EXPECT_TRUE(report.ok);
        std::vector<ReportRow> rows;
        for (const ReportRow &r : report.rows)
            if (r.clock != 0)
                rows.push_back(r);
        if (table)
            *table = report;
        return rows;
    }
    static QStringList Information(const std::vector<ReportRow> &rows, int column)
    {
        QStringList out;
        for (const ReportRow &r : rows)
            out << r.cells[column];
        return out;
    }
};

constexpr int kInfo = 5;

} // namespace

TEST_F(ModbusReportTest, ARequestShowsItsFunctionAndFieldLines)
{
    const ModbusSetup s = rtuAdvanced();
    ModbusTraffic t = Traffic(s);
    const std::vector<uint8_t> request = {0x01, 0x03, 0x00, 0x6B, 0x00, 0x03};
    const ModbusSent &sent = t.Rtu(0, request);
    const int64_t start = sent.starts[0];
    ReportTable table;
    const std::vector<ReportRow> rows = Rows(s, t, &table);
    EXPECT_EQ(table.columns, QStringList({"State", "Address", "Function", "Data", "CRC", "Information"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, QStringList({"Tx", "01", "03", "00 6B 00 03 ", hexBytes(crcOf(request)),
                                          "Read Holding Registers(03)"}));
    EXPECT_EQ(rows[0].clock, start);
    EXPECT_EQ(rows[0].Code(4), pairCode(11)) << "a right CRC";
    EXPECT_EQ(rows[0].Code(1), pairCode(Modbus::ColourIndex(&host.Cfg(), Modbus::kAddressColour)));
    EXPECT_EQ(rows[1].cells[kInfo], "[0]Starting Address= 00 6B ");
    EXPECT_EQ(rows[2].cells[kInfo], "[2]Quantity of Registers= 00 03 ");
    EXPECT_EQ(rows[1].clock, start);
    EXPECT_EQ(rows[2].clock, start);
}

namespace {

struct ResponseCase {
    const char *name;
    std::vector<uint8_t> response;
    QString information;
    QStringList fields;
};

class ModbusResponseTable : public ModbusReportTest, public ::testing::WithParamInterface<ResponseCase>
{
};

} // namespace

// A request on Tx, its response on Rx: the response's lines follow the request's.
TEST_P(ModbusResponseTable, TheResponseShowsItsFields)
{
    const ResponseCase &c = GetParam();
    const ModbusSetup s = twoLines();
    ModbusTraffic t = Traffic(s);
    t.Rtu(0, {0x01, 0x03, 0x00, 0x6B, 0x00, 0x03});
    const ModbusSent &response = t.Rtu(1, c.response);
    const std::vector<ReportRow> rows = Rows(s, t);
    ASSERT_EQ(rows.size(), 3 + 1 + size_t(c.fields.size()));
    const ReportRow &line = rows[3];
    EXPECT_EQ(line.cells[0], "Rx");
    EXPECT_EQ(line.cells[kInfo], c.information);
    EXPECT_EQ(line.clock, response.starts[0]);
    for (int i = 0; i < c.fields.size(); ++i) {
        EXPECT_EQ(rows[4 + size_t(i)].cells[kInfo], c.fields[i]);
        EXPECT_EQ(rows[4 + size_t(i)].clock, response.starts[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModbusResponseTable,
    ::testing::Values(ResponseCase{"registers", {0x01, 0x03, 0x06, 0x02, 0x2B, 0x00, 0x00, 0x00, 0x64},
                                   "Read Holding Registers(03)",
                                   {"[0]Byte count= 06 ", "[1]Register value= 02 2B 00 00 00 64 "}},
                      ResponseCase{"exception", {0x01, 0x83, 0x02}, "(83)", {"[0]Exception code= 02 "}},
                      ResponseCase{"byte_count_0", {0x01, 0x03, 0x00}, "Read Holding Registers(03)",
                                   {"[0]Byte count= 00 "}}),
    [](const ::testing::TestParamInfo<ResponseCase> &i) { return std::string(i.param.name); });

// One shared line with a frame gap of 1000 ms: a request, its response 50 ms later, the next
// request 2 s later.
TEST_F(ModbusReportTest, ASharedLineAlternatesByTheFrameGap)
{
    ModbusSetup s;
    s.rx = true;
    s.rxChannel = 0;
    s.frameGapMs = 1000;
    ModbusTraffic t = Traffic(s);
    ModbusFrameOptions later;
    t.Rtu(0, {0x01, 0x03, 0x00, 0x6B, 0x00, 0x03});
    later.gapBits = 0.050 * s.baud;
    t.Rtu(1, {0x01, 0x03, 0x02, 0x00, 0x01}, later);
    later.gapBits = 2.0 * s.baud;
    t.Rtu(0, {0x01, 0x03, 0x00, 0x6B, 0x00, 0x03}, later);
    const std::vector<ReportRow> rows = Rows(s, t);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Information(rows, 0), QStringList({"Tx", "Rx", "Tx"}));
}

TEST_F(ModbusReportTest, FormatLinesNameTheLinesFormat)
{
    // One lane: a format line before the frames.
    ModbusSetup s;
    ModbusTraffic one = Traffic(s);
    one.Rtu(0, {0x01, 0x06, 0x00, 0x01, 0x00, 0x03});
    Decode(s, one);
    ReportTable table = ReadReport(host.Report());
    ASSERT_GE(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].clock, 0);
    EXPECT_EQ(table.rows[0].cells[kInfo], "Baud rate: 9600bps, E-8-1");
    EXPECT_EQ(table.rows[0].Code(0), pairCode(7));

    // Two lanes: one a lane with records, each with its line's name.
    s = twoLines(s);
    ModbusTraffic two = Traffic(s);
    two.Rtu(0, {0x01, 0x06, 0x00, 0x01, 0x00, 0x03});
    two.Rtu(1, {0x01, 0x06, 0x00, 0x01, 0x00, 0x03});
    Decode(s, two);
    table = ReadReport(host.Report());
    ASSERT_GE(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0].cells[kInfo], "Tx Baud rate: 9600bps, E-8-1");
    EXPECT_EQ(table.rows[1].cells[kInfo], "Rx Baud rate: 9600bps, E-8-1");

    // A lane without records has none.
    ModbusTraffic txOnly = Traffic(s);
    txOnly.Rtu(0, {0x01, 0x06, 0x00, 0x01, 0x00, 0x03});
    Decode(s, txOnly);
    table = ReadReport(host.Report());
    ASSERT_GE(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].cells[kInfo], "Tx Baud rate: 9600bps, E-8-1");
    EXPECT_NE(table.rows[1].clock, 0);

    // A detection that found no edges to measure: no format line. One character of all ones is
    // two edges, decoded with the manual format.
    ModbusSetup detect;
    detect.autoDetect = true;
    detect.parity = 1; // the parity bit of eight ones is 1: no edge after the start bit's
    ModbusTraffic flat = Traffic(detect);
    flat.Characters(0, {0xFF});
    Decode(detect, flat);
    table = ReadReport(host.Report());
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_NE(table.rows[0].clock, 0);
    EXPECT_EQ(table.rows[0].cells[1], "FF");
}

// Lanes merged a frame at a time by time; a lane whose records outlast the other's still shows
// them all.
TEST_F(ModbusReportTest, RequestsAndResponsesComeInTimeOrder)
{
    ModbusSetup s = twoLines();
    s.advanced = false;
    ModbusTraffic t = Traffic(s);
    std::vector<int64_t> starts;
    for (int k = 0; k < 6; ++k) {
        const int line = k < 3 ? k % 2 : 1; // Tx, Rx, Tx, then three responses
        starts.push_back(t.Rtu(line, {uint8_t(k + 1), 0x06, 0x00, uint8_t(k), 0x00, 0x01}).starts[0]);
    }
    const std::vector<ReportRow> rows = Rows(s, t);
    ASSERT_EQ(rows.size(), starts.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].clock, starts[i]) << i;
        EXPECT_EQ(rows[i].cells[1], QString::asprintf("%02X", int(i + 1)));
        EXPECT_EQ(rows[i].cells[0], i == 0 || i == 2 ? "Tx" : "Rx");
    }
}

// 40 characters of ASCII: lines after the 16th and 32nd character and at the LF, each with its
// characters' dump; a character with a parity error is marked.
TEST_F(ModbusReportTest, AnAsciiFrameGoesOverLinesOf16Characters)
{
    ModbusSetup s;
    s.ascii = true;
    s.dataBits = 7;
    s.check = true;
    ModbusTraffic t = Traffic(s);
    std::vector<uint8_t> bytes = {0x01, 0x10};
    for (int k = 0; k < 15; ++k)
        bytes.push_back(uint8_t(0x11 * k));
    ModbusFrameOptions o;
    o.badParity = {5};
    const ModbusSent &sent = t.Ascii(0, bytes, o);
    ASSERT_EQ(sent.chars.size(), 40u);
    ReportTable table;
    const std::vector<ReportRow> rows = Rows(s, t, &table);
    EXPECT_EQ(table.columns, QStringList({"State", "Header", "Address", "Function", "ByteCount", "Data", "LRC", "End",
                                          "RawData(h)", "Information"}));
    ASSERT_EQ(rows.size(), 3u);
    for (int line = 0; line < 3; ++line) {
        QString dump;
        for (size_t i = size_t(16 * line); i < std::min<size_t>(40, 16 * (line + 1)); ++i)
            dump += QString::asprintf("%02X%s ", sent.chars[i], i == 5 ? "*" : "");
        EXPECT_EQ(rows[size_t(line)].cells[8], dump) << line;
        EXPECT_EQ(rows[size_t(line)].clock, sent.starts[size_t(16 * line)]) << line;
    }
    EXPECT_EQ(rows[0].cells[0], "Tx");
    EXPECT_EQ(rows[0].cells[1], "3A");
    EXPECT_EQ(rows[0].cells[2], "01");
    EXPECT_EQ(rows[0].cells[3], "10");
    EXPECT_EQ(rows[0].Code(3), pairCode(14)) << "the function's second character has the parity error";
    EXPECT_EQ(rows[2].cells[6], QString::asprintf("%02X", ModbusTraffic::Lrc(bytes)));
    EXPECT_EQ(rows[2].cells[7], "..");
    EXPECT_EQ(rows[2].Code(6), pairCode(11));
    EXPECT_EQ(rows[2].Code(7), pairCode(0));
}

// A frame of 20 data bytes: the line ends after 16 of them, the rest and the CRC go on the next,
// and the field lines cover every data byte.
TEST_F(ModbusReportTest, ALongFrameKeepsAllItsFieldLines)
{
    const ModbusSetup s = rtuAdvanced();
    ModbusTraffic t = Traffic(s);
    std::vector<uint8_t> frame = {0x01, 0x17, 0x00, 0x03, 0x00, 0x06, 0x00, 0x0E, 0x00, 0x03, 0x06};
    for (int k = 0; k < 11; ++k)
        frame.push_back(uint8_t(0xA0 + k));
    ASSERT_EQ(frame.size() - 2, 20u);
    const int64_t start = t.Rtu(0, frame).starts[0];
    const std::vector<ReportRow> rows = Rows(s, t);
    ASSERT_EQ(rows.size(), 2u + 6u);
    const std::vector<uint8_t> data(frame.begin() + 2, frame.end());
    EXPECT_EQ(rows[0].cells[3], hexBytes(std::vector<uint8_t>(data.begin(), data.begin() + 16)));
    EXPECT_EQ(rows[1].cells[3], hexBytes(std::vector<uint8_t>(data.begin() + 16, data.end())));
    EXPECT_EQ(rows[1].cells[4], hexBytes(crcOf(frame)));
    EXPECT_EQ(rows[0].cells[kInfo], "Read/Write Multiple Registers(17)");
    EXPECT_EQ(rows[1].cells[kInfo], "Read/Write Multiple Registers(17)");
    EXPECT_EQ(Information(std::vector<ReportRow>(rows.begin() + 2, rows.end()), kInfo),
              QStringList({"[0]Read Starting Address= 00 03 ", "[2]Quantity to Read= 00 06 ",
                           "[4]Write Starting Address= 00 0E ", "[6]Quantity to Write= 00 03 ",
                           "[8]Write Byte Count= 06 ", "[9]Write Registers Value= A0 A1 A2 A3 A4 A5 A6 A7 "}));
    for (const ReportRow &r : rows)
        EXPECT_EQ(r.clock, start);
}
