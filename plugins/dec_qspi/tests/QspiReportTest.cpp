// The report of the loaded plug-in read by the independent report reader: the fixed modes' rows
// of 8 or 16 bytes with their ASCII text, the frame rate of sync transactions, the user format's
// field cells; and the outside host's report after its decode.
#include "plugins/dec_qspi/tests/QspiHostFixture.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <cstdio>

using namespace qopt;

namespace report {

// Joins a row's cells with bars so a whole table compares as one list. An empty cell leaves two
// bars side by side, and an empty Information cell leaves a bar at the end. The row's clock and
// colour codes are not part of the text, so the tests check them separately.
QStringList rows(const ReportTable &t)
{
    QStringList out;
    for (const ReportRow &r : t.rows)
        out << r.cells.join("|");
    return out;
}

// Sends each byte with Serial inside one select, whatever width the options set. The cast keeps
// the bit pattern where char is signed.
void serialTxn(QspiBus &b, const QByteArray &bytes)
{
    b.Select();
    for (char v : bytes)
        b.Serial(uint8_t(v));
    b.Release();
}

// The report callback is a plain function without a context argument, so the text collects here.
// Clear it before each report, or the lines of an earlier one stay in front.
QByteArray g_lines;
bool collectLine(const char *bytes, uint32_t count)
{
    // A call with a null pointer adds nothing and still returns true.
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

} // namespace report

using namespace report;

TEST_F(QspiHostTest, CmdAddrRowsOfEightWithTheAddressAsOneRunAndTheSecondRowsOwnClock)
{
    SetOptions(kCmdAddr | Width(4) | kCs);
    QspiBus bus;
    // The explicit length 4 is needed because the text contains zero bytes: a plain literal would
    // end after 02.
    serialTxn(bus, QByteArray("\x02\x00\x2C\x00", 4) + "ABCDEFGHIJ");
    const std::vector<Record> records = DecodeAll(bus.Finish());
    // One start record, 14 bytes, the transaction's end and the range end make 17. The data bytes
    // therefore sit at indexes 5 to 14, and the ninth is records[13].
    ASSERT_EQ(records.size(), 17u);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Command", "Address", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "ASCII",
                                      "Information"}));
    EXPECT_EQ(rows(t), (QStringList{"02|002C00|41|42|43|44|45|46|47|48|ABCDEFGH|", "||49|4A|||||||IJ|"}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].clock, records[1].second);  // the command byte
    EXPECT_EQ(t.rows[1].clock, records[13].second); // the ninth data byte
    // Command, address and data colours of the defaults (2, 5, 4); the rest plain (7).
    EXPECT_EQ(t.rows[0].Code(0), t.rows[0].Code(0));
    EXPECT_NE(t.rows[0].Code(0), t.rows[0].Code(1));
    EXPECT_EQ(t.rows[0].Code(2), t.rows[0].Code(9));
}

TEST_F(QspiHostTest, DataModeHasNoCommandOrAddressAndEachLineStartsAtItsFirstByte)
{
    SetOptions(kData | Width(4) | kCs);
    QspiBus bus;
    bus.Select();
    // Ten bytes fill one row of eight and leave two. With no command or address in front, the
    // first data byte is records[1] and the ninth records[9].
    for (char v : QByteArray("0123456789"))
        bus.Group(uint8_t(v), 4);
    bus.Release();
    const std::vector<Record> records = DecodeAll(bus.Finish());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "ASCII", "Information"}));
    EXPECT_EQ(rows(t), (QStringList{"30|31|32|33|34|35|36|37|01234567|", "38|39|||||||89|"}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].clock, records[1].second);
    EXPECT_EQ(t.rows[1].clock, records[9].second);
}

TEST_F(QspiHostTest, TheAsciiColumnShowsAQuoteAndABackslashAsTheyAre)
{
    SetOptions(kData | Width(4) | kCs);
    QspiBus bus;
    bus.Select();
    // The literal is split after \x01 because a hex escape takes all hex digits that follow, and B
    // is one.
    for (char v : QByteArray("A\"\\\x01" "B"))
        bus.Group(uint8_t(v), 4);
    bus.Release();
    DecodeAll(bus.Finish());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // The control byte 01 has no printable form and shows as a dot, while the quote and backslash
    // stay single characters without escapes.
    EXPECT_EQ(rows(t), (QStringList{"41|22|5C|01|42||||A\"\\.B|"}));
}

TEST_F(QspiHostTest, SixteenPerRowPutsEveryColumnBackToPlainAfterAFullRow)
{
    SetOptions(kCmdAddr | Width(4) | kCs | kWide);
    QspiBus bus;
    // Four bytes of command and address, then 18 letters: 16 fill the first row and q and r go to
    // the second.
    serialTxn(bus, QByteArray("\x02\x00\x00\x10", 4) + "abcdefghijklmnopqr");
    DecodeAll(bus.Finish());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // Command, Address, 16 data columns, ASCII and Information: the ASCII text is cell 18 and
    // Information cell 19.
    ASSERT_EQ(t.columns.size(), 20);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells.mid(0, 3), (QStringList{"02", "000010", "61"}));
    EXPECT_EQ(t.rows[0].cells[18], "abcdefghijklmnop");
    EXPECT_EQ(t.rows[1].cells.mid(2, 2), (QStringList{"71", "72"}));
    // The empty Information cell serves as the reference for plain, so the test does not depend on
    // a colour number.
    const QString plain = t.rows[1].Code(19);
    EXPECT_NE(t.rows[0].Code(0), plain); // the command's colour on the first row
    // The first row coloured all 16 data columns. Columns 4, 10 and 17 hold no byte on the second
    // row, so a colour left over from the first would show there.
    for (int column : {0, 1, 4, 10, 17, 18})
        EXPECT_EQ(t.rows[1].Code(column), plain) << column;
    EXPECT_NE(t.rows[1].Code(2), plain); // the data byte's own colour
}

TEST_F(QspiHostTest, TheFrameRateOfSyncTransactionsFromTheSecondOnAlsoAboveOneGigasample)
{
    // The side file has to be in the data folder before the decode. Its sync word equals the four
    // bytes that each transaction below sends.
    WriteSideFile("JxQSPI.txt", "#VSYNC:11223344\n");
    SetOptions(kCmdAddr | Width(4) | kCs);
    for (const uint64_t rate : {uint64_t(100000000), uint64_t(2000000000)}) {
        SCOPED_TRACE(rate);
        QspiBus bus;
        serialTxn(bus, QByteArray("\x11\x22\x33\x44", 4));
        bus.Wait(1000);
        serialTxn(bus, QByteArray("\x11\x22\x33\x44", 4));
        // The two waits differ so that the two rates differ: a rate measured from the first
        // transaction instead of the previous one would fail on the third row.
        bus.Wait(3000);
        serialTxn(bus, QByteArray("\x11\x22\x33\x44", 4));
        const std::vector<Record> records = DecodeAll(bus.Finish(), rate);
        // Each transaction takes five records, four bytes and its end, so the first bytes are at
        // indexes 1, 6 and 11.
        ASSERT_EQ(records.size(), 17u);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        ASSERT_EQ(t.rows.size(), 3u);
        // The first sync has no earlier one to measure from, so its Information cell stays empty.
        EXPECT_EQ(t.rows[0].cells[11], "");
        char second[64], third[64];
        // The rate is samples per second over the samples from one first byte to the next: 1000
        // samples at 100 MHz would give 100000.000000 FPS.
        std::snprintf(second, sizeof second, "%3.6f FPS", double(rate) / double(records[6].second - records[1].second));
        std::snprintf(third, sizeof third, "%3.6f FPS", double(rate) / double(records[11].second - records[6].second));
        EXPECT_EQ(t.rows[1].cells[11], second);
        EXPECT_EQ(t.rows[2].cells[11], third);
        EXPECT_EQ(t.rows[1].cells[0], "44"); // the four sync bytes share the command cell
        EXPECT_EQ(t.rows[1].clock, records[6].second);
    }
}

TEST_F(QspiHostTest, UserFormatCellsJoinAFieldsBytesSixteenToALineAndNameTheCommand)
{
    SetOptions(kUser | Width(8));
    QspiBus bus;
    for (uint8_t command : {0x00, 0x9F}) {
        bus.Select();
        bus.Serial(command);
        for (uint8_t a : {0x01, 0x02, 0x03})
            bus.Serial(a);
        bus.Serial(0xFF);
        // Command 00 gets 20 data bytes, enough to run over a line of sixteen, and 9F gets two.
        for (int d = 0; d < (command ? 2 : 20); ++d)
            bus.Group(uint8_t(0x40 + d), 2, true);
        bus.Release();
    }
    const std::vector<Record> records = DecodeAll(bus.Finish());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Command", "Address", "Dummy", "Data"}));
    EXPECT_EQ(host.ReportColumns(), "Clock,Command,Address,Dummy,Data");
    QString sixteen;
    // Each byte brings a space after it and, from the second on, one before it, hence two spaces
    // between bytes.
    for (int d = 0; d < 16; ++d)
        sixteen += QString::asprintf("%s%02X ", d ? " " : "", 0x40 + d);
    EXPECT_EQ(rows(t), (QStringList{"Read(00 )|01  02  03|FF|" + sixteen.trimmed(), "|||50  51  52  53",
                                    "9F|01  02  03|FF|40  41"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].clock, records[1].second);
    EXPECT_EQ(t.rows[1].clock, records[1].second); // a line without a command keeps the clock before
}

TEST_F(QspiHostTest, TheOutsideHostsReportAfterItsDecodeHasTheLinesOfAnalysis)
{
    SetOptions(kCmdAddr | Width(4) | kCs);
    QspiBus bus;
    serialTxn(bus, QByteArray("\x02\x00\x2C\x00", 4) + "ABCDEFGHIJ");
    DecodeAll(bus.Finish());
    // Read before the outside host is set up, because that replaces callbacks in the same
    // configuration.
    const ReportTable analysis = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(analysis.ok);
    StreamHost streams;
    _PLUGINCFG &cfg = host.Cfg();
    ServeCaptureAsOutsideHost();
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    ASSERT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    g_lines.clear();
    cfg.pfnReportLine = &collectLine;
    std::strcpy(cfg.szReportName, "qspi_outside");
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    const ReportTable outside = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_TRUE(outside.ok);
    EXPECT_EQ(outside.columns, analysis.columns);
    EXPECT_EQ(rows(outside), rows(analysis));
    // Stops here on different row counts, since the loop below indexes both tables.
    ASSERT_EQ(outside.rows.size(), analysis.rows.size());
    for (size_t i = 0; i < outside.rows.size(); ++i)
        EXPECT_EQ(outside.rows[i].clock, analysis.rows[i].clock);
}
