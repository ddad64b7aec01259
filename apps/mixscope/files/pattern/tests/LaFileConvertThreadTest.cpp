// The export worker over a synthetic capture: its polled progress rises to 1, a cancel mid-way
// leaves a complete shorter file whose result names the last sample it reached, and a file that
// could not be written ends with the failure code and an empty range.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/pattern/LaFileConvertThread.h"
#include "testing/TimeFactor.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Channel 0 flips at every entry, so each sample is a real transition and, at 100 MHz, takes
// exactly one step. That makes the output's line count follow directly from the last index.
void Fill(CaptureLists &lists, uint64_t count)
{
    lists.SetChannelBits(16);
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t bytes[2] = {uint8_t(i & 1), 0};
        lists.AppendEntry(i * 10000, bytes); // one 10 ns step each
    }
    lists.PrepareForRead();
}

// The start time and loop threshold keep their defaults; the rate matches the 10000-unit spacing
// of Fill.
PatternExportSettings Settings(uint64_t end)
{
    PatternExportSettings s;
    s.u64EndTime = end;
    s.u64DataRate = 100000000;
    s.iBitCount = 16;
    return s;
}

// Polls the worker as a window would, then checks the signals. QSignalSpy connects directly, so
// they are recorded although the test runs no event loop.
TEST(LaFileConvertThread, PolledProgressRisesToOneAndTheEndIsReported)
{
    QTemporaryDir dir;
    CaptureLists lists;
    Fill(lists, 20000);
    std::atomic<bool> cancel{false};
    LaFileConvertThread worker(LaFileConvertThread::kDgVector, dir.filePath("p.DGV"), &lists,
                               Settings(lists.TimeStamp(19999)), &cancel);
    QSignalSpy progress(&worker, &LaFileConvertThread::sig_UpdateSaveProgress);
    QSignalSpy info(&worker, &LaFileConvertThread::sig_UpdateCvtInfo);
    worker.start();
    double last = 0;
    // wait(0) returns false while the thread runs and true once it has ended, so the spies are
    // read only after the worker has stopped.
    while (!worker.wait(0)) { // the window's timer, without its 200 ms
        const double p = worker.Progress();
        EXPECT_GE(p, last);
        last = p;
    }
    // Adds one more progress signal after the end. The list therefore opens with the worker's own
    // saved code and closes with the saving code sent by this call, at progress 1.
    worker.on_UpdateProgress();
    EXPECT_EQ(worker.Progress(), 1.0);
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(progress[0][1].toInt(), LaFileConvertThread::kSavedCode);
    EXPECT_EQ(progress.last()[0].toDouble(), 1.0);
    EXPECT_EQ(progress.last()[1].toInt(), LaFileConvertThread::kSavingCode);
    ASSERT_EQ(info.size(), 1);
    // The fourth argument is the last index reached, here the final one of 20000 samples.
    EXPECT_EQ(info[0][3].toULongLong(), 19999u);
    EXPECT_TRUE(worker.Succeeded());
}

// A cancel after the first transition counts as success: the file is closed properly and the
// result tells how far it got.
TEST(LaFileConvertThread, CancelMidWayLeavesACompleteShorterFile)
{
    QTemporaryDir dir;
    CaptureLists lists;
    // The poll must see progress above 0.1 while samples remain; with a small count the worker
    // could finish first, and the check that the last index is below n - 1 would fail.
    const uint64_t n = 400000;
    Fill(lists, n);
    std::atomic<bool> cancel{false};
    const QString path = dir.filePath("c.DGV");
    LaFileConvertThread worker(LaFileConvertThread::kDgVector, path, &lists, Settings(lists.TimeStamp(n - 1)),
                               &cancel);
    worker.start();
    while (!worker.wait(0))
        if (worker.Progress() > 0.1)
            cancel.store(true);
    ASSERT_TRUE(worker.Succeeded());
    const PatternExportResult r = worker.Result();
    EXPECT_GT(r.u64LastIndex, 0u);
    EXPECT_LT(r.u64LastIndex, n - 1);
    // The end time is that of the last sample reached, not the end asked for in the settings.
    EXPECT_EQ(r.u64EndTime, lists.TimeStamp(r.u64LastIndex));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The closing data is 01h or 00h, depending on whether the cancel landed on an odd or an even
    // sample.
    EXPECT_TRUE(text.endsWith("\tWE\t0\t01h\t00h\r\n;") || text.endsWith("\tWE\t0\t00h\t00h\r\n;"));
    // Ten opening lines, one per sample reached after the first, six closing ones.
    EXPECT_EQ(uint64_t(text.count("\tNP\t")), 10 + r.u64LastIndex + 6);
}

// Three rows fail on a missing folder, one for each file kind; in the fourth the folder exists, so
// only the kind 7 can cause the failure.
TEST(LaFileConvertThread, AFailedFileEndsWithTheFailureCodeAndNoRange)
{
    QTemporaryDir dir;
    CaptureLists lists;
    Fill(lists, 10);
    struct Case
    {
        int kind;
        QString path;
    } cases[] = {{LaFileConvertThread::kDgVector, dir.filePath("no/folder/x.DGV")},
                 {LaFileConvertThread::kDgWaveform, dir.filePath("no/folder/x.DGW")},
                 {LaFileConvertThread::kVectorText, dir.filePath("no/folder/x.PGV")},
                 {7, dir.filePath("x.bin")}};
    for (const Case &c : cases) {
        LaFileConvertThread worker(c.kind, c.path, &lists, Settings(90000), nullptr);
        QSignalSpy progress(&worker, &LaFileConvertThread::sig_UpdateSaveProgress);
        QSignalSpy info(&worker, &LaFileConvertThread::sig_UpdateCvtInfo);
        worker.start();
        // The bounded wait turns a hung worker into a failed test.
        ASSERT_TRUE(worker.wait(jx::test::HangBound()));
        EXPECT_FALSE(worker.Succeeded());
        // Exactly one signal, since nothing here calls on_UpdateProgress: the failure code is the
        // worker's own.
        ASSERT_EQ(progress.size(), 1);
        EXPECT_EQ(progress[0][1].toInt(), LaFileConvertThread::kSaveFailedCode);
        ASSERT_EQ(info.size(), 1);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(info[0][k].toULongLong(), 0u);
        EXPECT_FALSE(QFile::exists(c.path));
    }
}

} // namespace
