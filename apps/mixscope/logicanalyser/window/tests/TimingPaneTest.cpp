// The timing check from the window's tool bar: a configuration file chosen through the file
// seam, its labels and checks applied, the table shown in the report pane and its verdict
// computed over the window's capture; refused files and empty configurations said plainly.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "core/settings/Folders.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/TimeFactor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// D1 rises 20 ns after D0 on every rise: "t1" (10 to 30 ns) passes.
const QByteArray kConfig = "[Channel]:\r\nCH0,D0\r\nCH1,D1\r\n;\r\n"
                           "[TimingCheck]:\r\nt1,delay,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns,,,0,0\r\n;\r\n";

class TimingPane : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        window = std::make_unique<LaSubWindow>(&host);
        window->resize(1100, 700);
        window->show();
        CaptureLists *lists = window->Waveform()->GetCaptureLists();
        for (uint64_t k = 0; k < 100; ++k) {
            const uint16_t rise = k % 2 ? 1 : 0, before = k > 0 && (k - 1) % 2 ? 2 : 0;
            uint16_t v = uint16_t(rise | before);
            lists->AppendEntry(k * 50000, reinterpret_cast<const uint8_t *>(&v));
            v = uint16_t(rise * 3);
            lists->AppendEntry(k * 50000 + 20000, reinterpret_cast<const uint8_t *>(&v));
        }
        lists->PrepareForRead();
    }
    void TearDown() override
    {
        window.reset();
        ShellFolderTest::TearDown();
    }
    QString Config(const QByteArray &text, const QString &name = "setup.csv")
    {
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return file;
    }
    // The tool bar's timing-check command with file chosen.
    void Choose(const QString &file)
    {
        dialogs.chooseNext(file);
        emit window->ToolBar()->sig_bnTimingCheckClicked();
    }
    bool Computed(LaTimingMeasReport &report)
    {
        report.StartCalcThread();
        QElapsedTimer t;
        t.start();
        while (report.IsCalculating() && t.elapsed() < jx::test::HangBound())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return !report.IsCalculating();
    }

    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> window;
};

} // namespace

TEST_F(TimingPane, AChosenConfigurationShowsItsCheckedTableOverTheWindowsCapture)
{
    const QString file = Config(kConfig);
    Choose(file);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().value(0).text.toStdString();
    LaTimingMeasReport *report = window->TimingReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(window->ReportKind(), 4);
    QTableView *table = window->Form()->tbTimingReport;
    EXPECT_EQ(table->model(), report);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(window->ReportView()->isVisible());
    EXPECT_TRUE(window->Form()->bnTimingMeas->isVisible());
    EXPECT_EQ(window->GetFileName().toStdString(), "setup.MSW");
    // The configuration's labels replaced the window's.
    WaveformArea &view = *window->Waveform();
    ASSERT_EQ(view.LabelCount(), 2);
    EXPECT_STREQ(view.LabelTable()[0].szName, "D0");
    EXPECT_STREQ(view.LabelTable()[1].szName, "D1");
    ASSERT_EQ(report->rowCount(), 1);

    ASSERT_TRUE(Computed(*report));
    EXPECT_EQ(report->data(report->index(0, 8)).toString(), "Pass");
    EXPECT_TRUE(report->IsAllPass());
    const QString out = QString(JX_BUILD_DIR) + "/grabs";
    QDir().mkpath(out);
    EXPECT_TRUE(window->grab().save(out + "/timing_pane.png"));
    // A double click on a measured cell moves the waveform to its position.
    QSignalSpy moved(window.get(), &LaSubWindow::UpdateDisplayTS);
    const QModelIndex cell = report->index(0, 3);
    const QVariant at = cell.data(LaTimingMeasReport::kPositionRole);
    ASSERT_TRUE(at.isValid());
    view.SelectLabels({});
    emit table->doubleClicked(cell);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][0].toULongLong(), at.toULongLong());
    // ... and highlights the row's two labels.
    std::unique_ptr<int[]> selected(view.GetSelectedLabels());
    EXPECT_EQ(selected[0], 0);
    EXPECT_EQ(selected[1], 1);
    EXPECT_EQ(selected[2], -1);
    // A label the row names but the window lacks (-1) or past the labels is passed over.
    view.ShowMarks({-1, 1, 7});
    selected.reset(view.GetSelectedLabels());
    EXPECT_EQ(selected[0], 1);
    EXPECT_EQ(selected[1], -1);

    // The button applies the configuration again and shows the same report, asking nothing.
    window->SetReportKind(1);
    window->Form()->bnTimingMeas->click();
    EXPECT_EQ(window->ReportKind(), 4);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(table->model(), report);
    ASSERT_TRUE(Computed(*report));
    EXPECT_EQ(report->data(report->index(0, 8)).toString(), "Pass");
}

TEST_F(TimingPane, RefusedFilesAndEmptyConfigurationsAreSaidAndChangeNothing)
{
    Choose(path("missing.csv"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Error");
    EXPECT_NE(window->ReportKind(), 4);
    EXPECT_NE(window->GetFileName(), path("missing.MSW"));

    Choose(Config("[Channel]:\r\nCH0,D0\r\n;\r\n", "labels.csv"));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, "No Valid Timing or H/W Strap Setting!");
    EXPECT_NE(window->ReportKind(), 4);

    // Nothing chosen: nothing happens.
    const int shown = dialogs.shown().size();
    Choose(QString());
    EXPECT_EQ(dialogs.shown().size(), shown);
}

// The installed examples (or any folder a configuration comes from) name the window but get none
// of its files: the report save proposes the working folder, and a window saved before keeps
// its own folder.
TEST_F(TimingPane, AConfigurationNamesTheWindowButItsFilesStayOutOfTheConfigurationsFolder)
{
    const QString examples = path("examples");
    const QString file = Config(kConfig, "examples/serial bus.csv");
    Choose(file);
    ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().value(0).text.toStdString();
    EXPECT_EQ(window->GetFileName().toStdString(), "serial bus.MSW");
    LaTimingMeasReport *report = window->TimingReport();
    ASSERT_TRUE(report && Computed(*report));

    dialogs.actOnNextDialog([](QDialog &) {});
    window->Form()->tbSaveReport->setEnabled(true);
    window->Form()->tbSaveReport->click();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(window->ReportSaveOptions().strFileName.toStdString(), (WorkingFolder() + "serial bus.HTML").toStdString());
    EXPECT_EQ(QDir(examples).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(", ").toStdString(), "serial bus.csv")
        << "the report dialog left something beside the configuration";

    window->SetFileName(path("runs/first.MSW"), 1);
    Choose(file);
    EXPECT_EQ(window->GetFileName().toStdString(), path("runs/serial bus.MSW").toStdString());
}

// The table shows its column titles, and every title and cell whole, the longest ones included
// whichever row they are in; the columns widen when the values come in. The header's titles are
// measured in its own font, which the program's style makes other than the cells'.
TEST_F(TimingPane, TheTableShowsItsTitlesAndEveryCellWhole)
{
    QTableView *table = window->Form()->tbTimingReport;
    table->horizontalHeader()->setFont(QFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold));
    Choose(Config("[Channel]:\r\nCH0,D0\r\nCH1,D1\r\n;\r\n"
                  "[TimingCheck]:\r\n"
                  "t1,delay,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns,50%,50%,0,0\r\n"
                  "tPULSES,rising edges of the clock over the whole capture,D0,,CHA_RISE_EDGE_COUNT,1,x,,,2,0\r\n"
                  "tHIGH,high,D0,,CHA_HIGH_TIME,1ns,1s,1.65V,,0,0\r\n"
                  ";\r\n"));
    LaTimingMeasReport *report = window->TimingReport();
    ASSERT_NE(report, nullptr);
    const auto cut = [&] {
        QStringList found;
        const QFontMetrics fm(table->font()), titles(table->horizontalHeader()->font());
        // A cell's text has the focus frame's margin and a pixel on either side.
        const int cellMargin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        const int titleMargin = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, table);
        for (int c = 0; c < report->columnCount(); ++c) {
            const QString title = report->headerData(c, Qt::Horizontal).toString();
            if (table->columnWidth(c) < titles.horizontalAdvance(title) + titleMargin)
                found << "title " + title;
            for (int r = 0; r < report->rowCount(); ++r) {
                const QString text = report->index(r, c).data().toString();
                if (table->columnWidth(c) < fm.horizontalAdvance(text) + cellMargin)
                    found << QString("row %1: %2").arg(r).arg(text);
                if (table->rowHeight(r) < fm.height())
                    found << QString("row %1 is %2 px high").arg(r).arg(table->rowHeight(r));
            }
        }
        return found.join("; ").toStdString();
    };
    EXPECT_TRUE(table->horizontalHeader()->isVisible());
    EXPECT_EQ(cut(), "") << "before the values";
    ASSERT_TRUE(Computed(*report));
    EXPECT_NE(report->data(report->index(2, 7)).toString(), "Analyzing...");
    EXPECT_EQ(cut(), "") << "with the values";
}
