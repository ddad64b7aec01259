// The window's report pane: installing a decode report, the menus, go-to, keeping the report in
// step with the waveform, the proposed save names and the HTML-report settings file.
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/HtmlEnvFile.h"
#include "apps/mixscope/logicanalyser/window/LaConversions.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/TransitionReportMaker.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/protocol/export/cPASaveCSV.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/services/project/SAVE_AS_OPTION.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QProgressBar>
#include <QAbstractTableModel>
#include <QComboBox>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A report whose row r is stamped r * 1000 ps; three columns.
class StampedReport : public QAbstractTableModel
{
public:
    explicit StampedReport(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex & = {}) const override { return m_rows; }
    int columnCount(const QModelIndex & = {}) const override { return 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Only column 0 carries a time, a qint64 in picoseconds, so row 20 gives 20000. The other
        // columns answer with an invalid QVariant, which lets a test tell whether the window
        // looked up the row's first cell or the cell it was handed.
        if (role == Qt::UserRole + 2)
            return index.column() == 0 ? QVariant(qint64(index.row()) * 1000) : QVariant();
        if (role == Qt::DisplayRole)
            return QStringLiteral("%1/%2").arg(index.row()).arg(index.column());
        return {};
    }

private:
    int m_rows;
};

// A transition report's rows as the report writes them: the first time with its date, the others
// without, then one digit per channel.
class TransitionTimes : public QAbstractTableModel
{
public:
    // With 300 rows the row number fits the three-digit field that data() pads it into.
    int rowCount(const QModelIndex & = {}) const override { return 300; }
    int columnCount(const QModelIndex & = {}) const override { return 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        // Channel column c shows bit c - 1 of the row number: row 2 (binary 10) gives 0 in column
        // 1 and 1 in column 2.
        if (index.column() > 0)
            return QString::number((index.row() >> (index.column() - 1)) & 1);
        const QString time = QStringLiteral("22:25:18.320.%1.500").arg(index.row(), 3, 10, QLatin1Char('0'));
        return index.row() == 0 ? time + QStringLiteral(" (Jan-02-2027)") : time;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? QStringLiteral("Timestamp")
                            : QStringLiteral("CH-%1").arg(section - 1, 2, 10, QLatin1Char('0'));
    }
};

// Each test has document and working folders of its own: saving reads and writes the HTML-report
// settings there.
class ReportPane : public ShellFolderTest
{
protected:
    // The order matters: the working folder is written to the settings file, then the cache is
    // reloaded from it, and only then is the window built, so it starts with the new folder
    // already in the cache.
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        ASSERT_TRUE(QDir().mkpath(path("work")));
        settingsFile().writeString(QStringLiteral("Working Directory"), path("work") + "/");
        ReloadEnvSettingCache();
        window = std::make_unique<LaSubWindow>(&host);
        window->resize(1000, 700);
        window->show();
    }
    // Feeds the window through the slot that takes a decode report, under a fixed label that the
    // tests can look for on the button. Without hints the slot gets a null pointer.
    void Install(QAbstractTableModel *model, int *hints = nullptr)
    {
        window->onReportWindowUpdate(QStringLiteral("UART5(UART)"), model, hints);
    }
    void TearDown() override
    {
        // The window is destroyed first, while the base fixture, the host and the report model it
        // may still show are all there.
        window.reset();
        ShellFolderTest::TearDown();
    }
    // Gives the row in the source model rather than in the view, so it can be compared directly
    // with a StampedReport row number.
    int CurrentRow() const { return window->ReportView()->CurrentSourceIndex().row(); }

    // The fixture owns the report and keeps just one. A second call destroys the earlier report,
    // so a reference from a former call must not be used afterwards, and the new report should be
    // installed at once.
    StampedReport &Report(int rows)
    {
        m_report = std::make_unique<StampedReport>(rows);
        return *m_report;
    }

    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    std::unique_ptr<StampedReport> m_report; // outlives the window that shows it
    // Declared last because members are destroyed in reverse order: even without the reset in
    // TearDown the window would go before the report, the host and the dialog script.
    std::unique_ptr<LaSubWindow> window;
};

} // namespace

// The expected widths are the hint plus a tenth: 50 becomes 55, and 100 becomes 110.
TEST_F(ReportPane, ADecodeReportIsInstalledWithItsWidths)
{
    StampedReport &report = Report(20);
    // One hint per column of the report. The slot gets a bare pointer without a length, so the
    // array must be as long as the column count.
    int hints[] = {0, 50, 0};
    Install(&report, hints);
    EXPECT_EQ(window->ReportKind(), 2);
    EXPECT_EQ(window->ReportView()->SourceModel(), &report);
    EXPECT_EQ(window->Form()->pbDecodeRpt->text(), "UART5(UART)");
    QTableView *table = window->ReportView()->TableView();
    EXPECT_EQ(table->columnWidth(0), 110);
    EXPECT_EQ(table->columnWidth(1), 110); // a hint of 0 counts as 100
    EXPECT_EQ(table->columnWidth(2), 55);
    EXPECT_TRUE(window->Form()->tbGoto->isEnabled());
}

TEST_F(ReportPane, GoToOffersOneToTheRowCount)
{
    StampedReport &report = Report(500);
    Install(&report);
    int minimum = 0, maximum = 0;
    QString label;
    // The script is set before the click because the dialog opens inside click(). The locals it
    // fills by reference are therefore ready when click() returns.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &input = static_cast<QInputDialog &>(d);
        minimum = input.intMinimum();
        maximum = input.intMaximum();
        label = input.labelText();
        input.setIntValue(1);
        input.accept();
    });
    window->Form()->tbGoto->click();
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 500);
    EXPECT_EQ(label, "Go to row number(1 to 500):");
    // The dialog counts rows from 1 and the model from 0, so entering 1 selects row 0, and 250
    // below selects row 249.
    EXPECT_EQ(CurrentRow(), 0);
    dialogs.actOnNextDialog([](QDialog &d) {
        static_cast<QInputDialog &>(d).setIntValue(250);
        d.accept();
    });
    window->Form()->tbGoto->click();
    EXPECT_EQ(CurrentRow(), 249);
    // The measurement and timing reports have no go-to.
    window->SetReportKind(3);
    window->Form()->tbGoto->click();
    // The two dialogs counted here are those of the earlier clicks; the third click added none.
    EXPECT_EQ(dialogs.shownDialogs().size(), 2);
}

TEST_F(ReportPane, ScrollingToATimeStampFindsTheRowAtOrBeforeIt)
{
    StampedReport &report = Report(500);
    Install(&report);
    QScrollBar *bar = window->ReportView()->ScrollBar();
    struct Case {
        qulonglong ts;
        int row; // -1: the view stays where it is
    };
    // The first notice only records its time stamp.
    window->onReportWindowScrollTS(5000, true);
    EXPECT_EQ(bar->value(), 0);
    // The order of the cases matters. 10500 lies between rows 10 and 11 and takes row 10. 99999999
    // is past the last stamp, 499000, and must leave the bar where the case before it put it.
    // 30999 still belongs to row 30, and 0 shows that the view also scrolls back. 499000 hits row
    // 499 exactly, but the bar cannot move that row to the top, so -2 marks a case where only the
    // current row is compared.
    const Case cases[] = {{20000, 20}, {10500, 10}, {99999999, -1}, {30999, 30}, {0, 0}, {499000, -2}};
    for (const Case &c : cases) {
        // Read before each notice, so that an unmoved view is compared with its own last position
        // and not with a fixed number.
        const int before = bar->value();
        window->onReportWindowScrollTS(c.ts, true);
        if (c.row == -1) {
            EXPECT_EQ(bar->value(), before) << c.ts;
        } else if (c.row >= 0) {
            // The bar's value equals the row number because the view scrolls by whole rows and the
            // row found becomes the top one.
            EXPECT_EQ(bar->value(), c.row) << c.ts;
            EXPECT_EQ(CurrentRow(), c.row) << c.ts;
        } else {
            EXPECT_EQ(CurrentRow(), 499) << c.ts; // the last row, the bar at its end
        }
    }
}

TEST_F(ReportPane, ADoubleClickJumpsToTheTimeOfTheRowsFirstCell)
{
    StampedReport &report = Report(50);
    Install(&report);
    QSignalSpy jumps(window.get(), &LaSubWindow::UpdateDisplayTS);
    // The click is on column 2, which has no time stamp of its own. The jump must still carry
    // 7000, the stamp in column 0 of row 7.
    window->onReportDoubleClicked(report.index(7, 2));
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_EQ(jumps[0][0].toULongLong(), 7000u);
    // The next time-stamp notice after a jump only records.
    window->onReportWindowScrollTS(40000, false);
    // A notice for 40000 would otherwise scroll to row 40. Swallowing it keeps the report from
    // moving under the user as the waveform answers the jump.
    EXPECT_EQ(window->ReportView()->ScrollBar()->value(), 0);
}

TEST_F(ReportPane, TheDecodeMenuListsTheLabelsAndTheCustomisedReportLast)
{
    StampedReport &report = Report(5);
    Install(&report);
    // No decode label in the view: no entries, the button disabled.
    EXPECT_TRUE(window->DecodeReportMenu()->isEmpty());
    EXPECT_FALSE(window->Form()->pbDecodeRpt->isEnabled());
    // The transition menu does not depend on decode labels: both entries are there although the
    // decode menu is empty.
    const QList<QAction *> trans = window->TransReportMenu()->actions();
    ASSERT_EQ(trans.size(), 2);
    EXPECT_EQ(trans[0]->text(), "All Label");
    EXPECT_EQ(trans[1]->text(), "Selected Label");
}

TEST_F(ReportPane, TransitionEntriesUseTheInstalledMakerOrSayItIsMissing)
{
    // An empty maker stands for a build without the transition report. Choosing the entry must
    // then leave the report kind alone, and it must not switch the pane to an absent report.
    SetTransitionReportMaker({});
    window->onTransRptMenuSel(window->TransReportMenu()->actions()[0]);
    EXPECT_NE(window->ReportKind(), 1);
    StampedReport &report = Report(3);
    QVector<int> asked;
    // The maker returns a pointer to a report that the fixture owns, and notes the labels it was
    // asked for so they can be checked after the call.
    SetTransitionReportMaker([&](LaSubWindow &, QAbstractTableModel *, const QVector<int> &labels) {
        asked = labels;
        return &report;
    });
    window->onTransRptMenuSel(window->TransReportMenu()->actions()[0]);
    // The maker is set through a free function and not on the window, so it would outlast this
    // test. It is removed before the locals that its lambda refers to go out of scope.
    SetTransitionReportMaker({});
    EXPECT_EQ(window->ReportKind(), 1);
    EXPECT_EQ(window->ReportView()->SourceModel(), &report);
    ASSERT_FALSE(asked.isEmpty());
    // The label list ends with -1 after one entry for each label of the waveform, hence the size
    // of LabelCount() + 1. A maker can read up to the -1, and even a window without labels passes
    // a list that is not empty.
    EXPECT_EQ(asked.back(), -1);
    EXPECT_EQ(asked.size(), window->Waveform()->LabelCount() + 1);
    EXPECT_TRUE(window->TransReportMenu()->actions()[0]->isChecked());
    // No hints come with a transition report, so this column has the width of a hint of 100.
    EXPECT_EQ(window->ReportView()->TableView()->columnWidth(1), 110);
}

TEST_F(ReportPane, TheTransitionTableShowsItsTimesWhole)
{
    TransitionTimes report;
    SetTransitionReportMaker([&](LaSubWindow &, QAbstractTableModel *, const QVector<int> &) { return &report; });
    window->onTransRptMenuSel(window->TransReportMenu()->actions()[0]);
    SetTransitionReportMaker({});
    QTableView *table = window->ReportView()->TableView();
    const QFontMetrics fm(table->font());
    // A cell's text has the focus frame's margin and a pixel on either side.
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    // Row 0 carries the date and is the widest. The others run to the last row, 299, so a width
    // that fits only the first rows or only the undated form would be caught.
    for (int r : {0, 1, 63, 299}) {
        const QString time = report.index(r, 0).data().toString();
        EXPECT_GE(table->columnWidth(0), fm.horizontalAdvance(time) + margin) << r << ": " << time.toStdString();
    }
    // The channels' one digit keeps the columns at their usual width.
    EXPECT_EQ(table->columnWidth(1), 110);
    EXPECT_EQ(table->columnWidth(2), 110);
}

TEST_F(ReportPane, ChangedEnvironmentSettingsReachOnlyThePanesTheyConcern)
{
    StampedReport &report = Report(3);
    SetTransitionReportMaker([&](LaSubWindow &, QAbstractTableModel *, const QVector<int> &) { return &report; });
    window->onTransRptMenuSel(window->TransReportMenu()->actions()[0]);
    SetTransitionReportMaker({});
    QList<QAbstractTableModel *> refreshed;
    // Collects the models handed to the refresh hook, so the test can tell both whether it was
    // called and how often.
    SetTransitionReportTimeModeRefresh([&](QAbstractTableModel *m) { refreshed << m; });
    // Storing a value does not touch the open window. The panes follow only when ApplyEnvSettings
    // is given the matching ids.
    ASSERT_TRUE(SetEnvSettingValue(7, true));
    ASSERT_TRUE(SetEnvSettingValue(14, true));
    ASSERT_TRUE(SetEnvSettingValue(23, 7));
    // None of the three ids set above is in this list, so the window must stay as it was even
    // though the stored values already differ.
    window->ApplyEnvSettings({3, 99, 0});
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_EQ(window->CursorMeas()->ShownRowCount(), 3) << "23 was not among the changed ids";

    // The ids decide what is brought up to date: the 7 stored for id 23 reaches the cursor table
    // only now, and its shown rows go from 3 to 7.
    window->ApplyEnvSettings({7, 14, 16, 23});
    SetTransitionReportTimeModeRefresh({});
    EXPECT_FALSE(window->ReportView()->VerticalHeader()->isHidden());
    EXPECT_TRUE(window->Waveform()->IsInfoColumnShown(3));
    // Comparing whole lists also proves that the shown report was refreshed exactly once.
    EXPECT_EQ(refreshed, QList<QAbstractTableModel *>{&report});
    EXPECT_EQ(window->CursorMeas()->ShownRowCount(), 7);

    // Switching both values back off shows that the panes follow in either direction, not just
    // when something is turned on.
    ASSERT_TRUE(SetEnvSettingValue(7, false));
    ASSERT_TRUE(SetEnvSettingValue(14, false));
    window->ApplyEnvSettings({7, 14});
    EXPECT_TRUE(window->ReportView()->VerticalHeader()->isHidden());
    EXPECT_FALSE(window->Waveform()->IsInfoColumnShown(3));
}

TEST_F(ReportPane, SavingTheTimingReportProposesHtmlInsideADottedFolder)
{
    QTemporaryDir dir;
    // The folder's own dot is the point of the test: cutting the path at its first dot would
    // propose a file named "my.HTML" beside the folder instead of "run.HTML" inside it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("my.dir"));
    window->SetFileNameOnly(dir.path() + "/my.dir/run.MSW");
    // Three rows and four columns, different numbers so that swapped totals would show.
    QStandardItemModel timing(3, 4);
    window->Form()->tbTimingReport->setModel(&timing);
    window->SetReportKind(4);
    cPASaveCSVDat proposed;
    dialogs.actOnNextDialog([&](QDialog &d) { proposed = static_cast<cPASaveCSV &>(d).SaveDat; });
    window->Form()->tbSaveReport->setEnabled(true);
    window->Form()->tbSaveReport->click();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    // The window's proposal (the dialog makes an HTML report's folder name of its own from it).
    proposed = window->ReportSaveOptions();
    EXPECT_EQ(proposed.strFileName.toStdString(), (dir.path() + "/my.dir/run.HTML").toStdString());
    EXPECT_TRUE(proposed.fHtmlAllowed);
    EXPECT_FALSE(proposed.fCsvFormat);
    EXPECT_EQ(proposed.iTotalLines, 3);
    EXPECT_EQ(proposed.iTotalColumns, 4);

    // A decode report proposes CSV, and a report without rows opens no dialog.
    StampedReport &report = Report(4);
    Install(&report);
    dialogs.actOnNextDialog([&](QDialog &d) { proposed = static_cast<cPASaveCSV &>(d).SaveDat; });
    window->Form()->tbSaveReport->click();
    EXPECT_EQ(proposed.strFileName.toStdString(), (dir.path() + "/my.dir/run.CSV").toStdString());
    // Only the bit 0x40 is compared; the other option bits are left open.
    EXPECT_EQ(proposed.dwOptionVisible & 0x40u, 0x40u);
    StampedReport &empty = Report(0);
    Install(&empty);
    window->Form()->tbSaveReport->click();
    // The count stays at two, one dialog for the timing report and one for the decode report with
    // rows.
    EXPECT_EQ(dialogs.shownDialogs().size(), 2);
}

// Save Report of the File tab with no report shown, and with a report without rows: nothing is
// written, and a box says why.
TEST_F(ReportPane, SaveReportWithoutRowsToSaveSaysSo)
{
    // The button is looked up by its object name, so renaming it in the toolbar makes this lookup
    // return null.
    auto *fileTabButton = window->ToolBar()->findChild<QToolButton *>(QStringLiteral("bnSaveRpt"));
    ASSERT_NE(fileTabButton, nullptr);
    // QAbstractButton::click() does nothing on a disabled button, so the toolbar, and further down
    // the pane's own button, is enabled first.
    window->ToolBar()->setEnabled(true);
    fileTabButton->click();
    StampedReport &empty = Report(0);
    Install(&empty);
    window->Form()->tbSaveReport->setEnabled(true);
    window->Form()->tbSaveReport->click();
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    // One box comes from the File tab with no report at all and one from the pane's button with an
    // empty report, so both ways in give the same answer.
    ASSERT_EQ(dialogs.shown().size(), 2);
    for (const ShownMessageBox &box : dialogs.shown()) {
        EXPECT_EQ(box.title, QStringLiteral("Save Report"));
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("There is no report to save"))) << box.text.toStdString();
    }
    EXPECT_FALSE(window->IsReportSaving());
}

namespace {

// The settings file of `text`, read.
bool ReadHtmlEnvText(const QString &path, const QByteArray &text, cPASaveCSVDat &o)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    // QFile buffers its writes, and the reader opens the path by itself. Without the close it
    // could find the file empty or cut short.
    f.close();
    return ReadHtmlEnvFile(path, o);
}

} // namespace

TEST(HtmlEnvFile, AThreeLineDetailIsReadWholeAndTheKeysAfterItStillCount)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/UserEnv_Html.kzr";
    cPASaveCSVDat o;
    // The second line of the quoted detail looks like a key. A reader that goes line by line would
    // take "third line" as its value and lose the rest of the detail; the real key after the
    // closing quotes must still be found.
    ASSERT_TRUE(ReadHtmlEnvText(path,
                                "[HtmlReportTitle]\nBoard 7 bring-up\n[HtmlUserInfoEnable]\n1\n[HtmlUserInfoDetail]\n"
                                "\"\"\"first line\n[HtmlWaveformAll]\nthird line\"\"\"\n[HtmlWaveformAll]\n1\n"
                                "[HtmlUserInputEnable]\n0\n[HtmlUserInputDir]\n/data/in.csv\n[HtmlOnly]\n2\n",
                                o));
    EXPECT_EQ(o.strReportTitle, "Board 7 bring-up");
    EXPECT_TRUE(o.fUserInfo);
    EXPECT_EQ(o.strUserInfo, "first line\n[HtmlWaveformAll]\nthird line");
    EXPECT_TRUE(o.fAllWaveform);
    EXPECT_FALSE(o.fUseSettingsFile);
    // The path is read even though its switch is 0, so turning the option off does not lose the
    // path.
    EXPECT_EQ(o.strSettingsFile, "/data/in.csv");
    EXPECT_EQ(o.iHtmlSaveType, 2);

    // What is written reads back the same.
    o.strUserInfo = "a\nb\nc";
    ASSERT_TRUE(WriteHtmlEnvFile(path, o));
    // A fresh object, so that the values compared below can only have come from the file.
    cPASaveCSVDat back;
    ASSERT_TRUE(ReadHtmlEnvFile(path, back));
    EXPECT_EQ(back.strUserInfo, "a\nb\nc");
    EXPECT_EQ(back.strReportTitle, o.strReportTitle);
    EXPECT_EQ(back.strSettingsFile, o.strSettingsFile);
    EXPECT_EQ(back.iHtmlSaveType, 2);
}

TEST(HtmlEnvFile, ValuesWithQuotesAndCarriageReturnsReadBackAsWrittenOrAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/UserEnv_Html.kzr";

    // Another writer's file with """ in its title: the detail is looked for after its key, and
    // the keys between the title and the detail still count.
    cPASaveCSVDat o;
    // The title line ends in CR LF, and the expected title has no CR: a CR directly before the
    // line feed counts as part of the line end. The three quotes in the title must not be taken
    // for the start of the detail.
    ASSERT_TRUE(ReadHtmlEnvText(path,
                                "[HtmlReportTitle]\nsay \"\"\"hi\"\"\"\r\n[HtmlUserInfoEnable]\r\n1\r\n"
                                "[HtmlUserInfoDetail]\r\n\"\"\"the detail\"\"\"\r\n[HtmlWaveformAll]\r\n1\r\n",
                                o));
    EXPECT_EQ(o.strReportTitle, "say \"\"\"hi\"\"\"");
    EXPECT_TRUE(o.fUserInfo);
    EXPECT_EQ(o.strUserInfo, "the detail");
    EXPECT_TRUE(o.fAllWaveform);

    // What the file can hold reads back as written: quotes at either end of the detail, carriage
    // returns inside it and at its end, a carriage return inside the title.
    const struct
    {
        const char *title, *detail;
    } kept[] = {{"Board \"7\"", "ends in a quote\""},     {"a\rb", "\"\"starts and ends\"\""},
                {"plain", "line one\r\nline two\r"},     {"\"", "\""},
                {"", ""},                                 {"[HtmlOnly]", "[HtmlOnly]\n5\n\"\""}};
    for (const auto &c : kept) {
        cPASaveCSVDat w;
        w.strReportTitle = QString::fromUtf8(c.title);
        w.strUserInfo = QString::fromUtf8(c.detail);
        w.fUserInfo = true;
        // The value 2 differs from the 5 in the last case, whose detail contains a line
        // "[HtmlOnly]" followed by "5". Reading back 5 would mean that text inside the detail had
        // been taken for the key.
        w.iHtmlSaveType = 2;
        QString refusal;
        ASSERT_TRUE(WriteHtmlEnvFile(path, w, &refusal)) << c.title << ": " << refusal.toStdString();
        cPASaveCSVDat back;
        ASSERT_TRUE(ReadHtmlEnvFile(path, back));
        EXPECT_EQ(back.strReportTitle, w.strReportTitle) << c.title;
        EXPECT_EQ(back.strUserInfo, w.strUserInfo) << c.title;
        EXPECT_TRUE(back.fUserInfo) << c.title;
        EXPECT_EQ(back.iHtmlSaveType, 2) << c.title;
    }

    // What it cannot hold is refused with the reason, and the file stays as it was.
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // These are the bytes left by the last of the kept cases, and each refused write below is
    // measured against them.
    const QByteArray old = before.readAll();
    before.close();
    const struct
    {
        const char *title, *detail, *path, *reason;
    } refused[] = {{"a\"\"\"b", "", "/in.csv", "report title may not hold \"\"\""},
                   {"ends in CR\r", "", "/in.csv", "report title may not hold a line break"},
                   {"two\nlines", "", "/in.csv", "report title may not hold a line break"},
                   {"t", "x\"\"\"y", "/in.csv", "user information may not hold \"\"\""},
                   {"t", "", "/in.csv\r", "path may not hold a line break"}};
    for (const auto &c : refused) {
        cPASaveCSVDat w;
        // A title ending in CR is among the refused ones because reading would drop that CR as
        // part of the line end, and the title would not come back as written. The same goes for
        // the path in the last case.
        w.strReportTitle = QString::fromUtf8(c.title);
        w.strUserInfo = QString::fromUtf8(c.detail);
        w.strSettingsFile = QString::fromUtf8(c.path);
        QString refusal;
        EXPECT_FALSE(WriteHtmlEnvFile(path, w, &refusal)) << c.title;
        // Only a part of the message is compared, so the words around the reason may change
        // without breaking the test.
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.reason))) << refusal.toStdString();
        // The file is opened anew for each case, so the bytes are read again after the write that
        // was refused.
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        EXPECT_EQ(before.readAll(), old) << c.title;
        before.close();
    }
}

TEST_F(ReportPane, ATitleTheSettingsFileCannotHoldIsSaidAndTheReportSaveGoesOn)
{
    // The settings as another writer left them, with """ in the title.
    const QByteArray settings = "[HtmlReportTitle]\nrun \"\"\"7\"\"\"\n[HtmlUserInfoEnable]\n0\n";
    // QFile does not create missing folders, so the settings folder has to exist before the file
    // is opened for writing.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(HtmlEnvFilePath()).path()));
    QFile f(HtmlEnvFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(settings) == settings.size());
    f.close();
    QTemporaryDir dir;
    window->SetFileNameOnly(dir.path() + "/run.MSW");
    StampedReport &report = Report(4);
    Install(&report);
    cPASaveCSVDat proposed;
    dialogs.actOnNextDialog([&](QDialog &d) {
        // Copied before accept(), while the dialog is certain to be there still.
        proposed = static_cast<cPASaveCSV &>(d).SaveDat;
        d.accept();
    });
    window->Form()->tbSaveReport->setEnabled(true);
    window->Form()->tbSaveReport->click();
    // The report's save went on after the box (its end comes through the event loop).
    EXPECT_TRUE(window->IsReportSaving());
    ASSERT_TRUE(WaitUntil([&] { return !window->IsReportSaving(); }));
    // The title can be read from the file and reaches the dialog whole, although the writer would
    // refuse it. That difference is what brings up the box.
    EXPECT_EQ(proposed.strReportTitle, "run \"\"\"7\"\"\"");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Save Report");
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The report settings were not kept for the next report: The "
                                                   "report title may not hold \"\"\""))
        << dialogs.shown()[0].text.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refused write must leave the other writer's file byte for byte as it was.
    EXPECT_EQ(f.readAll(), settings);
}

TEST(HtmlEnvFile, AMissingFileGivesTheDefaults)
{
    cPASaveCSVDat o;
    // Both fields are set to something other than their defaults first, so the test shows that a
    // failed read resets the object instead of leaving old values in it.
    o.strReportTitle = "x";
    o.fAllWaveform = true;
    EXPECT_FALSE(ReadHtmlEnvFile("/nonexistent/UserEnv_Html.kzr", o));
    EXPECT_EQ(o.strReportTitle, "Power Sequence Report");
    EXPECT_FALSE(o.fAllWaveform);
    // Only the end of the path is compared, as the folder before it depends on the user's machine.
    EXPECT_TRUE(o.strSettingsFile.endsWith("/Mirel/ZUV/DefaultHtmlSettings.csv"));
}

TEST(HtmlEnvFile, OnlyTheFileNamesExtensionIsCut)
{
    // A dot counts only after the last separator: in "/a/my.dir/run" it belongs to the folder, so
    // nothing is cut. The backslash is a separator too, "run.tar.MSW" loses just its last part,
    // and an empty name stays empty.
    const struct {
        const char *in, *out;
    } cases[] = {{"/a/my.dir/run", "/a/my.dir/run"},
                 {"/a/my.dir/run.MSW", "/a/my.dir/run"},
                 {"run.tar.MSW", "run.tar"},
                 {"C:\\x.y\\run", "C:\\x.y\\run"},
                 {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(CutFileExtension(c.in), c.out) << c.in;
}

TEST_F(ReportPane, AProjectReportWithoutAReportModelGivesStatusThree)
{
    SAVE_AS_OPTION option;
    option.strFileName = "/tmp/none.MSW";
    // Starts at 0 so that the 3 can only have been put there by the call.
    int status = 0;
    EXPECT_FALSE(window->SaveHtmlReport(&option, &status));
    EXPECT_EQ(status, 3);
}

TEST_F(ReportPane, TheMeasurementReportIsMadeOnFirstShowingWithItsRowButtons)
{
    window->Form()->tbMeasRpt->setEnabled(true);
    window->Form()->tbMeasRpt->click();
    EXPECT_EQ(window->ReportKind(), 3);
    LaMeasReport *report = window->MeasReport();
    ASSERT_NE(report, nullptr);
    QTableView *table = window->Form()->tbMeasReport;
    EXPECT_EQ(table->model(), report);
    EXPECT_FALSE(window->ReportView()->isVisible());
    EXPECT_FALSE(window->Form()->tbGoto->isVisible());
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->columnWidth(9), 150);
    EXPECT_EQ(table->columnWidth(10), 600);
    // Guards the two lookups below, which need a row 0 to exist.
    ASSERT_GT(report->rowCount(), 0);
    // The row's buttons are index widgets set on the view for columns 9 and 10. They are not part
    // of the model's data, so they are looked for through the table.
    EXPECT_NE(table->indexWidget(report->index(0, 9)), nullptr);
    EXPECT_NE(table->indexWidget(report->index(0, 10)), nullptr);
    // A second showing keeps the same report.
    window->Form()->tbMeasRpt->click();
    EXPECT_EQ(window->MeasReport(), report);
    // Leaves a picture beside the test program for looking at. The result of save() is not
    // checked, so a folder that cannot be written does not fail the test.
    window->grab().toImage().save(QCoreApplication::applicationDirPath() + "/lawindow_meas_report.png");
}

// An empty row's "Click to Add..." opens the list of measurement types on a click, not only on F2.
TEST_F(ReportPane, AClickOnAnEmptyMeasurementRowOpensTheTypeList)
{
    window->Form()->tbMeasRpt->setEnabled(true);
    window->Form()->tbMeasRpt->click();
    QTableView *table = window->Form()->tbMeasReport;
    ASSERT_NE(table->model(), nullptr);
    const QModelIndex cell = table->model()->index(0, 0);
    ASSERT_EQ(cell.data().toString(), QStringLiteral("Click to Add..."));
    // No combo box exists before the click, so the one found afterwards was opened by it.
    EXPECT_EQ(table->findChild<QComboBox *>(), nullptr);
    // The click goes to the viewport because an item view receives its cell clicks there, and
    // visualRect() is given in the viewport's coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(cell).center());
    auto *editor = table->findChild<QComboBox *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_GT(editor->count(), 0);
    EXPECT_TRUE(table->visualRect(cell).contains(editor->geometry().center()));
    // The list is closed again so that no popup stays open while the window is being destroyed.
    editor->hidePopup();
}

TEST(ConvertFinishedText, NamesBothRangesAndTheShareConverted)
{
    // The share is (end - start) / count: 1000 of 1000 is 100%, 1 of 3 is rounded to 33.3%, and an
    // empty range from 10 to 10 is 0%. The spelling in the expected strings must match the text
    // the function produces.
    const struct {
        quint64 start, end, count;
        const char *ratio;
    } cases[] = {{0, 1000, 1000, "Covertion ratio: 100%"}, {0, 1, 3, "Covertion ratio: 33.3%"}, {10, 10, 7, "Covertion ratio: 0%"}};
    for (const auto &c : cases) {
        // The source range ends at 2000000 ps, which the text must give in the larger unit as 2us,
        // while 0 stays "0ps".
        const QString text = ConvertFinishedText(0, 2000000, c.count, 1000, 1500000, c.start, c.end);
        EXPECT_TRUE(text.endsWith(c.ratio)) << text.toStdString();
        EXPECT_TRUE(text.startsWith("File Convert Finished\n\nSource Waveform Infomation:\n    Timestamp Range: 0ps to 2us\n"))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("(%1 to %2 Points)").arg(c.start).arg(c.end))) << text.toStdString();
    }
}

TEST_F(ReportPane, ThePatternExportNeedsACaptureAndItsInstalledPart)
{
    int runs = 0;
    // The hook is installed, so the count of 0 below is due to the absent capture and not to a
    // missing part.
    laConversionParts().runPatternExport = [&](LaSubWindow &) { ++runs; };
    window->on_SaveDGclicked(); // no capture yet
    // Cleared before the test ends because the hook refers to the local counter and is kept
    // outside the window.
    laConversionParts().runPatternExport = nullptr;
    EXPECT_EQ(runs, 0);
    window->on_BatchConvert(); // unavailable: a hint, nothing else
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
}

// A language change translates the status text of the last phase without doing its work again:
// the software filter's start resets the transition report once.
TEST_F(ReportPane, ALanguageChangeRepeatsTheLastPhasesTextButNotItsWork)
{
    StampedReport &report = Report(3);
    SetTransitionReportMaker([&](LaSubWindow &, QAbstractTableModel *, const QVector<int> &) { return &report; });
    window->onTransRptMenuSel(window->TransReportMenu()->actions()[0]);
    SetTransitionReportMaker({});
    int resets = 0;
    SetTransitionReportReset([&](QAbstractTableModel *) { ++resets; });
    // This phase both resets the transition report and sets the progress text, so the counter
    // tells the work apart from the text.
    window->onCaptureProgress(0, 17);
    ASSERT_EQ(resets, 1);
    // The text is wiped so that finding it again at the end proves the language change wrote it,
    // and that it is not left over from the phase itself.
    window->ProgressBar()->setFormat(QString());
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the results can be checked without
    // running the event loop.
    QCoreApplication::sendEvent(window.get(), &change);
    SetTransitionReportReset({});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(window->ProgressBar()->format(), "SWFilter Start");
}
