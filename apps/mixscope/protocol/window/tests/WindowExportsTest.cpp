// The window's exports driven as the user reaches them: "Save as PCAP" with its boxes and
// chooser, the text export split into parts (read back by Python's csv module) and run as the
// busy dialog's report-save job, the free-space warning, and the navigator's statistics file.
#include "PaWindowFixture.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/PAWaitStopDlg.h"
#include "apps/mixscope/protocol/WaitStopHost.h"
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "core/settings/EnvProperties.h"
#include "testing/python/RunPython.h"
#include "testing/EventLoopWait.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

namespace pawindow_exports_test {

using namespace pawindow_test;

constexpr uint32_t kMiiId = 2530;          // a module with PCAP support
constexpr uint32_t kPlainId = 2240;        // one without
// Index of the setting that picks the time base of the packet times: in the test below 1 counts
// from the start date, 0 from the start of the capture and 3 from the record before.
constexpr int kEnvReportTimestamp = 16;

// Time, then destination, source, type and data (layout 1), then three more cells.
const PAColumnDesc kFrameColumns[] = {{1, 2, "Time", 200, 0, {}},   {1, 1, "Kind", 60, 0, {}},
                                      {1, 1, "Destination", 120, 0, {}}, {1, 1, "Source", 120, 0, {}},
                                      {1, 1, "Type", 60, 0, {}},    {1, 1, "Data", 300, 1, {}},
                                      {1, 1, "A", 40, 0, {}},       {1, 1, "B", 40, 0, {}},
                                      {1, 1, "C", 40, 0, {}},       {0, 0, "", 0, 0, {}}};

// The cells follow kFrameColumns after Time: kind, destination, source, type, data. The time is in
// picoseconds, so 2000000000000 is 2 s. The first data byte does not reach the packet: its frame
// has 6 + 6 + 2 + 1 = 15 bytes, with payload last.
PAReportRecord frameRecord(uint64_t timePs, int kind, const QString &dst, uint8_t payload)
{
    PAReportRecord r;
    r.m_u64Time = timePs;
    r.m_u8Flags = 15;
    r.m_cells[0] = kind;
    r.m_cells[1] = dst;
    r.m_cells[2] = QStringLiteral("0a:0b:0c:0d:0e:0f");
    r.m_cells[3] = QStringLiteral("0800");
    r.m_cells[4] = QByteArray("\x01", 1) + QByteArray(1, char(payload));
    return r;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Needs four bytes from at on. The casts to uint8_t come first, because a char such as 0xD4 may be
// negative and would fill the upper bits: D4 C3 B2 A1 has to give 0xa1b2c3d4.
uint32_t le32(const QByteArray &b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16
           | uint32_t(uint8_t(b[at + 3])) << 24;
}

// Passes records whose first cell is 1 (record 0 passes whatever it holds).
class KindFilter : public cProtocolFilter
{
public:
    explicit KindFilter(PAProtocolSession *s) : cProtocolFilter(s, nullptr) {}
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int) override { return record->m_cells[0].toInt() == 1; }
};

class WindowExports : public PaWindowFixture
{
protected:
    // The probe belongs to the class, not to a window, and would outlive the test. One test
    // installs a lambda that refers to its own local counter, so the probe is taken out before a
    // later export can call it.
    void TearDown() override
    {
        PASubWindow::SetExportFreeSpaceProbe(nullptr);
        PaWindowFixture::TearDown();
    }
    void OpenFrames(uint32_t id = kMiiId)
    {
        Open(id);
        window->Session()->m_pColumns = std::make_unique<PAColumnTable>(kFrameColumns);
        window->SetModel();
    }
    QString Path(const char *name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    // Removed with its content when the fixture is destroyed, so the tests can use plain file
    // names without meeting each other's files.
    QTemporaryDir dir;
};

TEST_F(WindowExports, SaveAsPcapShowsTheBoxesOfItsFailures)
{
    // A protocol without PCAP support.
    Open(kPlainId);
    Fill(0, 3);
    window->on_SavePCAP();
    // The recorded boxes add up over the whole test, so the later steps compare sizes: 1 here,
    // still 1 after the empty and the cancelled save, 2 after the failed one.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Save as PCAP"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Save as PCAP is only supported for protocols with PCAP support."));
    window.reset();

    // No rows: nothing at all.
    OpenFrames();
    window->on_SavePCAP();
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shownChoosers().isEmpty());

    // Rows, but the chooser is cancelled: nothing.
    Append(0, frameRecord(1000000, 0, QStringLiteral("bad address"), 1));
    Refresh();
    window->on_SavePCAP();
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, QStringLiteral("Save as PCAP/PCAPNG"));
    EXPECT_EQ(dialogs.shownChoosers()[0].filter, QStringLiteral("PCAP files (*.pcap);;PCAPNG files (*.pcapng)"));
    EXPECT_TRUE(dialogs.shownChoosers()[0].dir.endsWith(QStringLiteral(".pcap")));
    EXPECT_EQ(dialogs.shown().size(), 1);

    // No record gives a frame: the failure, and an existing file of that name stays as it was.
    const QString existing = Path("keep.pcapng");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older capture");
    }
    dialogs.chooseNext(existing);
    window->on_SavePCAP();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Save as PCAP/PCAPNG"));
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Failed to save packet file!"));
    EXPECT_EQ(readAll(existing), QByteArray("older capture"));
}

TEST_F(WindowExports, SaveAsPcapWritesTheFormatTheNameAsksFor)
{
    OpenFrames();
    Append(0, frameRecord(1000000, 0, QStringLiteral("01-02-03-04-05-06"), 1));
    Append(0, frameRecord(2000000, 0, QStringLiteral("01 02 03 04 05 06"), 2));
    Refresh();

    dialogs.chooseNext(Path("a.PCAPNG"));
    window->on_SavePCAP();
    // The upper-case extension counts as well and stays in the name. A section header block opens
    // a PCAPNG file, and its type reads the same in both byte orders.
    EXPECT_EQ(le32(readAll(Path("a.PCAPNG")), 0), 0x0A0D0D0Au);

    // Without an extension the selected filter (PCAP at first) gives it.
    dialogs.chooseNext(Path("b"));
    window->on_SavePCAP();
    EXPECT_EQ(le32(readAll(Path("b.pcap")), 0), 0xa1b2c3d4u);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(WindowExports, TheFirstSecondsFieldFollowsTheReportTimeSetting)
{
    OpenFrames();
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    window->DataModel(0)->SetStartTime(start);
    Append(0, frameRecord(2000000000000, 0, QStringLiteral("01-02-03-04-05-06"), 1));   // 2 s
    Append(0, frameRecord(5000000000000, 0, QStringLiteral("01-02-03-04-05-06"), 2));   // 5 s
    Append(0, frameRecord(9000000000000, 0, QStringLiteral("01-02-03-04-05-06"), 3));   // 9 s
    Refresh();
    // Records at 2, 5 and 9 s. Setting 1 adds the start time: 1700000000 + 2 and + 9. Setting 0
    // keeps 2 and 9. Setting 3 counts from the previous record: 0 for the first, 9 - 5 = 4 for the
    // last.
    struct Case
    {
        int setting;
        uint32_t firstSeconds, lastSeconds;
    } const cases[] = {{1, 1700000002u, 1700000009u}, {0, 2u, 9u}, {3, 0u, 4u}};
    for (const Case &c : cases) {
        ASSERT_TRUE(SetEnvSettingValue(kEnvReportTimestamp, c.setting));
        const QString path = Path("t.pcap");
        ASSERT_TRUE(window->WritePcapFile(path)) << c.setting;
        const QByteArray raw = readAll(path);
        // A file header of 24 bytes, then for each record a 16-byte header and the 15-byte frame:
        // 117 in all. The path is used again in each pass, so the size also shows that a new save
        // replaces the old file.
        ASSERT_EQ(raw.size(), 24 + 3 * (16 + 15));
        EXPECT_EQ(le32(raw, 24), c.firstSeconds) << c.setting;
        EXPECT_EQ(le32(raw, 24 + 2 * 31), c.lastSeconds) << c.setting;
    }
}

TEST_F(WindowExports, AFilteredExportTakesTheFilteredRecordsInListOrder)
{
    OpenFrames();
    window->Session()->m_pFilter = std::make_unique<KindFilter>(window->Session());
    // The kinds are 0, 0, 1, 0, 1, 0, and the payload byte is the record's index, which lets the
    // file tell which records were taken.
    for (int i = 0; i < 6; ++i)
        Append(0, frameRecord(uint64_t(i + 1) * 1000000, i == 2 || i == 4 ? 1 : 0, QStringLiteral("01-02-03-04-05-06"),
                              uint8_t(i)));
    Refresh();
    PAFilterModel *f = window->FilterModel(0);
    f->ApplyFilter();
    // The filter works through the records after ApplyFilter has returned; an export before the
    // sixth is examined could miss matches.
    ASSERT_TRUE(WaitUntil([f] { return f->ExaminedCount() == 6; }));
    Refresh();
    ASSERT_TRUE(window->WritePcapngFile(Path("f.pcapng")));
    const QByteArray raw = readAll(Path("f.pcapng"));
    // Records 0 (always passes), 2 and 4: blocks of 32 + 15 + 1 bytes, the payload byte last.
    ASSERT_EQ(raw.size(), 48 + 3 * 48);
    // A packet block carries 28 bytes before its frame, and the payload is byte 14 of that frame.
    // Packet 1 is read at 48 + 48 + 28 + 14 = 138 and must hold 2.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(int(raw[48 + k * 48 + 28 + 14]), k * 2) << k;
    f->StopFilter();
}

// A main window that runs the busy dialog's jobs as the real one does for the report save:
// it only relays the job's announcements.
class JobHost : public TestSubWindowHost, public WaitStopHost
{
public:
    WaitStopSignals *waitStopSignals() override { return &waitSignals; }
    int fileProgress() const override { return 0; }
    void OnFileProcFinish(VirtualSubWindow *, const QString &, QMdiSubWindow *) override {}
    void OnFileProcFinish(const QString &, int) override {}
    void OnFileProcFinish(QMdiSubWindow *) override {}
    void OnFileProcFinishSaveAs(VirtualSubWindow *, QMdiSubWindow *, SAVE_AS_OPTION *) override {}
    bool ReconnectAfterResume() override { return true; }
    void SaveAnalogData(VirtualSubWindow *, QMdiSubWindow *, const uint8_t *) override {}
    void CancelFileOpen() override {}
    // The window's job and the test's spies meet on this object, so the host has to outlive the
    // window.
    WaitStopSignals waitSignals;
};

// Text exports are judged by an independent CSV reader, so quoting and separators count as another
// program would see them. Its row counts include the header.
class WindowTextExports : public WindowExports
{
protected:
    // Python's csv module's rows of each file, as JSON.
    QJsonArray ReadByPython(const QStringList &paths)
    {
        std::vector<std::pair<QString, QByteArray>> files;
        for (const QString &p : paths)
            files.emplace_back(QFileInfo(p).fileName(), readAll(p));
        const jxtest::PythonRun run =
            jxtest::RunPythonScriptOnFiles(QStringLiteral("apps/mixscope/protocol/window/tests/count_csv_rows.py"), files);
        // A gtest ASSERT cannot be used in a function that returns a value. After a failed run the
        // output may be no JSON, which gives an empty array, and the callers' size check stops the
        // test there.
        EXPECT_TRUE(run.ok()) << run.err.constData();
        return QJsonDocument::fromJson(run.out).array();
    }
    cPASaveCSVDat SplitExport(int rows)
    {
        // Part names come from the base name: base.CSV becomes base_0.CSV, base_1.CSV and so on,
        // each with at most iLinesPerFile rows and its own header.
        cPASaveCSVDat dat;
        dat.strFileName = Path("base.CSV");
        dat.fCsvFormat = true;
        dat.fSplitFiles = true;
        dat.iLinesPerFile = 32000;
        dat.iTotalLines = rows;
        return dat;
    }
};

TEST_F(WindowTextExports, SaveToTextFromTheToolbarWritesTheNameTheDialogConfirms)
{
    Open();
    Fill(0, 5);
    const QString name = Path("rows.TXT");
    QString offered;
    // Queued before the command is sent, because the dialog appears and is answered inside that
    // emit.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *edit = d.findChild<QComboBox *>(QStringLiteral("cbSaveFileName"));
        ASSERT_NE(edit, nullptr);
        offered = edit->currentText();
        edit->setEditText(name);
        d.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
    });
    emit window->ToolBar()->sig_bnSaveCSV_clicked();
    EXPECT_TRUE(offered.endsWith(QStringLiteral(".TXT"))) << offered.toStdString();
    EXPECT_EQ(window->CsvSaveDat().strFileName, name);
    const QJsonArray files = ReadByPython({name});
    ASSERT_EQ(files.size(), 1);
    // Header and 5 rows; the last is d4 because the rows count from 0. No ="..." surrounds the
    // cell in this plain text form, unlike in the CSV exports further down.
    EXPECT_EQ(files[0].toObject()[QStringLiteral("rows")].toInt(), 6);
    EXPECT_EQ(files[0].toObject()[QStringLiteral("last")].toArray()[1].toString(), QStringLiteral("d4"));
}

TEST_F(WindowTextExports, SeventyThousandRowsSplitIntoThreeParts)
{
    Open();
    for (int i = 0; i < 70000; ++i)
        Append(0, TextRecord(uint64_t(i + 1) * 1000, QStringLiteral("d%1").arg(i), QStringLiteral("t%1").arg(i)));
    Refresh();
    window->StartCsvExport(SplitExport(70000));
    const QJsonArray files = ReadByPython({Path("base_0.CSV"), Path("base_1.CSV"), Path("base_2.CSV")});
    ASSERT_EQ(files.size(), 3);
    // 70000 = 2 * 32000 + 6000, so part 1 starts at row 32000 and part 2 ends at row 69999.
    const int rows[] = {32000, 32000, 6000};
    for (int k = 0; k < 3; ++k) {
        const QJsonObject part = files[k].toObject();
        EXPECT_EQ(part[QStringLiteral("rows")].toInt(), rows[k] + 1) << k; // with its header
        EXPECT_EQ(part[QStringLiteral("header")].toArray().size(), 4) << k; // Time,Data,Text, and the last comma
        EXPECT_EQ(part[QStringLiteral("header")].toArray()[1].toString(), QStringLiteral("Data"));
    }
    // The CSV form wraps a cell as ="...", which a spreadsheet takes as text; Python's reader
    // hands it back unchanged.
    EXPECT_EQ(files[1].toObject()[QStringLiteral("first")].toArray()[1].toString(), QStringLiteral("=\"d32000\""));
    EXPECT_EQ(files[2].toObject()[QStringLiteral("last")].toArray()[2].toString(), QStringLiteral("=\"t69999\""));
    EXPECT_FALSE(QFile::exists(Path("base_3.CSV")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(WindowTextExports, LowDiskSpaceWarnsAndKeepsThePartsWrittenSoFar)
{
    Open();
    Fill(0, 5000);
    int calls = 0;
    // Room for the first part and the start of the second.
    PASubWindow::SetExportFreeSpaceProbe([&calls](const QString &) {
        // Five answers of 2 to the power of 40 bytes, then 4096. The number ties the test to how
        // often the export asks: asking at other rows would move the cut away from row 2000 of the
        // second part.
        return ++calls <= 5 ? int64_t(1) << 40 : int64_t(4096);
    });
    cPASaveCSVDat dat = SplitExport(5000);
    dat.iLinesPerFile = 2500;
    window->StartCsvExport(dat);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Save to TXT/CSV file"));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("base_1.CSV"))) << dialogs.shown()[0].text.toStdString();
    const QJsonArray files = ReadByPython({Path("base_0.CSV"), Path("base_1.CSV")});
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].toObject()[QStringLiteral("rows")].toInt(), 2501);
    EXPECT_EQ(files[1].toObject()[QStringLiteral("rows")].toInt(), 2001); // cut at row 2000 of 2500
}

TEST_F(WindowTextExports, APartThatCannotBeOpenedIsReportedAndTheNextIsTried)
{
    Open();
    Fill(0, 10);
    // A folder of that name cannot be opened for writing whatever the user's rights are, unlike a
    // read-only file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("base_0.CSV"))); // a folder where part 0 should go
    cPASaveCSVDat dat = SplitExport(10);
    dat.iLinesPerFile = 5;
    window->StartCsvExport(dat);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Save to TXT/CSV file"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Failed to open file!"));
    const QJsonArray files = ReadByPython({Path("base_1.CSV")});
    ASSERT_EQ(files.size(), 1);
    // Rows 5 to 9 and the header: the failed part's rows are not moved into the next file.
    EXPECT_EQ(files[0].toObject()[QStringLiteral("rows")].toInt(), 6);
}

TEST_F(WindowTextExports, TheExportRunsAsTheBusyDialogsReportSaveJob)
{
    JobHost jobHost;
    // Built by hand in place of Open, because this window needs the job host; the steps keep the
    // order protocol, columns, model.
    window = std::make_unique<PASubWindow>(&jobHost);
    ASSERT_TRUE(window->SetupProtocol(0, int(kPlainId)));
    window->Session()->m_pColumns = std::make_unique<PAColumnTable>(kWindowColumns);
    window->SetModel();
    Fill(0, 1200);
    QSignalSpy started(&jobHost.waitSignals, &WaitStopSignals::sig_OnFileProcStart);
    QSignalSpy lines(&jobHost.waitSignals, &WaitStopSignals::sig_OnSetMsg2);
    QSignalSpy ended(&jobHost.waitSignals, &WaitStopSignals::sig_ForceStop);
    int kind = -1;
    QString title;
    dialogs.actOnNextDialog([&](QDialog &d) {
        // The cast is unchecked: it relies on the busy dialog being the next one shown. The exec
        // below keeps that dialog up until the export has ended.
        auto &wait = static_cast<PAWaitStopDlg &>(d);
        kind = wait.taskKind();
        title = wait.windowTitle();
        wait.exec();
    });
    cPASaveCSVDat dat;
    dat.strFileName = Path("job.TXT");
    dat.iTotalLines = 1200;
    window->StartCsvExport(dat);
    EXPECT_EQ(kind, int(PAWaitStopDlg::ReportSave));
    EXPECT_EQ(title, QStringLiteral("Processing - Save CSV file"));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    ASSERT_GE(lines.count(), 2);
    EXPECT_EQ(lines[1][0].toString(), QStringLiteral("Process 1000 lines"));
    EXPECT_EQ(jobHost.progress.load(), 10000); // what the dialog's bar reads
    const QJsonArray files = ReadByPython({Path("job.TXT")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toObject()[QStringLiteral("rows")].toInt(), 1201);
    // The window uses jobHost, a local that goes before the fixture's members, so the window has
    // to be closed first.
    window.reset();
}

TEST_F(WindowTextExports, ASideListSaveWritesTheListsHeaderAndCells)
{
    Open();
    Fill(0, 10);
    cRecordList *bookmarks = window->SideListPanels()[3];
    bookmarks->SetColumnCount(2);
    bookmarks->SetColumn(0, 0, QStringLiteral("No."), 40);
    bookmarks->SetColumn(1, 1, QStringLiteral("Time"), 80);
    bookmarks->UpdateCount(3);
    // The window's answer to the list, as the side lists give it.
    QObject::connect(bookmarks, &cRecordList::sigQueryDisplayData,
                     [](QVariant &dat, QModelIndex index, int, int) {
                         // Filled through a reference, so the answer has to arrive while the
                         // export waits. Row and column in the text make a mixed-up index visible:
                         // r2c1 is row 2, column 1.
                         dat = QStringLiteral("r%1c%2").arg(index.row()).arg(index.column());
                     });
    cPASaveCSVDat dat;
    dat.strFileName = Path("marks.CSV");
    dat.fCsvFormat = true;
    dat.iTotalLines = 3;
    emit bookmarks->sigSaveRptList(3, dat);
    const QJsonArray files = ReadByPython({Path("marks.CSV")});
    ASSERT_EQ(files.size(), 1);
    const QJsonObject part = files[0].toObject();
    EXPECT_EQ(part[QStringLiteral("rows")].toInt(), 4);
    EXPECT_EQ(part[QStringLiteral("header")].toArray()[0].toString(), QStringLiteral("No."));
    EXPECT_EQ(part[QStringLiteral("header")].toArray()[1].toString(), QStringLiteral("Time"));
    EXPECT_EQ(part[QStringLiteral("last")].toArray()[1].toString(), QStringLiteral("=\"r2c1\""));
}

TEST_F(WindowTextExports, TheNavigatorSaveWritesTheStatisticsTree)
{
    Open(68158840); // a two-table module keeps statistics per table
    QList<PAStatItem> *list = window->Session()->GetStatData(0);
    ASSERT_NE(list, nullptr);
    list->clear();
    PAStatItem root;
    root.SetName("Root");
    list->append(root);
    PAStatItem child;
    child.SetName("Child");
    child.value1 = 3;
    child.value2 = 9;
    // append stored a copy of root, so later changes must go through the list; a change to root
    // itself would not show up.
    list->first().parentId = 1;
    list->first().value1 = 3;
    list->append(child);
    dialogs.chooseNext(Path("nav.CSV"));
    window->NavSaveButton()->click();
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, QStringLiteral("Save CSV file"));
    EXPECT_EQ(dialogs.shownChoosers()[0].filter, QStringLiteral("CSV files (*.CSV)"));
    const QByteArray text = readAll(Path("nav.CSV"));
    // The child is written last, one cell further in, with its two values and a CRLF line end.
    EXPECT_TRUE(text.endsWith(" ,Child,3,9\r\n")) << text.constData();
    EXPECT_EQ(window->NavSaveFileName(), Path("nav.CSV"));
}

} // namespace pawindow_exports_test
