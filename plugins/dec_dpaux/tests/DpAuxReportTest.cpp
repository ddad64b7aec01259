// The AUX report read back through the report reader: the transaction lines, the DPCD register
// descriptions, data rates, sideband messages and an EDID collected over I2C-over-AUX (checked
// against edid-decode on the same bytes), and the HPD and PWR reports.
#include "plugins/dec_dpaux/tests/DpAuxHostFixture.h"

#include "common/displayport/tests/EdidDecodeCompare.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Ends a line so that its last transaction closes.
void close(AuxLine &line)
{
    // The added transaction is two preamble zeros and the long high-low pair, with no data bits
    // and no closing pair: the beginning of something new after the last real one. It is appended
    // to the caller's own line, so close a line once.
    line.Silence(20000).Transaction(AuxBits{}, 2, false).Silence(5000);
}

// A row too short for the column gives an empty string instead of being left out, so positions in
// the result are still row numbers.
std::vector<QString> column(const ReportTable &t, int c)
{
    std::vector<QString> out;
    for (const ReportRow &r : t.rows)
        out.push_back(c < r.cells.size() ? r.cells[c] : QString());
    return out;
}

bool hasLineStarting(const ReportTable &t, int c, const QString &start)
{
    for (const QString &s : column(t, c))
        if (s.startsWith(start))
            return true;
    return false;
}

int countStarting(const ReportTable &t, int c, const QString &start)
{
    int n = 0;
    for (const QString &s : column(t, c))
        n += s.startsWith(start) ? 1 : 0;
    return n;
}

} // namespace

// Report() closes the line, decodes it and reads the host's report of that decode. Settings have
// to be made before the call, and the rate has to be the one the line was built with, or the bit
// periods and printed rates no longer match.
class DpAuxReportTest : public DpAuxHostTest
{
protected:
    ReportTable Report(AuxLine &line, uint64_t rate = 10000000)
    {
        close(line);
        Decode(line.ToCapture(), rate);
        ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        // An ASSERT cannot stand here because it returns without a value, so an unreadable report
        // is marked as a failure and the caller still gets the table.
        EXPECT_TRUE(t.ok);
        return t;
    }
};

TEST_F(DpAuxReportTest, NativeWriteWithDpcdGroups)
{
    SetOption(1u << 8, true); // Show DPCD
    // DisplayPort 1.4a chosen, 8b/10b: the fields of that version are described.
    host.Cfg().dwSettings[2] |= 1u << 25;
    host.Cfg().dwSettings[0] &= 0x0FFFFFFFu;
    AuxLine line(10000000);
    line.Silence(20000).Transaction(NativeRequest(8, 0x00100, 3, {0x0A, 0x84, 0x01})).Silence(10000).Transaction(Reply(0));
    const ReportTable t = Report(line);
    EXPECT_EQ(t.columns, QStringList({"SYNC", "Command", "Address(h)", "Len", "Data(h)", "Description", "Data rate", "Error"}));
    ASSERT_GE(t.rows.size(), 5u);
    const ReportRow &req = t.rows[0];
    EXPECT_EQ(req.cells[0], "Request");
    EXPECT_EQ(req.cells[1], "Native Write (8)");
    EXPECT_EQ(req.cells[2], "00100");
    // The length byte on the line is 2, the count minus one; the report shows the count.
    EXPECT_EQ(req.cells[3], "3");
    EXPECT_EQ(req.cells[4], "0A 84 01");
    EXPECT_EQ(req.cells[6], "Tx: 1.00 MHz");
    // Three register groups, each a register line and its fields.
    EXPECT_TRUE(t.rows[1].cells[4].startsWith("00100h ")) << t.rows[1].cells[4].toStdString();
    EXPECT_TRUE(hasLineStarting(t, 4, "00101h "));
    EXPECT_TRUE(hasLineStarting(t, 4, "00102h "));
    // Field lines start with their bit range, so this prefix counts the register lines alone:
    // 00100h, 00101h and 00102h.
    EXPECT_EQ(countStarting(t, 4, "001"), 3);
    EXPECT_TRUE(hasLineStarting(t, 4, "[7:0]MAX_LINK_RATE: 0Ah")); // cells read trimmed
    // The reply's line after the groups.
    EXPECT_EQ(t.rows.back().cells[0], "Reply");
    EXPECT_EQ(t.rows.back().cells[1], "AUX ACK (0)");
    EXPECT_EQ(t.rows.back().cells[6], "Rx: 1.00 MHz");
}

TEST_F(DpAuxReportTest, SixteenByteReadReplyDescribesEveryByte)
{
    SetOption(1u << 8, true);
    std::vector<uint8_t> bytes(16);
    for (int i = 0; i < 16; ++i)
        bytes[size_t(i)] = uint8_t(0x10 + i);
    AuxLine line(10000000);
    line.Silence(20000).Transaction(NativeRequest(9, 0x00000, 16)).Silence(10000).Transaction(Reply(0, bytes));
    const ReportTable t = Report(line);
    ASSERT_GE(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[3], "16");
    EXPECT_TRUE(t.rows[0].cells[4].isEmpty());
    const ReportRow &reply = t.rows[1];
    EXPECT_EQ(reply.cells[0], "Reply");
    EXPECT_EQ(reply.cells[4].left(8), "10 11 12");
    // Sixteen bytes of two digits with 15 spaces between them take 47 characters, so a full reply
    // fits within this limit.
    EXPECT_LE(reply.cells[4].size(), 50 + 3);
    for (int a = 0; a < 16; ++a) {
        char start[16];
        std::snprintf(start, sizeof start, "%05Xh ", a);
        EXPECT_EQ(countStarting(t, 4, start), 1) << start;
    }
}

TEST_F(DpAuxReportTest, DataRatePrintedOnChangeOnly)
{
    // Bit periods of 100 and 105 samples (at 100 MS/s): within 10 %, one rate only.
    AuxLine line(100000000);
    line.Silence(20000).Transaction(NativeRequest(9, 0x00000, 1)).Silence(600000);
    // Half(525) acts on what is drawn after it: two halves of 525 ns are 1050 ns, which is 105
    // samples of 10 ns or about 0.95 MHz. That is too close to the first rate to be printed, so
    // the second cell stays empty.
    line.Half(525).Transaction(NativeRequest(9, 0x00001, 1));
    const ReportTable t = Report(line, 100000000);
    ASSERT_GE(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[6], "Tx: 1.00 MHz");
    EXPECT_TRUE(t.rows[1].cells[6].isEmpty());
}

TEST_F(DpAuxReportTest, SidebandRequestWithUnknownIdentifierShowsItsHeaderOnly)
{
    SetOption(1u << 8, true);
    // Header: one link, broadcast/path 0, body length 3; then identifier 0x7E.
    const std::vector<uint8_t> unknown = {0x10, 0x03, 0xA0, 0x7E, 0x00, 0x00};
    // The same header before identifier 0x10, which the report names ENUM_PATH_RESOURCES and
    // follows with a port number.
    const std::vector<uint8_t> known = {0x10, 0x03, 0xA0, 0x10, 0x30, 0x55};
    for (const auto &bytes : {unknown, known}) {
        AuxLine line(10000000);
        // Address 01000h is where a source writes its sideband requests, which is why these bytes
        // are read as a message.
        line.Silence(20000).Transaction(NativeRequest(8, 0x01000, uint32_t(bytes.size()), bytes)).Silence(10000);
        line.Transaction(Reply(0));
        const ReportTable t = Report(line);
        EXPECT_TRUE(hasLineStarting(t, 4, "===== Sideband_MSG_Header() ====="));
        EXPECT_TRUE(hasLineStarting(t, 4, "Link_Count_Total"));
        EXPECT_TRUE(hasLineStarting(t, 4, "Sideband_MSG_Header_CRC"));
        const bool body = hasLineStarting(t, 4, "===== Sideband_MSG_Body() ====");
        EXPECT_EQ(body, &bytes == &known || bytes[3] == 0x10);
        if (bytes[3] == 0x10) {
            for (const ReportRow &r : t.rows)
                if (r.cells[4] == "= Request_Identifier")
                    EXPECT_EQ(r.cells[5], "ENUM_PATH_RESOURCES (10h)");
            EXPECT_TRUE(hasLineStarting(t, 4, "Port_Number"));
        }
    }
}

TEST_F(DpAuxReportTest, CodingSwitchMultiByteRegistersAndRepeaters)
{
    SetOption(1u << 8, true);
    AuxLine line(10000000);
    // Three exchanges on one line share one decode: a write of 02h to the coding register 00108h,
    // a five-byte read at 68000h and a read in a repeater's register area.
    line.Silence(20000).Transaction(NativeRequest(8, 0x00108, 1, {0x02})).Silence(10000).Transaction(Reply(0));
    line.Silence(10000).Transaction(NativeRequest(9, 0x68000, 5)).Silence(10000).Transaction(Reply(0, {1, 2, 3, 4, 5}));
    line.Silence(10000).Transaction(NativeRequest(9, 0xF0060, 1)).Silence(10000).Transaction(Reply(0, {0x00}));
    const ReportTable t = Report(line);
    EXPECT_TRUE(hasLineStarting(t, 4, "00108h "));
    // The five bytes of 68000h: one register, numbered 1 to 5, each line at its own address.
    for (int k = 0; k < 5; ++k) {
        const QString start = QString::asprintf("%05Xh ", 0x68000 + k);
        bool found = false;
        for (const QString &s : column(t, 4))
            if (s.startsWith(start)) {
                found = true;
                EXPECT_TRUE(s.endsWith(QString::number(k + 1))) << s.toStdString();
            }
        EXPECT_TRUE(found) << start.toStdString();
    }
    bool repeater = false;
    // F0060h lies 50h after F0010h, where the first repeater's registers begin, so its line has to
    // end in 2.
    for (const QString &s : column(t, 4))
        if (s.startsWith("F0060h ")) {
            repeater = true;
            EXPECT_TRUE(s.endsWith("2")) << s.toStdString();
        }
    EXPECT_TRUE(repeater);
}

TEST_F(DpAuxReportTest, EdidOverAuxAgreesWithEdidDecode)
{
    // The last step compares against this tool's output, so its presence is settled before any
    // work is done.
    JX_REQUIRE_OR_SKIP(QFile::exists("/usr/bin/edid-decode"), "edid-decode");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun make = jxtest::RunPythonScript("common/displayport/tests/make_edids.py", {dir.path()});
    ASSERT_TRUE(make.ok()) << make;
    QFile file(dir.filePath("digital.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray edid = file.readAll().left(128);
    // The replies below are cut from offsets 0 to 127 without a further check, so a short file has
    // to end the test here.
    ASSERT_EQ(edid.size(), 128);

    SetOption(1u << 9, true); // Show EDID
    AuxLine line(10000000);
    // The offset write, then 5 bytes of noise and the block in 8 replies of 16.
    line.Silence(20000).Transaction(I2cRequest(4, 0x50, 0, {0x00})).Silence(10000).Transaction(Reply(0));
    line.Silence(10000).Transaction(I2cRequest(5, 0x50, 4)).Silence(10000).Transaction(Reply(0, {1, 2, 3, 4, 5}));
    for (int part = 0; part < 8; ++part) {
        std::vector<uint8_t> bytes(edid.begin() + part * 16, edid.begin() + part * 16 + 16);
        // The length argument is sent as it is and is one less than the count, so 15 asks for 16
        // bytes.
        line.Silence(10000).Transaction(I2cRequest(5, 0x50, 15)).Silence(10000).Transaction(Reply(0, bytes));
    }
    const ReportTable t = Report(line);
    // Eight lines of 16 bytes, then the interpretation.
    int hexAt = -1;
    // The block is found by its fixed eight-byte header, because its row number depends on how
    // many transaction lines come before it.
    for (size_t i = 0; i < t.rows.size(); ++i)
        if (t.rows[i].cells[5].startsWith("00 FF FF FF FF FF FF 00")) {
            hexAt = int(i);
            break;
        }
    ASSERT_GE(hexAt, 0);
    for (int l = 0; l < 8; ++l) {
        QString expect;
        // The cast keeps a byte such as FF from being sign-extended and printed as FFFFFFFF; the
        // first byte of a line goes without a leading space.
        for (int k = 0; k < 16; ++k)
            expect += QString::asprintf(k ? " %02X" : "%02X", uint8_t(edid[l * 16 + k]));
        EXPECT_EQ(t.rows[size_t(hexAt + l)].cells[5], expect) << l;
    }
    int blocks = 0;
    // A full line is 16 pairs and 15 spaces, 47 characters, so a row of another length that begins
    // with the header is not counted.
    for (const QString &s : column(t, 5))
        blocks += s.size() == 47 && s.startsWith("00 FF FF FF FF FF FF 00") ? 1 : 0;
    EXPECT_EQ(blocks, 1) << "one block: the noise before the header is dropped";
    // The interpretation's titles keep their indentation.
    const ReportTable written = ReadReport(host.Report(), ReportCells::AsWritten);
    // hexAt was found in the trimmed table and is used as an index into this one, which works only
    // while both have the same rows.
    ASSERT_EQ(written.rows.size(), t.rows.size());
    std::vector<jx::edid::EdidRow> rows;
    for (size_t i = size_t(hexAt + 8); i < written.rows.size(); ++i)
        if (!written.rows[i].cells[4].isEmpty() || !written.rows[i].cells[5].isEmpty())
            rows.push_back({written.rows[i].cells[4].toStdString(), written.rows[i].cells[5].toStdString()});
    // A0 is the I2C address 50h shifted left by one, the 8-bit way of writing it.
    EXPECT_EQ(t.rows[size_t(hexAt + 8)].cells[0], "A0(EDID)");
    EXPECT_EQ(t.rows[size_t(hexAt + 8)].cells[4], "Offset(00h)");
    QFile block(file.fileName() + ".128");
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.write(edid);
    // Closing writes out the buffered bytes, so they are in the file when the comparison opens it
    // by name.
    block.close();
    CompareEdidRowsWithEdidDecode(rows, block.fileName());
}

TEST_F(DpAuxReportTest, HpdAndPowerReports)
{
    SetMode(1);
    // A space is the connected state here and a mark the pulse: the PWR report of the same train
    // begins Power On, Power Off. The 500 us pulse is an IRQ, the 3 ms one an unplug, and the
    // return after it a plug event.
    PulseTrain hpd(10000000, true);
    hpd.Space(2000000).Mark(500000).Space(2000000).Mark(3000000).Space(2000000);
    Decode(hpd.ToCapture(0), 10000000);
    ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList({"Event", "Period"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells, QStringList({"HPD IRQ Event", "500.000 us"}));
    EXPECT_EQ(t.rows[1].cells[0], "Hot Unplug Event");
    EXPECT_EQ(t.rows[2].cells[0], "Hot Plug/Replug Event");

    SetMode(2);
    // The same train is decoded again because the records depend on the mode; its five stretches
    // give the five states expected below.
    Decode(hpd.ToCapture(0), 10000000);
    t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList({"State"}));
    // The record at the last sample is not reported.
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].cells[0], "Power On");
    EXPECT_EQ(t.rows[1].cells[0], "Power Off");
}

TEST_F(DpAuxReportTest, SidebandReplyBodyGoesOnInTheNextPart)
{
    SetOption(1u << 8, true);
    // A LINK_ADDRESS reply of three ports in two sideband transactions. The first part (its
    // header starts the message) ends after the third port's first byte; the second part (a
    // header without Start_Of_Message) holds the rest of that port and the body's CRC.
    std::vector<uint8_t> first = {0x10, 0x2F, 0x80, 0x01};
    for (int k = 0; k < 16; ++k)
        first.push_back(uint8_t(0xA0 + k)); // Global_Unique_Identifier
    // After the port count 3, 90h C0h is port 0 with device type 1, and 01h C0h 21h is port 1,
    // whose one stream sink is the low digit of 21h. 02h opens port 2, and there the part ends.
    const std::vector<uint8_t> ports = {0x03, 0x90, 0xC0, 0x01, 0xC0, 0x21, 0x02};
    first.insert(first.end(), ports.begin(), ports.end());
    // 40h lacks the start bit that 80h set in the first header. Body length 3 covers C0h, 12h and
    // the CRC 5Ah: C0h sets both status bits of port 2, and 12h gives one stream and two sinks.
    const std::vector<uint8_t> second = {0x10, 0x03, 0x40, 0xC0, 0x12, 0x5A};
    // Read from the reply area in parts of at most 16 bytes; the write to 02003h that follows
    // prints what was buffered.
    auto readReply = [](AuxLine &line, const std::vector<uint8_t> &bytes) {
        // The 27 bytes of the first part are read as 16 at 01400h and 11 at 01410h; the second
        // part fits in one read.
        for (size_t at = 0; at < bytes.size(); at += 16) {
            const size_t n = std::min<size_t>(16, bytes.size() - at);
            const std::vector<uint8_t> part(bytes.begin() + long(at), bytes.begin() + long(at + n));
            line.Silence(10000).Transaction(NativeRequest(9, uint32_t(0x1400 + at), uint32_t(n)));
            line.Silence(10000).Transaction(Reply(0, part));
        }
        line.Silence(10000).Transaction(NativeRequest(8, 0x02003, 1, {0x10})).Silence(10000).Transaction(Reply(0));
    };
    AuxLine line(10000000);
    line.Silence(20000);
    readReply(line, first);
    readReply(line, second);
    const ReportTable t = Report(line);

    std::vector<std::pair<QString, QString>> lines;
    // This keeps the field lines in print order: transaction rows have a first cell, and register
    // lines carry an address ending in "h ".
    for (const ReportRow &r : t.rows)
        if (r.cells.size() > 5 && r.cells[0].isEmpty() && !r.cells[4].isEmpty() && !r.cells[4].contains("h "))
            lines.push_back({r.cells[4], r.cells[5]});
    auto count = [&](const QString &name) {
        return std::count_if(lines.begin(), lines.end(), [&](const auto &l) { return l.first == name; });
    };
    // The first match wins, and "(none)" keeps an absent field apart from one printed with an
    // empty value.
    auto value = [&](const QString &name) {
        for (const auto &l : lines)
            if (l.first == name)
                return l.second;
        return QString("(none)");
    };
    EXPECT_EQ(count("===== Sideband MSG Header ====="), 2);
    EXPECT_EQ(count("= Request_Identifier"), 1) << "the second part continues, it names no message";
    EXPECT_EQ(value("= Request_Identifier"), "LINK_ADDRESS (1)");
    EXPECT_EQ(value("Global_Unique_Identifier"), "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF");
    EXPECT_EQ(value("Number_Of_ Ports"), "3");
    EXPECT_EQ(value("Peer_Device_Type[0]"), "1");
    EXPECT_EQ(value("Number_SDP_Stream_Sinks[1]"), "1");
    // The third port: its first byte from the first part, the rest from the second.
    EXPECT_EQ(value("Port_Number[2]"), "2");
    EXPECT_EQ(value("Messaging_Capability_Status[2]"), "1");
    EXPECT_EQ(value("DisplayPort_Device_Plug_Status[2]"), "1");
    EXPECT_EQ(value("Number_SDP_Streams[2]"), "1");
    EXPECT_EQ(value("Number_SDP_Stream_Sinks[2]"), "2");
    EXPECT_EQ(count("Port_Number[2]"), 1);
    EXPECT_EQ(count("=== Sideband_MSG_Data_CRC"), 1) << "the first part's body did not end";
    EXPECT_EQ(value("=== Sideband_MSG_Data_CRC"), "5A");
    // In order: the third port's number before the second header, its status after it.
    auto at = [&](const QString &name) {
        return std::find_if(lines.begin(), lines.end(), [&](const auto &l) { return l.first == name; }) - lines.begin();
    };
    // The search starts at the third port's number, which is past the first header, so the header
    // it finds is the second one.
    const auto secondHeader = std::find_if(lines.begin() + at("Port_Number[2]"), lines.end(), [](const auto &l) {
                                  return l.first == "===== Sideband MSG Header =====";
                              }) - lines.begin();
    EXPECT_LT(at("Port_Number[2]"), secondHeader);
    EXPECT_GT(at("Messaging_Capability_Status[2]"), secondHeader);
}
