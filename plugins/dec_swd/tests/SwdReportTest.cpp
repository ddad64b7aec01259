// The SWD report as testing/report's Python reader reads it: a line per transaction, the parity
// message, the register filter, the column widths, and the extra lines of bit fields, the ROM
// table walk, posted AP reads and byte lanes.
#include "plugins/dec_swd/tests/SwdHostFixture.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

namespace {

const char kParityMessage[] = "Data Parity Error Detected!!";

// Pads on the right with spaces; a name already longer than width stays whole, since leftJustified
// does not cut unless told to.
QString padded(const char *name, int width) { return QString::fromLatin1(name).leftJustified(width, ' '); }

// Collects cell 4, the Data column, of each row. value() gives an empty string for a short row, so
// the list keeps one entry per row and its indexes match table.rows.
QStringList dataColumn(const ReportTable &table)
{
    QStringList out;
    for (const ReportRow &row : table.rows)
        out << row.cells.value(4);
    return out;
}

} // namespace

class SwdReportTest : public SwdHostTest
{
protected:
    // Decodes the signal afresh and parses the report of that run, so options and settings have to
    // be in place before the call. The returned table is independent of later runs.
    ReportTable Report(const SwdSignal &g, ReportCells cells = ReportCells::AsWritten)
    {
        Run(g.ToCapture(), 1000000);
        return ReadReport(host.Report(), cells);
    }
};

TEST_F(SwdReportTest, IdcodeWithParityErrorIsOneLineWithTheMessage)
{
    SwdSignal g;
    g.Idle(2);
    SwdTransaction t{false, true, 0x0, 4, 1};
    t.badParity = true;
    g.Transaction(t);
    const ReportTable table = Report(g);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"Select", "RnW", "Address (h)", "ACK", "Data", "Information",
                                          "Error Message"}));
    ASSERT_EQ(table.rows.size(), 1u);
    const ReportRow &row = table.rows[0];
    // The row is stamped with the start bit of the request. The idle cycles are 0 and 1, so that
    // is cycle 2, whose falling edge lies at sample 8 + 2 * 8 = 24.
    EXPECT_EQ(row.clock, g.Falling(2));
    EXPECT_EQ(row.cells.mid(0, 5), (QStringList{"DP", "Read", padded("IDCODE Register", 25) + " (0)", "OK",
                                                "00 00 00 01"}));
    EXPECT_EQ(row.cells.value(6), kParityMessage);
    // ASCII chosen in the host: the bytes stay hexadecimal.
    host.Cfg().dwRadix = 4;
    // This second run replaces host.Report(), while row still refers to the table of the first
    // run.
    EXPECT_EQ(Report(g).rows.at(0).cells.value(4), "00 00 00 01");
    // Pair 6 is red text on white.
    EXPECT_EQ(row.Code(6), "EF"); // pair 6: red on white
    EXPECT_TRUE(host.Report().contains("0000FFFFFFFF")) << host.Report().left(200).toStdString();
}

// The first transaction has the parity error but is filtered out; the second is correct and shown.
// An error flag carried over from the hidden one would appear in the message cell of the only row
// left.
TEST_F(SwdReportTest, FilteredTransactionKeepsItsParityErrorToItself)
{
    SwdSignal g;
    g.Idle(2);
    SwdTransaction hidden{false, true, 0x0, 4, 1};
    hidden.badParity = true;
    g.Transaction(hidden);
    g.Transaction({false, true, 0xC, 4, 0x55});
    // The statement below keeps the low 12 bits of word 2 and replaces the 20 above them: 0x1FFFFF
    // without bit 3 is 0x1FFFF7, cut to 20 bits 0xFFFF7, so the word gets 0xFFFF7 in its upper
    // part.
    SetOptions(0);
    // Every item but DP IDCODE (filter bit 2 + 1).
    host.Cfg().dwSettings[2] = (host.Cfg().dwSettings[2] & 0xFFF) | ((0x1FFFFFu & ~(1u << 3)) & 0xFFFFF) << 12;
    const ReportTable table = Report(g, ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 1u);
    // The name is padded to 25 characters before " (C)", which leaves 11 spaces in the middle;
    // trimming touches only the ends of a cell.
    EXPECT_EQ(table.rows[0].cells.value(2), "RDBUFF Register           (C)");
    EXPECT_EQ(table.rows[0].cells.value(6), "");
}

TEST_F(SwdReportTest, ColumnWidthsFollowTheFieldOptions)
{
    SwdSignal g;
    g.Idle(2);
    g.Transaction({false, true, 0x0, 4, 1});
    // Queries the host again at each call and copies the seven int32 widths, one per report
    // column, into a vector that outlives the local info.
    auto widths = [&] {
        const _JXPLUGIN info = host.Info();
        const int32_t *w = reinterpret_cast<const int32_t *>(info.u64Identity);
        return std::vector<int32_t>(w, w + 7);
    };
    EXPECT_EQ(widths(), (std::vector<int32_t>{60, 60, 250, 60, 180, 250, 150}));
    SetOptions(0);
    Run(g.ToCapture(), 1000000);
    // Without field options the Information column shrinks from 250 to 1.
    EXPECT_EQ(widths(), (std::vector<int32_t>{60, 60, 250, 60, 180, 1, 150}));
    SetOptions(kShowDp);
    Run(g.ToCapture(), 1000000);
    // Showing the DP fields widens Data from 180 to 280 and brings Information back to 250.
    EXPECT_EQ(widths(), (std::vector<int32_t>{60, 60, 250, 60, 280, 250, 150}));
}

TEST_F(SwdReportTest, IdcodeFieldLines)
{
    SwdSignal g;
    g.Idle(2);
    // The fields add up to 0x20000000 + 0x0BA01000 + 0x476 + 1 = 0x2BA01477. Bit 0 belongs to none
    // of the three expected field lines, hence four rows: the transaction and three fields.
    g.Transaction({false, true, 0x0, 4, 2u << 28 | 0xBA01u << 12 | 0x23Bu << 1 | 1});
    SetOptions(kShowDp);
    const ReportTable table = Report(g);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(dataColumn(table).mid(1), (QStringList{padded("Version [31:28]  ", 32) + "2",
                                                     padded("PARTNO [27:12]  ", 32) + "BA01",
                                                     padded("DESIGNER [11:1]  ", 32) + "23B"}));
    for (const ReportRow &row : table.rows)
        EXPECT_EQ(row.clock, g.Falling(2));
    // The field lines leave the left columns white on white.
    EXPECT_EQ(table.rows[1].Code(0), table.rows[1].Code(3));
    EXPECT_NE(table.rows[0].Code(0), table.rows[1].Code(0));
}

// An AP read is posted: its own data phase carries no useful value, and the result arrives with
// the following RDBUFF read. The decoder therefore has to remember the bank from SELECT, the last
// TAR and the pending AP read to name what each RDBUFF value means.
TEST_F(SwdReportTest, RomTableWalkFromBase)
{
    const uint32_t base = 0xE00FF000;
    SwdSignal g;
    g.Idle(2);
    // Bank 15 turns AP address 0x8 into register 0xF8, which is BASE.
    g.Transaction({false, false, 0x8, 4, 0xF0});     // SELECT bank 15
    g.Transaction({true, true, 0x8, 4, 0});          // BASE (posted)
    g.Transaction({false, true, 0xC, 4, base + 3});  // RDBUFF: the BASE value
    // Without the return to bank 0, AP addresses 0x4 and 0xC would not mean TAR and DRW.
    g.Transaction({false, false, 0x8, 4, 0x00});     // bank 0
    g.Transaction({true, false, 0x4, 4, base});      // TAR
    g.Transaction({true, false, 0x4, 4, base + 0xFF4});
    g.Transaction({true, true, 0xC, 4, 0});          // DRW (posted)
    g.Transaction({false, true, 0xC, 4, 0x10});      // RDBUFF: Component ID1
    SetOptions(kShowAp, 0);
    const ReportTable table = Report(g, ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    QStringList info;
    for (const ReportRow &row : table.rows)
        info << row.cells.value(5);
    EXPECT_TRUE(info.contains("ROM Table entries")) << info.join('|').toStdString();
    // info and data both have one entry per row, so this index also serves for data. indexOf gives
    // -1 when the text is missing, and the assertion stops the test before that is used.
    const int at = int(info.indexOf("Access Component ID1 Register"));
    ASSERT_GE(at, 0) << info.join('|').toStdString();
    const QStringList data = dataColumn(table);
    // The value 0x10 splits into 1 in bits 7 to 4 and 0 in bits 3 to 0; class 1 is the ROM table.
    EXPECT_EQ(data.mid(at + 1, 3), (QStringList{padded("Component Class [7:4]", 32) + "1",
                                                padded("Preamble [3:0]", 32) + "0", "Class : ROM Table"}));
    // The BASE fields follow the RDBUFF that carried its value.
    EXPECT_TRUE(data.contains(padded("BASEADDR [31:12]", 32) + "E00FF")) << data.join('|').toStdString();
}

TEST_F(SwdReportTest, PostedCswReadAttachesToRdbuff)
{
    SwdSignal g;
    g.Idle(2);
    g.Transaction({true, true, 0x0, 4, 0});             // CSW (posted)
    g.Transaction({false, true, 0xC, 4, 0x23000052});   // RDBUFF
    SetOptions(kShowAp | kKnown, 0);
    const ReportTable table = Report(g, ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    // Two transaction rows, then eight field lines that all belong to the RDBUFF read.
    ASSERT_EQ(table.rows.size(), 2u + 8u);
    EXPECT_EQ(table.rows[1].cells.value(2), "RDBUFF Register           (C)");
    EXPECT_EQ(table.rows[2].cells.value(4), padded("DbgSwEnable [31]", 32) + "0");
    EXPECT_EQ(table.rows[3].cells.value(4), padded("Prot [30:24]", 32) + "23");
    EXPECT_EQ(table.rows[9].cells.value(4), padded("Size [2:0]", 32) + "2");
    // A read takes 48 cycles: 8 request, 1 turnaround, 3 acknowledge, 33 data and parity, 1
    // turnaround, 2 idle. The RDBUFF request thus starts at cycle 50, and its field lines carry
    // that clock.
    EXPECT_EQ(table.rows[2].clock, g.Falling(2 + 48));
}

TEST_F(SwdReportTest, ByteLanesOfADataTransfer)
{
    struct Row {
        int sizeIndex;
        bool little;
        QStringList lines;
    };
    // The word is 0x11223344 throughout. Big-endian gives the lowest address the top lane (11 or
    // 1122), little-endian the bottom one (44 or 3344). Size index 0 yields four byte lines, 1 and
    // 2 yield two halfword lines.
    const Row rows[] = {
        {0, false, {"Big-Endian", "11  Access to 20000000", "22  Access to 20000001", "33  Access to 20000002",
                    "44  Access to 20000003"}},
        {0, true, {"Little-Endian", "44  Access to 20000000", "33  Access to 20000001", "22  Access to 20000002",
                   "11  Access to 20000003"}},
        {1, false, {"Big-Endian", "1122  Access to 20000000", "3344  Access to 20000002"}},
        {2, true, {"Little-Endian", "3344  Access to 20000000", "1122  Access to 20000002"}},
    };
    for (const Row &row : rows) {
        SwdSignal g;
        g.Idle(2);
        g.Transaction({true, false, 0x4, 4, 0x20000000}); // TAR
        g.Transaction({true, false, 0xC, 4, 0x11223344}); // DRW
        SetOptions(kShowAp | kKnown | kLanes | (row.little ? uint32_t(kLittle) : 0u), 0, 0, row.sizeIndex);
        const ReportTable table = Report(g, ReportCells::Trimmed);
        ASSERT_TRUE(table.ok);
        ASSERT_EQ(table.rows.size(), size_t(2 + row.lines.size())) << row.sizeIndex;
        // The DRW row shows the address taken from the TAR write before it.
        EXPECT_EQ(table.rows[1].cells.value(5), "TAR Address = 20000000");
        EXPECT_EQ(dataColumn(table).mid(2), row.lines);
    }
}

TEST_F(SwdReportTest, OutsideHostStreamsGetTheSameRecordsAndReport)
{
    SwdSignal g;
    g.Idle(2);
    g.Transaction({false, true, 0x0, 4, 0x2BA01477});
    g.Transaction({false, false, 0x4, 2, 0});
    SetOptions(kShowDp);
    const ReportTable viaAnalysis = Report(g);
    ASSERT_TRUE(viaAnalysis.ok);
    // Copied now, as the reference for the codes that the second path writes into its own streams.
    const std::vector<uint32_t> codes = host.Codes();
    // The outside host serves the capture itself.
    static const Capture *served = nullptr;
    // A lambda can name a static local without capturing it, which keeps it convertible to a plain
    // function pointer. The pointer is set in each run because m_capture belongs to the current
    // fixture.
    served = &m_capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 0; };
    StreamHost streams;
    ASSERT_NE(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);
    EXPECT_EQ(streams.Positions(), host.Positions());
    static QByteArray lines;
    // Static for the callback's sake, so it has to be emptied in case the test is repeated in one
    // process.
    lines.clear();
    host.Cfg().pfnReportLine = [](const char *bytes, uint32_t count) {
        lines.append(bytes, int(count));
        return true;
    };
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(lines);
    // Equal sizes are asserted first because the loop indexes both tables.
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}

TEST_F(SwdReportTest, RefusedDataCheckAndStopWord)
{
    SwdSignal g;
    g.Idle(2);
    for (int i = 0; i < 40; ++i)
        g.Transaction({false, true, 0x0, 4, uint32_t(i)});
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) { return uint32_t(1); };
    EXPECT_EQ(Run(g.ToCapture(), 1000000), 0);
    // The refusing callback is removed, or the run that measures the whole decode would return 0
    // as well.
    host.Cfg().pfnDataCheck = nullptr;
    const int whole = Run(g.ToCapture(), 1000000);
    EXPECT_GT(whole, 40 * 3 * 10);
    // A stop asked for halfway: the decode ends there, with what it had.
    host.StopAfterSamples(uint64_t(g.Cycles()));
    // The limit set above is the cycle count, 2 + 40 * 48 = 1922, while a cycle spans 8 samples,
    // so it is about an eighth of the signal's length.
    Run(g.ToCapture(), 1000000);
    EXPECT_GT(host.RawCount(), 0);
    EXPECT_LT(host.RawCount(), whole);
}
