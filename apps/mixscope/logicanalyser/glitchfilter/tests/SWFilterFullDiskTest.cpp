// A temporary folder on a disk that fills up part-way through a run: the lists stay as they
// were and the run ends with Done and the failure. In a child process (testing/fulldisk).
#include "apps/mixscope/logicanalyser/glitchfilter/tests/RandomCapture.h"
#include "testing/fulldisk/FullDisk.h"

namespace {

TEST(SWFilterFullDisk, ARunThatRunsOutOfRoomLeavesTheListsWhole)
{
    jxtest::FullDiskOptions options;
    options.room = 2u << 20; // a 1 MiB unfiltered block fits, its 3 MiB filtered file does not
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options, [](const std::string &) {},
        [](const std::string &folder) -> std::string {
            const PlainCapture in = MakeRandomCapture(4, 32, 3 * swfilter::BlockSamples(4) + 10, 4, 0, false);
            CaptureLists lists;
            in.Fill(lists);
            SWFilterThread worker;
            std::string failure;
            bool done = false;
            QObject::connect(&worker, &SWFilterThread::sig_Failed, &worker,
                             [&failure](const QString &why) { failure = why.toStdString(); }, Qt::DirectConnection);
            QObject::connect(&worker, &SWFilterThread::Done, &worker, [&done] { done = true; }, Qt::DirectConnection);
            worker.SetJob(FilterJob(lists, kRandomWidthPs, {0, 5, 9}, true, QString::fromStdString(folder)));
            worker.StartRun();
            worker.wait();
            if (!done)
                return "no Done";
            if (failure.empty())
                return "no failure reported";
            if (!(PlainCapture::Of(lists) == in))
                return "the lists changed";
            return "";
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
}

} // namespace
