// The window's pattern export end to end: the wizard answered through the modal seam, the
// worker writing the file off the GUI thread, the toolbar back and the range box at the end;
// and the request the window makes from the answers.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/pattern/LaFileConvertThread.h"
#include "apps/mixscope/files/pattern/PGVExpWizard.h"
#include "apps/mixscope/shell/parts/PatternExportPart.h"
#include "apps/mixscope/files/pattern/PatternExportRequest.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaConversions.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/TimeFactor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QToolButton>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Loads 100 entries of 16 channels, two bytes each, with the index in the low byte. The stamps are
// 100000 apart, so the last entry, 99, lies at 9900000. PrepareForRead() comes after the last
// append.
void Fill(CaptureLists &lists)
{
    lists.Clear();
    lists.SetChannelBits(16);
    for (uint64_t i = 0; i < 100; ++i) {
        const uint8_t bytes[2] = {uint8_t(i), 0};
        lists.AppendEntry(i * 100000, bytes);
    }
    lists.PrepareForRead();
}

// Gives each test a window with a filled capture, a scripted dialog seam and a document folder of
// its own.
class PatternExportPart : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        // The folders are set up before the window is made, so that the window already finds the
        // test's folder.
        ShellFolderTest::SetUp();
        useDocumentFolder();
        window = std::make_unique<LaSubWindow>(&host);
        Fill(*window->Waveform()->GetCaptureLists());
    }
    void TearDown() override
    {
        // The window goes first, while its host and the test folders still exist.
        window.reset();
        ShellFolderTest::TearDown();
    }
    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> window;
};

TEST_F(PatternExportPart, TheWizardsFileIsWrittenAndTheRangeShown)
{
    RegisterPatternExport();
    ASSERT_TRUE(laConversionParts().runPatternExport);
    const QString target = path("out");
    // The answer is scripted before the export starts, because the wizard runs inside
    // runPatternExport() and nothing could reach it from here by then.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &w = dynamic_cast<PGVExpWizard &>(d);
        w.cbModel->setCurrentIndex(1); // a pattern generator: the vector text
        w.cbFileDir->setEditText(target);
        // The two clicks take the wizard through its pages to acceptance.
        w.bnNext->click();
        w.bnNext->click();
    });
    laConversionParts().runPatternExport(*window);
    // The registry is shared by the whole program, so the entry is taken out again before an
    // assertion can end the test.
    laConversionParts().runPatternExport = nullptr;
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    // Certain even if the worker is already done: its finished handler needs the event loop, which
    // has not run since the start.
    EXPECT_FALSE(window->ToolBar()->isEnabled());
    // The worker reports through the event queue; its end gives the toolbar back.
    QElapsedTimer bound;
    bound.start();
    // Waits for both signs of the end, the toolbar and the range box; the time bound turns a hang
    // into a failed expectation.
    while ((!window->ToolBar()->isEnabled() || dialogs.shown().isEmpty()) && bound.elapsed() < jx::test::HangBound())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(window->ToolBar()->isEnabled());
    // The target was typed without a suffix, and .PGV was added for this model.
    QFile file(target + ".PGV");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The 16 channels appear as the bus 15..0.
    EXPECT_TRUE(text.startsWith("INPUTS PG_Function DATA;\nASSIGN DATA 15..0\n"));
    EXPECT_TRUE(text.endsWith(";"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().title, "Convert Finished");
    // 100 entries make the points 0 to 99.
    EXPECT_TRUE(dialogs.shown().last().text.contains("(0 to 99 Points)"));
}

// The window's Cancel, shown while the file is written, stops the writer: the file ends early.
// A file that cannot be written ends the progress line as a failure.
TEST_F(PatternExportPart, CancelStopsTheWriterAndAFailedFileIsShownAsFailed)
{
    // A far larger capture than the fixture's, so that the writer still has work left when Cancel
    // arrives. The lowest bit flips with each entry, so neighbouring entries always differ; entry
    // 257, for example, holds the bytes 1 and 1.
    CaptureLists &lists = *window->Waveform()->GetCaptureLists();
    lists.Clear();
    lists.SetChannelBits(16);
    for (uint64_t i = 0; i < 200000; ++i) {
        const uint8_t bytes[2] = {uint8_t(i & 1), uint8_t(i >> 8)};
        lists.AppendEntry(i * 10000, bytes);
    }
    lists.PrepareForRead();
    RegisterPatternExport();
    // Runs one export to the end and returns the size of the file it left, which is 0 when there
    // is none.
    auto exportTo = [&](const QString &target, bool cancel) {
        dialogs.actOnNextDialog([&](QDialog &d) {
            auto &w = dynamic_cast<PGVExpWizard &>(d);
            w.cbModel->setCurrentIndex(1);
            w.cbFileDir->setEditText(target);
            w.bnNext->click();
            w.bnNext->click();
        });
        laConversionParts().runPatternExport(*window);
        // Clicked before events are processed again, so the stop request is set right after the
        // worker has started.
        if (cancel)
            window->CancelButton()->click();
        QElapsedTimer bound;
        bound.start();
        while (!window->ToolBar()->isEnabled() && bound.elapsed() < jx::test::HangBound())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // One more pass delivers what is still queued once the toolbar is back.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->ToolBar()->isEnabled());
        return QFileInfo(target + ".PGV").size();
    };
    // The full export comes first and gives the size that the cancelled one must stay below.
    const qint64 whole = exportTo(path("whole"), false);
    const qint64 cancelled = exportTo(path("cancelled"), true);
    EXPECT_GT(whole, 0);
    EXPECT_LT(cancelled, whole);

    // The count is taken before the failing export, as the two earlier ones may have left boxes of
    // their own.
    const int boxes = dialogs.shown().size();
    // The folder does not exist, so the file cannot be created.
    exportTo(path("no/such/folder/x"), false);
    laConversionParts().runPatternExport = nullptr;
    EXPECT_EQ(window->ProgressBar()->format(), QStringLiteral("File Save Failed!!"));
    EXPECT_EQ(dialogs.shown().size(), boxes); // no range box for a file not written
}

// Checks the request without running a worker: each row picks a generator model, and the model
// decides the kind of file and its suffix.
TEST_F(PatternExportPart, TheRequestFollowsTheAnswers)
{
    PGVExpWizard w(200000000, &window->Waveform()->CursorInfo());
    const CaptureLists &lists = *window->Waveform()->GetCaptureLists();
    // A suffix is added only where the name has none: "a" becomes "a.PGV" and "c" becomes "c.DGW",
    // while "b.dgv" keeps its own, lower case included.
    struct Case
    {
        int row;
        const char *name;
        int kind;
        const char *file;
    } cases[] = {{1, "a", LaFileConvertThread::kVectorText, "a.PGV"},
                 {5, "b.dgv", LaFileConvertThread::kDgVector, "b.dgv"},
                 {7, "c", LaFileConvertThread::kDgWaveform, "c.DGW"}};
    for (const Case &c : cases) {
        w.cbModel->setCurrentIndex(c.row);
        w.cbFileDir->setEditText(QString::fromLatin1(c.name));
        const PatternExportRequest r = MakePatternExportRequest(w, lists, 200000000, 16);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.fileName, QString::fromLatin1(c.file));
        // The model's channel count caps the 16 captured ones; a model with 8, say, would give 8.
        EXPECT_EQ(r.settings.iBitCount, std::min(16, GeneratorModelRow(c.row).channels));
        EXPECT_EQ(r.settings.u64StartTime, 0u);
        // Entry 99 is the last one Fill() made.
        EXPECT_EQ(r.settings.u64EndTime, lists.TimeStamp(99)); // all ones clamped to the capture
        EXPECT_EQ(r.settings.iLineBudget, GeneratorModelRow(c.row).depth);
        EXPECT_EQ(r.settings.iTargetModel, GeneratorModelRow(c.row).modelCode);
    }
}

} // namespace
