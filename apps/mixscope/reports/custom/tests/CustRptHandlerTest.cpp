// The customised report handler of a window: its runs and signals, the column widths it hands
// the view, its selection block in the window's section (written and read by Python's struct),
// and the settings dialog's effect on the selection.
#include "CustRptFixture.h"

#include "apps/mixscope/reports/custom/LaCustomizeRptSettingDlg.h"
#include "common/stream/jXDataStream.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QBuffer>
#include <QTreeWidget>

namespace {

// Sets up one scripted decoder label, S1, and one signal label, CH0, over a capture that changes
// at three times. The script's only data line falls on the clock of the second change, so a run
// has to merge both sources into one row.
class CustRptHandlerTest : public CustRptTest
{
protected:
    void SetUp() override
    {
        CustRptTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeCapture(1000000, {{0, 0}, {5000000, 1}, {9000000, 0}});
        AddDecodeLabel("Scripted", "S1");
        AddRowLabel("CH0", kLabelSignal, {0});
        BindDefaults();
        Script("||000000FFFFFF||Clock,Data,Note\r\n|@000000|@5,\"d\",\"n\"\r\n");
    }
    // CH0 stands between two fields of the same decoder, so results that follow the selection's
    // order differ from those that follow the label table.
    QList<CUST_RPT_COLUMN> ThreeColumns()
    {
        QList<CUST_RPT_COLUMN> c{Column("S1", "Scripted", "Data", false), LabelColumn("CH0"),
                                 Column("S1", "Scripted", "Note", false)};
        for (int i = 0; i < c.size(); ++i)
            c[i].iOrder = i;
        return c;
    }
    // The block as the window's section reader would meet it, built by Python's struct.
    QByteArray PythonBlock(const QString &script)
    {
        const jxtest::PythonRun run = jxtest::RunPython({"-c", script});
        // EXPECT is used because ASSERT would need a void function; after a failed script the test
        // goes on with whatever bytes were printed.
        EXPECT_TRUE(run.ok()) << run;
        return QByteArray::fromHex(run.out.trimmed());
    }
};

// StartReport emits its first signals before it returns, so the toolbar and the empty report are
// checked without waiting; the second pair is looked for after the run has ended.
TEST_F(CustRptHandlerTest, ARunDisablesTheToolbarAndHandsTheReportOver)
{
    LaCustomizeRptHandler &h = Handler();
    QSignalSpy reports(&h, &LaCustomizeRptHandler::sig_UpdateDecodeReport);
    QSignalSpy progress(&h, &LaCustomizeRptHandler::sig_UpdateDecodeProgress);
    QSignalSpy toolbar(&h, &LaCustomizeRptHandler::sig_SetToolbarDisable);
    h.SetColumns(ThreeColumns());
    h.StartReport(m_view);
    ASSERT_EQ(toolbar.count(), 1);
    EXPECT_TRUE(toolbar[0][0].toBool());
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports[0][0].toString(), "Customized Report");
    EXPECT_EQ(reports[0][1].value<QAbstractTableModel *>(), nullptr);
    EXPECT_EQ(reports[0][2].value<int *>(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !h.IsRunning(); }));
    EXPECT_FALSE(h.IsStopped());
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports[1][1].value<QAbstractTableModel *>(), h.Report());
    const int32_t *widths = reports[1][2].value<int *>();
    ASSERT_NE(widths, nullptr);
    // One width per selected column in selection order, closed by a 0: 40 for Data, 100 for CH0
    // and 60 for Note.
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 4), (std::vector<int32_t>{40, 100, 60, 0}));
    ASSERT_EQ(toolbar.count(), 2);
    EXPECT_FALSE(toolbar[1][0].toBool());
    ASSERT_GE(progress.count(), 1);
    EXPECT_EQ(progress.last()[1].toInt(), 6);
    EXPECT_DOUBLE_EQ(progress.last()[0].toDouble(), 0.95); // the run's end, as a fraction of 1
    for (int i = 0; i + 1 < progress.count(); ++i)
        EXPECT_EQ(progress[i][1].toInt(), 14);
    EXPECT_EQ(h.Report()->rowCount(), 3); // clocks 0, 5 and 9
}

// Tries three starts that must do nothing: with no selection, with records whose order is -1, and
// with valid columns over an empty capture. The spies are set up before the first start, so their
// zero counts cover all three.
TEST_F(CustRptHandlerTest, NothingRunsWithoutColumnsOrSamples)
{
    LaCustomizeRptHandler &h = Handler();
    QSignalSpy reports(&h, &LaCustomizeRptHandler::sig_UpdateDecodeReport);
    QSignalSpy toolbar(&h, &LaCustomizeRptHandler::sig_SetToolbarDisable);
    h.StartReport(m_view);
    EXPECT_FALSE(h.IsRunning());
    QList<CUST_RPT_COLUMN> all = ThreeColumns();
    for (CUST_RPT_COLUMN &c : all)
        c.iOrder = -1; // a list of all columns selects none
    h.SetColumns(all);
    EXPECT_FALSE(h.HasColumns());
    h.StartReport(m_view);
    h.SetColumns(ThreeColumns());
    m_view->GetCaptureLists()->Clear();
    h.StartReport(m_view);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(reports.count(), 0);
    EXPECT_EQ(toolbar.count(), 0);
}

TEST_F(CustRptHandlerTest, UserWidthsCountOnlyWhenTheyFitTheColumns)
{
    LaCustomizeRptHandler &h = Handler();
    // The default widths come from a finished run, so one is needed before the cases can fall back
    // on them.
    Run(ThreeColumns());
    ASSERT_EQ(h.DefaultWidths().size(), 3);
    const struct {
        QList<int32_t> view; // the view's widths, the clock column first
        std::vector<int32_t> array;
    } cases[] = {
        {{130, 110, 220, 55}, {99, 199, 49, 0}}, // each quotient truncated
        {{130, 110, 220}, {40, 100, 60, 0}},     // one short: the defaults
        {{}, {40, 100, 60, 0}},
    };
    // The first width belongs to the clock column and is left out, so three columns need four
    // widths. The short list follows one that fitted, which shows that the earlier user widths do
    // not linger.
    for (const auto &c : cases) {
        h.SetColumnWidths(c.view);
        const int32_t *a = h.ColumnWidthArray();
        EXPECT_EQ(std::vector<int32_t>(a, a + 4), c.array);
    }
}

TEST_F(CustRptHandlerTest, SelectionBlocksReadBackInPythonAndLoadByVersion)
{
    LaCustomizeRptHandler &h = Handler();
    h.SetColumns(ThreeColumns());
    h.SetColumnWidths({130, 110, 220, 55});
    QByteArray block;
    {
        jXDataStream out(&block, QIODevice::WriteOnly);
        h.SaveColumns(out);
        ASSERT_TRUE(out.finish());
    }
    // The block mixes byte orders: count, record size and widths are big-endian, the records are
    // raw little-endian structs. With three records of 96 bytes after the 8-byte head, the width
    // count lies at offset 296.
    const jxtest::PythonRun read = jxtest::RunPython(
        {"-c",
         "import struct, sys\n"
         "b = bytes.fromhex(sys.argv[1])\n"
         "n, size = struct.unpack_from('>ii', b, 0)\n"
         "o = 8\n"
         "for i in range(n):\n"
         "    name, dec, order, kind, res, col = struct.unpack_from('<32s16sii8s32s', b, o)\n"
         "    o += size\n"
         "    print(name.rstrip(b'\\0').decode(), dec.rstrip(b'\\0').decode(), order, kind, col.rstrip(b'\\0').decode())\n"
         "w, = struct.unpack_from('>i', b, o)\n"
         "print(list(struct.unpack_from('>%di' % w, b, o + 4)))\n",
         QString::fromLatin1(block.toHex())});
    ASSERT_TRUE(read.ok()) << read;
    // Widths are saved as the view gave them, without the clock's 130; the scaling seen in
    // ColumnWidthArray is not applied to the block.
    EXPECT_EQ(read.out.toStdString(), "S1 Scripted 0 0 Data\nCH0  1 1 CH0\nS1 Scripted 2 0 Note\n[110, 220, 55]\n");

    // Python's blocks: with widths, without, with records of 80 bytes, and damaged ones.
    const QString records = "import struct\n"
                            "def rec(name, dec, order, kind, col, size=96):\n"
                            "    r = struct.pack('<32s16sii8s32s', name, dec, order, kind, b'', col)\n"
                            "    return r[:size] + b'\\x07' * max(0, size - 96)\n";
    // A 20181224 block ends after its records, so the user widths already held stay. A 20181225
    // block has a width list, and one with count 0 clears them. Damaged blocks leave no columns
    // but keep the widths. An 80-byte record ends 16 bytes into the column name, which starts at
    // 64; the 100-byte case uses two records so that a wrong skip garbles the second.
    const struct {
        const char *name;
        QString script;
        int32_t version;
        bool ok;
        std::vector<std::string> columns; // label/column names
        QVector<int32_t> widths;
    } cases[] = {
        {"20181225 with widths",
         records + "print((struct.pack('>ii', 2, 96) + rec(b'S1', b'Scripted', 0, 0, b'Data') + rec(b'CH0', b'', 1, 1, b'CH0')"
                   " + struct.pack('>iii', 2, 77, 88)).hex())",
         20181225, true, {"S1/Data", "CH0/CH0"}, {77, 88}},
        {"20181224 records only",
         records + "print((struct.pack('>ii', 1, 96) + rec(b'S1', b'Scripted', 0, 0, b'Note')).hex())", 20181224,
         true, {"S1/Note"}, {110, 220, 55}},
        {"record size 80: zero tails",
         records + "print((struct.pack('>ii', 1, 80) + rec(b'S1', b'Scripted', 0, 0, b'Data', 80) + struct.pack('>i', 0)).hex())",
         20181225, true, {"S1/Data"}, {}},
        {"record size 100: the extra bytes read and dropped",
         records + "print((struct.pack('>ii', 2, 100) + rec(b'A', b'', 0, 1, b'A', 100) + rec(b'B', b'', 1, 1, b'B', 100)"
                   " + struct.pack('>i', 0)).hex())",
         20181225, true, {"A/A", "B/B"}, {}},
        {"negative count", records + "print(struct.pack('>ii', -1, 96).hex())", 20181225, false, {}, {110, 220, 55}},
        {"negative size", records + "print(struct.pack('>ii', 1, -96).hex())", 20181225, false, {}, {110, 220, 55}},
        {"more records than bytes", records + "print((struct.pack('>ii', 3, 96) + rec(b'A', b'', 0, 1, b'A')).hex())",
         20181224, false, {}, {110, 220, 55}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same selection and widths, so a list that was kept can be
        // told from one that was cleared.
        h.SetColumns(ThreeColumns());
        h.SetColumnWidths({130, 110, 220, 55});
        QByteArray bytes = PythonBlock(c.script);
        jXDataStream in(&bytes, QIODevice::ReadOnly);
        EXPECT_EQ(h.LoadColumns(in, c.version), c.ok);
        std::vector<std::string> got;
        for (const CUST_RPT_COLUMN &r : h.Columns()) {
            got.push_back(std::string(r.szLabelName) + "/" + std::string(r.szColumnName, strnlen(r.szColumnName, 32)));
            // The check is picked by the text 80 in the case name, so renaming that case would
            // switch it off silently.
            if (std::string(c.name).find("80") != std::string::npos) {
                for (size_t k = 80; k < sizeof r; ++k)
                    EXPECT_EQ(reinterpret_cast<const uint8_t *>(&r)[k], 0) << k;
            }
        }
        EXPECT_EQ(got, c.columns);
        EXPECT_EQ(h.UserWidths(), c.widths);
    }
}

TEST_F(CustRptHandlerTest, AChangedSelectionDropsTheUserWidths)
{
    LaCustomizeRptHandler &h = Handler();
    QList<CUST_RPT_COLUMN> columns{Column("S1", "Scripted", "Data", false), LabelColumn("CH0")};
    columns[0].iOrder = 0;
    columns[1].iOrder = 1;
    h.SetColumns(columns);
    ScriptedModalDialogs dialogs;
    h.SetColumnWidths({100, 120, 130});
    // The answer is armed first because EditColumns returns only after its dialog has closed.
    dialogs.acceptNextDialog();
    ASSERT_TRUE(h.EditColumns(m_view, m_view));
    ASSERT_TRUE(WaitUntil([&] { return !h.IsRunning(); }));
    EXPECT_EQ(h.UserWidths(), (QVector<int32_t>{120, 130})) << "accepted unchanged";
    ASSERT_EQ(h.Columns().size(), 2);
    // The comparison covers whole records, so bytes behind the terminators count as well; a dialog
    // that left stray bytes there would make an unchanged selection look different.
    EXPECT_EQ(std::memcmp(&h.Columns()[0], &columns[0], sizeof columns[0]), 0);

    dialogs.actOnNextDialog([](QDialog &d) {
        auto *tree = d.findChild<QTreeWidget *>("twSetup");
        // S1 is the first entry and Note its second field; ticking it makes three columns, which
        // two widths no longer fit.
        tree->topLevelItem(0)->child(1)->setCheckState(0, Qt::Checked); // Note as well
        d.accept();
    });
    ASSERT_TRUE(h.EditColumns(m_view, m_view));
    ASSERT_TRUE(WaitUntil([&] { return !h.IsRunning(); }));
    EXPECT_TRUE(h.UserWidths().isEmpty());
    EXPECT_EQ(h.Columns().size(), 3);

    dialogs.rejectNextDialog();
    EXPECT_FALSE(h.EditColumns(m_view, m_view));
    EXPECT_EQ(h.Columns().size(), 3);
    EXPECT_FALSE(h.IsRunning());
}

// The list is built without a handler or a run. Its records carry -1, so passing it to SetColumns
// would select nothing.
TEST_F(CustRptHandlerTest, AllColumnsAreWhatTheDialogOffers)
{
    const QList<CUST_RPT_COLUMN> all = LaCustomizeRptHandler::BuildAllColumns(m_view);
    std::vector<std::string> got;
    for (const CUST_RPT_COLUMN &c : all) {
        EXPECT_EQ(c.iOrder, -1);
        got.push_back(std::string(c.szLabelName) + "|" + c.szDecodeName + "|" + std::to_string(c.iKind) + "|" +
                      std::string(c.szColumnName, strnlen(c.szColumnName, 32)));
    }
    // The scripted decoder gives no column string and the view has no report yet: its fields
    // come from the trial decode.
    EXPECT_EQ(got, (std::vector<std::string>{"S1|Scripted|0|Data", "S1|Scripted|0|Note", "CH0||1|CH0"}));
}

} // namespace
