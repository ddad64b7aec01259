// A section loaded by a worker (the busy dialog's, the logger conversion's) while the window's
// thread waits for that worker: the load finishes without the window's thread, its reports are
// made and filled on the window's thread afterwards, and a save the worker makes right after
// the load keeps what the load read.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "common/stream/jXDataStream.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

constexpr auto kBound = std::chrono::seconds(20);

class ThreadedLoad : public ::testing::Test
{
protected:
    // The section of a window whose measurement report carries a note on its first row.
    QByteArray NotedSection()
    {
        LaSubWindow source(&host);
        source.on_tbMeasRpt_clicked();
        dialogs.acceptNextDialog();
        source.MeasReport()->EditUserInfo(0, QStringLiteral("checked by hand"));
        EXPECT_EQ(source.MeasReport()->GetUserInfo(0), QStringLiteral("checked by hand"));
        QByteArray section;
        jXDataStream out(&section, QIODevice::WriteOnly);
        EXPECT_TRUE(source.SaveToStream(&out, false, false, -1, -1, nullptr));
        out.finish();
        return section;
    }

    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
};

TEST_F(ThreadedLoad, AWorkersLoadAndSaveFinishWhileTheWindowsThreadWaitsForThem)
{
    QByteArray section = NotedSection();
    ASSERT_FALSE(section.isEmpty());
    LaSubWindow window(&host);
    ASSERT_EQ(window.MeasReport(), nullptr);

    QByteArray resaved;
    bool loaded = false, saved = false;
    std::packaged_task<void()> job([&] {
        jXDataStream in(&section, QIODevice::ReadOnly);
        loaded = window.LoadFromStream(&in, false);
        jXDataStream out(&resaved, QIODevice::WriteOnly);
        saved = window.SaveToStream(&out, false, false, -1, -1, nullptr);
        out.finish();
    });
    std::future<void> done = job.get_future();
    std::thread worker(std::move(job));
    // This thread handles no events meanwhile, as a dialog waiting for the worker would not.
    const bool finished = done.wait_for(kBound) == std::future_status::ready;
    if (!finished)
        QCoreApplication::processEvents(); // let a blocked worker go, so that it can be joined
    worker.join();
    ASSERT_TRUE(finished) << "the worker waited for the window's thread";
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(saved);

    // The window's thread takes the report when it next handles events.
    QCoreApplication::processEvents();
    ASSERT_NE(window.MeasReport(), nullptr);
    EXPECT_EQ(window.MeasReport()->thread(), window.thread());
    EXPECT_EQ(window.MeasReport()->parent(), &window);
    EXPECT_EQ(window.MeasReport()->GetUserInfo(0), QStringLiteral("checked by hand"));
    EXPECT_NE(window.TimingReport(), nullptr);

    // The worker's save, made before the window's thread took the report, holds the note.
    LaSubWindow reader(&host);
    jXDataStream in(&resaved, QIODevice::ReadOnly);
    ASSERT_TRUE(reader.LoadFromStream(&in, false));
    ASSERT_NE(reader.MeasReport(), nullptr);
    EXPECT_EQ(reader.MeasReport()->GetUserInfo(0), QStringLiteral("checked by hand"));
}

TEST_F(ThreadedLoad, FinishingTheLoadTakesTheReportsBeforeAnyEventIsHandled)
{
    QByteArray section = NotedSection();
    LaSubWindow window(&host);
    std::thread worker([&] {
        jXDataStream in(&section, QIODevice::ReadOnly);
        window.LoadFromStream(&in, false);
    });
    worker.join();
    window.FinishFileLoad();
    ASSERT_NE(window.MeasReport(), nullptr);
    EXPECT_EQ(window.MeasReport()->GetUserInfo(0), QStringLiteral("checked by hand"));
    // The queued hand-over that follows finds nothing left to take.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.MeasReport()->GetUserInfo(0), QStringLiteral("checked by hand"));
}

} // namespace
