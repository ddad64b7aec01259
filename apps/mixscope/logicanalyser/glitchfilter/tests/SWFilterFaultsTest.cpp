// What a run does beyond the rule: later runs start from the unfiltered samples, mapped lists,
// block files that cannot be written or read, runs refused or stopped, and the files' lifetime.
#include "core/data/StorageRule.h"
#include "apps/mixscope/logicanalyser/glitchfilter/tests/RandomCapture.h"
#include "apps/mixscope/logicanalyser/glitchfilter/tests/SWFilterFixture.h"
#include "core/settings/Folders.h"
#include "core/settings/HeldFiles.h"
#include "testing/TimeFactor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>

#include <memory>

namespace {

const std::vector<uint32_t> kChannels{0, 3, 9, 17, 30};

// Four blocks of 4-byte samples.
PlainCapture FourBlocks(uint64_t seed = 3)
{
    return MakeRandomCapture(4, 32, 3 * swfilter::BlockSamples(4) + 1000, seed, 0, false);
}

// The lists after one run over a fresh copy of the capture.
PlainCapture FilteredOnce(const PlainCapture &in, double widthPs, const QString &temp)
{
    CaptureLists lists;
    in.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    const SWFilterJob job = FilterJob(lists, widthPs, kChannels, true, temp);
    EXPECT_TRUE(worker.SetJob(job));
    EXPECT_TRUE(worker.StartRun());
    EXPECT_TRUE(recorder.WaitForDone());
    EXPECT_TRUE(recorder.failures.isEmpty());
    return PlainCapture::Of(lists);
}

using SWFilterRuns = SWFilterTest;

TEST_F(SWFilterRuns, ALaterRunStartsFromTheUnfilteredSamplesAndAllOffRestoresThem)
{
    const PlainCapture in = FourBlocks();
    const PlainCapture wide = FilteredOnce(in, 12000, Root() + QStringLiteral("/Other/"));
    ASSERT_FALSE(wide == in);

    CaptureLists lists;
    in.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    RunJob(worker, recorder, FilterJob(lists, 4000, kChannels, true, Temp()));
    ASSERT_FALSE(PlainCapture::Of(lists) == wide);
    RunJob(worker, recorder, FilterJob(lists, 12000, kChannels, false, Temp()));
    EXPECT_TRUE(PlainCapture::Of(lists) == wide);
    RunJob(worker, recorder, FilterJob(lists, 0, {}, false, Temp()));
    EXPECT_TRUE(PlainCapture::Of(lists) == in);
    EXPECT_TRUE(recorder.failures.isEmpty()) << recorder.failures.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SWFilterRuns, SaveAndReplaceStepsAreReportedOncePerRun)
{
    const PlainCapture in = FourBlocks();
    CaptureLists lists;
    in.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    // A run over new data keeps the unfiltered samples after phase 1's four blocks, then
    // replaces the lists in phase 2's four.
    RunJob(worker, recorder, FilterJob(lists, 4000, kChannels, true, Temp()));
    EXPECT_EQ(recorder.LastRunSteps().toStdString(), "LLLLSRLLLLD");
    // A later run reads them back: nothing is saved, the lists are replaced again.
    RunJob(worker, recorder, FilterJob(lists, 12000, kChannels, false, Temp()));
    EXPECT_EQ(recorder.LastRunSteps().toStdString(), "LLLLRLLLLD");
    EXPECT_EQ(recorder.saveValues, std::vector<double>{0.5});
    EXPECT_EQ(recorder.replaceValues, (std::vector<double>{0.5, 0.5}));
    EXPECT_TRUE(recorder.failures.isEmpty());
}

TEST_F(SWFilterRuns, MappedListsFilterLikeListsInMemory)
{
    const PlainCapture in = FourBlocks(5);
    const PlainCapture expected = FilteredOnce(in, kRandomWidthPs, Root() + QStringLiteral("/Other/"));

    // 1 MiB of free memory: the storage rule sends the capture to mapped files.
    const auto previous = jx::data::SetAvailableMemoryFunction([] { return uint64_t(1) << 20; });
    const bool mapped = jx::data::CaptureNeedsMappedStorage(in.Count(), in.bytes);
    jx::data::SetAvailableMemoryFunction(previous);
    ASSERT_TRUE(mapped);
    CaptureLists lists;
    lists.UseMappedLists();
    in.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    RunJob(worker, recorder, FilterJob(lists, kRandomWidthPs, kChannels, true, Temp()));
    EXPECT_TRUE(recorder.failures.isEmpty());
    EXPECT_TRUE(lists.IsMapped());
    EXPECT_TRUE(PlainCapture::Of(lists) == expected);
}

TEST_F(SWFilterRuns, AGlitchSpanningWholeBlocksIsRewrittenWhole)
{
    // 16 bytes per sample: blocks of 65,536 entries 1 ns apart; channel 0 is high from entry
    // 100 into the fourth block, 196 us, shorter than a width of 1 ms.
    const uint64_t n = swfilter::BlockSamples(16);
    PlainCapture in;
    in.bytes = 16;
    in.channels = 128;
    for (uint64_t i = 0; i < 4 * n; ++i) {
        in.ts.push_back(2000000000000ull + i * 1000);
        for (int b = 0; b < 16; ++b)
            in.samples.push_back(b == 0 && i >= 100 && i < 3 * n + 5 ? 0x01 : 0x00);
    }
    CaptureLists lists;
    in.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    RunJob(worker, recorder, FilterJob(lists, 1e9, {0}, true, Temp()));
    EXPECT_TRUE(recorder.failures.isEmpty());
    const PlainCapture out = PlainCapture::Of(lists);
    ASSERT_EQ(out.Count(), in.Count());
    uint64_t high = 0;
    for (uint64_t i = 0; i < out.Count(); ++i)
        high += out.Level(i, 0);
    EXPECT_EQ(high, 0u);
}

TEST_F(SWFilterRuns, TimeStampsThatDoNotIncreaseAreDropped)
{
    PlainCapture in;
    in.ts = {1000, 2000, 2000, 1500, 3000, 4000};
    in.samples = {0, 1, 2, 3, 4, 5};
    CaptureLists lists;
    in.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    RunJob(worker, recorder, FilterJob(lists, 0, {}, true, Temp()));
    const PlainCapture out = PlainCapture::Of(lists);
    EXPECT_EQ(out.ts, (std::vector<uint64_t>{1000, 2000, 3000, 4000}));
    EXPECT_EQ(out.samples, (std::vector<uint8_t>{0, 1, 4, 5}));
    EXPECT_EQ(lists.m_i64LastTimeStamp, 4000);
}

TEST_F(SWFilterRuns, AnEmptyCaptureEndsWithDone)
{
    CaptureLists lists;
    PlainCapture().Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    RunJob(worker, recorder, FilterJob(lists, 5000, {0}, true, Temp()));
    EXPECT_EQ(recorder.done, 1);
    EXPECT_TRUE(recorder.failures.isEmpty());
    EXPECT_TRUE(recorder.sizes.empty());
    EXPECT_EQ(lists.EntryCount(), 0u);
}

// A failed run leaves the lists as they were and ends with Done and the reason.
class SWFilterFailures : public SWFilterTest
{
protected:
    void SetUp() override
    {
        SWFilterTest::SetUp();
        in = FourBlocks(11);
        in.Fill(lists);
        worker = std::make_unique<SWFilterThread>();
        recorder = std::make_unique<RunRecorder>(*worker);
    }

    void ExpectFailedRun(const PlainCapture &before)
    {
        EXPECT_EQ(recorder->done, runs);
        ASSERT_EQ(recorder->failures.size(), 1);
        EXPECT_FALSE(recorder->failures[0].isEmpty());
        EXPECT_TRUE(PlainCapture::Of(lists) == before);
        // The lists were never about to be replaced.
        EXPECT_FALSE(recorder->LastRunSteps().contains(QLatin1Char('R'))) << recorder->steps.toStdString();
    }

    void Run(double width, bool save, const QString &temp)
    {
        ++runs;
        RunJob(*worker, *recorder, FilterJob(lists, width, kChannels, save, temp));
    }

    PlainCapture in;
    CaptureLists lists;
    std::unique_ptr<SWFilterThread> worker;
    std::unique_ptr<RunRecorder> recorder;
    int runs = 0;
};

TEST_F(SWFilterFailures, ATemporaryFolderThatCannotTakeFiles)
{
    // A plain file where the folder should be: no permission check that root would pass.
    const QString temp = Root() + QStringLiteral("/NotAFolder");
    QFile plain(temp);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    Run(kRandomWidthPs, true, temp);
    ExpectFailedRun(in);
}

TEST_F(SWFilterFailures, AFilteredBlockFileThatCannotBeCreated)
{
    ASSERT_TRUE(QDir().mkpath(SWFilterBlockFiles(Temp(), worker->EngineNumber()).FilteredPath(2)));
    Run(kRandomWidthPs, true, Temp());
    ExpectFailedRun(in);
}

TEST_F(SWFilterFailures, AFilteredBlockFileCutShortBeforeTheRebuild)
{
    // Phase 1's last progress report comes after every filtered file is written.
    const QString victim = SWFilterBlockFiles(Temp(), worker->EngineNumber()).FilteredPath(1);
    QObject::connect(
        worker.get(), &SWFilterThread::sig_Load_Processing, worker.get(),
        [victim](double p) {
            if (p == 0.5)
                QFile::resize(victim, 100);
        },
        Qt::DirectConnection);
    Run(kRandomWidthPs, true, Temp());
    ExpectFailedRun(in);
}

TEST_F(SWFilterFailures, AnUnfilteredBlockFileMissingOnALaterRun)
{
    Run(kRandomWidthPs, true, Temp());
    ASSERT_TRUE(recorder->failures.isEmpty());
    const PlainCapture filtered = PlainCapture::Of(lists);
    ASSERT_TRUE(QFile::remove(worker->BlockFiles()->UnfilteredPath(3)));
    Run(4000, false, Temp());
    ExpectFailedRun(filtered);
}

TEST_F(SWFilterFailures, AStopRequestBeforeTheRebuild)
{
    SWFilterThread *w = worker.get();
    QObject::connect(w, &SWFilterThread::sig_UpdateSize, w, [w] { w->RequestStop(); }, Qt::DirectConnection);
    Run(kRandomWidthPs, true, Temp());
    ExpectFailedRun(in);
    EXPECT_EQ(recorder->sizes.size(), 1u); // stopped after the first block
}

TEST_F(SWFilterRuns, AStartOrNewSettingsDuringARunAreRefused)
{
    const PlainCapture in = FourBlocks();
    CaptureLists lists;
    in.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    // The run waits in its first block until the test has tried.
    QSemaphore tried;
    QObject::connect(&worker, &SWFilterThread::sig_UpdateSize, &worker, [&tried] { tried.tryAcquire(1, jx::test::HangBound()); },
                     Qt::DirectConnection);
    const SWFilterJob job = FilterJob(lists, kRandomWidthPs, kChannels, true, Temp());
    ASSERT_TRUE(worker.SetJob(job));
    ASSERT_TRUE(worker.StartRun());
    QString why;
    EXPECT_TRUE(worker.IsBusy());
    EXPECT_FALSE(worker.StartRun(&why));
    EXPECT_FALSE(why.isEmpty());
    why.clear();
    EXPECT_FALSE(worker.SetJob(FilterJob(lists, 1, {}, false, Temp()), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(worker.NoteNewData());
    EXPECT_EQ(worker.Job().dWidthPs, kRandomWidthPs);
    tried.release(4);
    ASSERT_TRUE(recorder.WaitForDone());
    EXPECT_TRUE(recorder.failures.isEmpty());
    EXPECT_TRUE(worker.StartRun());
    tried.release(4);
    ASSERT_TRUE(recorder.WaitForDone(2));
}

TEST_F(SWFilterRuns, NewDataIsSavedWhateverTheJobSays)
{
    const PlainCapture first = FourBlocks(21), second = FourBlocks(22);
    ASSERT_EQ(first.Count(), second.Count());
    const PlainCapture expected = FilteredOnce(second, kRandomWidthPs, Root() + QStringLiteral("/Other/"));
    CaptureLists lists;
    first.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    RunJob(worker, recorder, FilterJob(lists, kRandomWidthPs, kChannels, true, Temp()));
    second.Fill(lists);
    ASSERT_TRUE(worker.NoteNewData());
    // A forced run with the filter off asks for no save even on new data (only an active filter
    // does); the old capture's unfiltered files must not come back all the same.
    RunJob(worker, recorder, FilterJob(lists, kRandomWidthPs, kChannels, false, Temp()));
    EXPECT_TRUE(PlainCapture::Of(lists) == expected);
}

TEST_F(SWFilterRuns, BlockFilesAreHeldWhileTheWorkerLivesAndGoWithIt)
{
    const PlainCapture in = FourBlocks();
    CaptureLists lists;
    in.Fill(lists);
    auto worker = std::make_unique<SWFilterThread>();
    RunRecorder recorder(*worker);
    RunJob(*worker, recorder, FilterJob(lists, kRandomWidthPs, kChannels, true, Temp()));
    const QString folder = worker->BlockFiles()->Folder();
    const QString unfiltered = worker->BlockFiles()->UnfilteredPath(0), filtered = worker->BlockFiles()->FilteredPath(3);
    EXPECT_TRUE(IsFileHeld(unfiltered));
    EXPECT_TRUE(IsFileHeld(filtered));
    // Emptying the temporary folder after a working-folder change leaves them.
    EXPECT_TRUE(RemoveUnheldFolderContents(Temp()));
    EXPECT_TRUE(QFile::exists(unfiltered));
    EXPECT_TRUE(QFile::exists(filtered));
    worker.reset();
    EXPECT_FALSE(QFile::exists(unfiltered));
    EXPECT_FALSE(QFile::exists(filtered));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(IsFileHeld(unfiltered));
}

} // namespace
