// The transition report as the logic-analyser window shows it: both menu entries over the
// window's own capture and labels, the clock-mode build, the resets when the capture or the
// labels change, and the report going with its window.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/transitions/LaTransitionReport.h"
#include "apps/mixscope/logicanalyser/transitions/RegisterTransitionReport.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/TransitionReportMaker.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/TimeFactor.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// One sample period; sample i lies at i * 5000 ps, so sample 6 is at 30 ns.
constexpr uint64_t kStepPs = 5000; // 200 MHz

// Sample i: channels 0-3 count i / 3 (so the value holds for three samples), channels 4-15 a
// pattern that changes every sample and that no default label shows.
uint16_t SampleValue(int i) { return uint16_t(((i / 3) & 0xF) | (uint16_t(i * 0x9E37) & 0xFFF0)); }

// Replaces the window's capture by n samples and tells the window. The lists are prepared for
// reading before the signal goes out, since a receiver may read them at once.
void Fill(LaSubWindow &w, int n)
{
    CaptureLists *lists = w.Waveform()->GetCaptureLists();
    lists->Clear();
    for (int i = 0; i < n; ++i) {
        const uint16_t v = SampleValue(i);
        lists->AppendEntry(uint64_t(i) * kStepPs, reinterpret_cast<const uint8_t *>(&v));
    }
    lists->PrepareForRead();
    emit w.sig_DataChange();
}

// The rows a reader of the capture expects for the channels in mask: sample 0, every sample whose
// masked value differs from the one before, and the last sample.
std::vector<int> ExpectedRows(int n, uint16_t mask)
{
    // Works out the rows from SampleValue alone, without using the report. For 100 samples and
    // channels 0-3 they are 0, 3, 6 and so on to 99, 34 in all; sample 99 is both a change and the
    // last sample but is added once.
    std::vector<int> rows{0};
    for (int i = 1; i < n; ++i)
        if ((SampleValue(i) & mask) != (SampleValue(i - 1) & mask) || i == n - 1)
            rows.push_back(i);
    return rows;
}

// The channels whose changes make rows for the given labels, as a bit mask for ExpectedRows.
uint16_t ChannelMask(const WaveformArea &view, const std::vector<int> &labels)
{
    uint16_t mask = 0;
    for (int l : labels) {
        // The cast is there because LabelTable() can't be called on a const view; nothing is
        // changed through it.
        const CHINFO &label = const_cast<WaveformArea &>(view).LabelTable()[l];
        // Other kinds, such as decode labels, show no value in the report and so make no rows.
        if (label.iType != kLabelSignal && label.iType != kLabelGroup)
            continue;
        // A channel number outside 0..15 has no bit in a 16-bit sample and is left out.
        for (int i = 0; i < label.iChCount; ++i)
            if (label.piChannel[i] >= 0 && label.piChannel[i] < 16)
                mask = uint16_t(mask | (1u << label.piChannel[i]));
    }
    return mask;
}

// The assertion leaves this helper only, not the test that called it; the failure is still
// recorded.
void AddLabel(WaveformArea &view, const char *name, int kind, std::vector<int32_t> channels)
{
    CHINFO l;
    std::strncpy(l.szName, name, sizeof l.szName - 1);
    l.iType = kind;
    l.iHeight = 45;
    l.SetChannels(channels.data(), int32_t(channels.size()));
    ASSERT_TRUE(view.onAddLabel(&l));
}

// A window with a small capture and three labels of its own, opened in a temporary document
// folder. The report is reached as a user would reach it, through the menu.
class TransitionWindow : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        // Comes before any menu entry is chosen, since the window gets its report from the maker
        // installed here.
        RegisterTransitionReport();
        window = std::make_unique<LaSubWindow>(&host);
        window->resize(1000, 700);
        window->show();
        // Channels 0-3 only: the report's rows follow them, not the busier upper channels.
        AddLabel(*window->Waveform(), "D0", kLabelSignal, {0});
        AddLabel(*window->Waveform(), "D1", kLabelSignal, {1});
        AddLabel(*window->Waveform(), "BUS", kLabelGroup, {2, 3});
        // 100 samples in which the labelled channels change every third sample.
        Fill(*window, kEntries);
    }
    void TearDown() override
    {
        // The window goes first, while the callbacks it may use are still installed. They are
        // global, so they are then taken out for the tests that follow.
        window.reset();
        SetTransitionReportMaker({});
        SetTransitionReportReset({});
        ShellFolderTest::TearDown();
    }
    // Null when the window shows no report, or one of another type.
    LaTransitionReport *Shown() const
    {
        return qobject_cast<LaTransitionReport *>(window->ReportView()->SourceModel());
    }
    // Entry 0 is "All Label", entry 1 "Selected Label". Triggering the action runs the same path
    // as a click.
    void Choose(int entry) { window->TransReportMenu()->actions()[entry]->trigger(); }

    static constexpr int kEntries = 100;
    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> window;
};

} // namespace

// The basic case: every label becomes a column, and the rows match those worked out from the
// capture.
TEST_F(TransitionWindow, AllLabelShowsEveryLabelOverTheWindowsCapture)
{
    WaveformArea &view = *window->Waveform();
    ASSERT_GT(view.LabelCount(), 0);
    Choose(0);
    LaTransitionReport *report = Shown();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(window->ReportKind(), 1);
    EXPECT_TRUE(window->TransReportMenu()->actions()[0]->isChecked());
    EXPECT_FALSE(window->TransReportMenu()->actions()[1]->isChecked());
    // One more than the labels, because column 0 is the time; label l is therefore column l + 1.
    ASSERT_EQ(report->columnCount(), view.LabelCount() + 1);
    EXPECT_EQ(report->headerData(0, Qt::Horizontal).toString(), "Timestamp");
    for (int l = 0; l < view.LabelCount(); ++l)
        EXPECT_EQ(report->headerData(l + 1, Qt::Horizontal).toString(), QString::fromUtf8(view.LabelTable()[l].szName));

    std::vector<int> all;
    for (int l = 0; l < view.LabelCount(); ++l)
        all.push_back(l);
    const std::vector<int> expected = ExpectedRows(kEntries, ChannelMask(view, all));
    ASSERT_EQ(report->RowCount64(), int64_t(expected.size()));
    // Stops at the first wrong row, as one shifted row would make all later ones fail too.
    for (size_t r = 0; r < expected.size(); ++r)
        ASSERT_EQ(report->SampleOfRow(int64_t(r)), expected[r]) << "row " << r;
    // The view's time-stamp role is what the pane scrolls by.
    EXPECT_EQ(report->index(2, 0).data(Qt::UserRole + 2).toLongLong(), qint64(expected[2] * kStepPs));
    EXPECT_TRUE(window->Form()->tbGoto->isEnabled());

    // The folder must exist before the picture is saved, as saving doesn't create it.
    const QString grabs = QString(JX_BUILD_DIR) + "/grabs";
    QDir().mkpath(grabs);
    EXPECT_TRUE(window->grab().save(grabs + "/transition_window.png"));
}

// Rows must follow the chosen label's channels only: changes on the other labels no longer count.
TEST_F(TransitionWindow, SelectedLabelShowsOnlyTheSelectedOnes)
{
    WaveformArea &view = *window->Waveform();
    ASSERT_GE(view.LabelCount(), 2);
    view.SelectLabels({1});
    Choose(1);
    LaTransitionReport *report = Shown();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(window->TransReportMenu()->actions()[1]->isChecked());
    ASSERT_EQ(report->columnCount(), 2);
    EXPECT_EQ(report->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8(view.LabelTable()[1].szName));
    const std::vector<int> expected = ExpectedRows(kEntries, ChannelMask(view, {1}));
    EXPECT_EQ(report->RowCount64(), int64_t(expected.size()));

    // The same model is filled again for "All Label".
    Choose(0);
    // The same pointer as before: the maker fills the model it is given back instead of making a
    // second one.
    EXPECT_EQ(Shown(), report);
    EXPECT_EQ(report->columnCount(), view.LabelCount() + 1);
}

TEST_F(TransitionWindow, AClockedCaptureMakesEverySampleARow)
{
    // Has to come before the entry is chosen, because the maker asks for the clock mode while it
    // builds the report.
    window->Capture()->setClockMode(3);
    ASSERT_TRUE(window->IsClockedMode());
    Choose(0);
    ASSERT_NE(Shown(), nullptr);
    // All 100 samples, although the shown value changes only every third one.
    EXPECT_EQ(Shown()->RowCount64(), kEntries);
}

// The report reads the window's capture and labels, so it must be empty as soon as either is
// replaced or taken away.
TEST_F(TransitionWindow, TheReportIsEmptiedWhenLabelsChangeOrTheCaptureGoesToTheSwapFile)
{
    Choose(0);
    LaTransitionReport *report = Shown();
    ASSERT_NE(report, nullptr);
    ASSERT_GT(report->RowCount64(), 1);
    WaveformArea &view = *window->Waveform();
    // The signal is sent by hand with the labels unchanged. The rows are checked straight after
    // it, so the emptying must happen within the signal and can't wait for the event loop.
    emit view.sig_LabelUpdate(view.LabelTable(), view.LabelCount(), nullptr);
    EXPECT_EQ(report->RowCount64(), 0);
    EXPECT_EQ(report->columnCount(), 0);

    Choose(0);
    ASSERT_GT(report->RowCount64(), 1);
    ASSERT_TRUE(window->SetSwappedIn(false, true, false)) << window->LastSwapError().toStdString();
    EXPECT_EQ(report->RowCount64(), 0);
    // repaint() paints at once instead of queueing it, so a view still asking for old rows would
    // do so here, with the capture swapped out.
    window->ReportView()->TableView()->viewport()->repaint(); // nothing left to read
    // Swapping in brings back the entries; the report is filled again when the entry is chosen.
    ASSERT_TRUE(window->SetSwappedIn(true, true, false));
    EXPECT_EQ(window->Waveform()->GetCaptureLists()->EntryCount(), uint64_t(kEntries));
    Choose(0);
    EXPECT_GT(report->RowCount64(), 1);
}

// Unlike the emptying, the refill is awaited through the event loop, which is why this test polls
// with WaitUntil.
TEST_F(TransitionWindow, ALabelAddedWhileTheReportIsShownComesBackAsItsColumn)
{
    WaveformArea &view = *window->Waveform();
    Choose(0);
    LaTransitionReport *report = Shown();
    ASSERT_NE(report, nullptr);
    ASSERT_GT(report->RowCount64(), 1);
    // Add Parallel Bus on a capture whose labels end at channel 3: the bus takes the channels
    // after it, which change every sample.
    ASSERT_TRUE(view.onAddDefaultParallelBus(false));
    // Taken after the bus was added, so the expected columns and rows include it.
    std::vector<int> all;
    for (int l = 0; l < view.LabelCount(); ++l)
        all.push_back(l);
    const std::vector<int> expected = ExpectedRows(kEntries, ChannelMask(view, all));
    const QString bus = QString::fromUtf8(view.LabelTable()[view.LabelCount() - 1].szName);
    // Describes what is shown at the moment of failure, for the messages of the waits below.
    auto seen = [&] {
        const LaTransitionReport *r = Shown();
        return r ? QStringLiteral("%1 columns, %2 rows, last title %3")
                       .arg(r->columnCount())
                       .arg(r->RowCount64())
                       .arg(r->headerData(r->columnCount() - 1, Qt::Horizontal).toString())
                       .toStdString()
                 : std::string("no report shown");
    };
    // Columns and rows are both awaited: a matching column count alone wouldn't show that the rows
    // have been found with the bus's channels.
    ASSERT_TRUE(WaitUntil([&] {
        const LaTransitionReport *r = Shown();
        return r && r->columnCount() == view.LabelCount() + 1 && r->RowCount64() == int64_t(expected.size());
    })) << "waited for the report to come back with the bus's column; saw " << seen();
    EXPECT_EQ(Shown()->headerData(view.LabelCount(), Qt::Horizontal).toString(), bus);
    EXPECT_EQ(window->ReportKind(), 1);
    EXPECT_TRUE(window->TransReportMenu()->actions()[0]->isChecked());

    // "Selected Label" stays chosen: the refill shows the selected labels only.
    view.SelectLabels({1});
    Choose(1);
    ASSERT_EQ(Shown()->columnCount(), 2);
    // Two labels and the time column make the three columns awaited below.
    view.SelectLabels({0, 1});
    emit view.sig_LabelUpdate(view.LabelTable(), view.LabelCount(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Shown() && Shown()->columnCount() == 3; }))
        << "waited for the selected labels' report; saw " << seen();
    EXPECT_TRUE(window->TransReportMenu()->actions()[1]->isChecked());
}

// Swaps the capture out and in while "Selected Label" is shown, and expects the same choice back
// with the same number of rows.
TEST_F(TransitionWindow, AfterASwapInTheShownReportComesBackFilled)
{
    window->Waveform()->SelectLabels({1});
    Choose(1);
    LaTransitionReport *report = Shown();
    ASSERT_NE(report, nullptr);
    // Kept as a number, because the same model is emptied and refilled below.
    const int64_t rows = report->RowCount64();
    ASSERT_GT(rows, 1);
    ASSERT_TRUE(window->SetSwappedIn(false, true, false)) << window->LastSwapError().toStdString();
    ASSERT_TRUE(window->SetSwappedIn(true, true, false));
    // The swap-in alone doesn't fill the report; FinishFileLoad does, once the capture is back.
    EXPECT_EQ(report->RowCount64(), 0);
    EXPECT_TRUE(window->FinishFileLoad());
    // The ticked entry ("Selected Label") is shown again over the capture that came back.
    EXPECT_EQ(Shown(), report);
    EXPECT_EQ(report->RowCount64(), rows);
    EXPECT_TRUE(window->TransReportMenu()->actions()[1]->isChecked());
}

// With no report open before the swap there is no choice to restore, and "All Label" is shown.
TEST_F(TransitionWindow, AfterASwapInAWindowShowingNothingShowsAllLabel)
{
    ASSERT_EQ(Shown(), nullptr);
    ASSERT_TRUE(window->SetSwappedIn(false, true, false)) << window->LastSwapError().toStdString();
    ASSERT_TRUE(window->SetSwappedIn(true, true, false));
    EXPECT_TRUE(window->FinishFileLoad());
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(window->ReportKind(), 1);
    EXPECT_TRUE(window->TransReportMenu()->actions()[0]->isChecked());
    EXPECT_GT(Shown()->RowCount64(), 1);
    // A second call without a swap-in changes nothing.
    window->TransReportMenu()->actions()[1]->trigger();
    EXPECT_TRUE(window->FinishFileLoad());
    EXPECT_TRUE(window->TransReportMenu()->actions()[1]->isChecked());
}

// Searches the time column for a whole text and checks that the cell found becomes the view's
// current one.
TEST_F(TransitionWindow, TheSearchBarFindsACellOfTheShownReportAndMakesItCurrent)
{
    Choose(0);
    ASSERT_NE(Shown(), nullptr);
    AdvSearchHandler &search = *window->SearchHandler();
    SEARCH_OPTION o;
    o.op = kOpWhole;
    o.flags = kSingleColumn;
    std::strcpy(o.text, "30 ns"); // row 2: sample 6 at 5 ns a sample
    search.Options() = o;
    // The spy is set up before the search starts, so that a signal sent early isn't missed.
    QSignalSpy finished(&search, &AdvSearchHandler::sig_SearchFinished);
    window->on_AdvSearchStart(false);
    EXPECT_FALSE(window->ToolBar()->isEnabled()) << "the tool bar waits for the search";
    // A search that is already over won't send its signal again, and waiting for it would run into
    // the time limit.
    if (search.IsSearching()) {
        ASSERT_TRUE(finished.wait(jx::test::HangBound()));
    }
    EXPECT_TRUE(window->ToolBar()->isEnabled());
    // The index is one of the report model itself, so row 2 means the third row of the report.
    const QModelIndex current = window->ReportView()->CurrentSourceIndex();
    EXPECT_EQ(current.row(), 2);
    EXPECT_EQ(current.column(), 0);
    EXPECT_EQ(current.data().toString(), "30 ns");
}

// QPointer turns null by itself when its object is destroyed, so it can be asked safely after the
// window is gone. The later reset in TearDown then finds an empty pointer and does nothing.
TEST_F(TransitionWindow, TheReportGoesWithItsWindow)
{
    Choose(0);
    QPointer<LaTransitionReport> report = Shown();
    ASSERT_FALSE(report.isNull());
    window.reset();
    EXPECT_TRUE(report.isNull());
}
