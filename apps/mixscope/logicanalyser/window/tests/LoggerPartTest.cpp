// The window's part of the logger conversion: one part of a log read into its waveform area by
// the capture engine, on the conversion's worker, with the lists in RAM or in mapped files by
// the memory the conversion has, and the display brought up to date on the window's thread.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/stream/jXDataStream.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/TimeFactor.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

// The capture engine's stand-in run time, its clock and boxes, and a window of the test's own.
class LoggerPart : public StandInCapture<::testing::Test>
{
protected:
    // A part of 2000 samples of 16 channels at 100 MHz: 500 of 0x1234, then 500 of 5 (two a word).
    QString ScriptPart(qint64 fileBytes)
    {
        uint8_t header[152] = {};
        qToLittleEndian<qint64>(int64_t(64) << 20, header + 72);
        standIn.setBytes("laLogReadHeader", -1, header, 152);
        std::vector<uint32_t> words(1000, 0x12341234u);
        for (size_t i = 500; i < 1000; ++i)
            words[i] = 0x00050005u;
        standIn.setBytes("laLogReadData", -1, words.data(), int32_t(words.size() * 4));
        const QString path = dir.filePath(QStringLiteral("part.jxl"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(fileBytes));
        return path;
    }
    TestSubWindowHost host;
    QTemporaryDir dir;
};

TEST_F(LoggerPart, APartLoadsOnTheWorkerIntoRamOrMappedListsByTheMemoryAtHand)
{
    const struct
    {
        qint64 usable;
        bool mapped;
    } kRows[] = {
        {qint64(3) << 20, false}, // more than 1.5 x the 1 MiB part
        {qint64(3) << 19, true},  // exactly 1.5 x: not more
    };
    for (const auto &r : kRows) {
        LaSubWindow la(&host);
        la.Capture()->ApplyCaptureConfig(DeviceRamConfig(0xFFFF, 0)); // 16 channels at 100 MHz
        const QString part = ScriptPart(qint64(1) << 20);
        bool loaded = false;
        std::packaged_task<void()> job([&] { loaded = la.LoadLoggerPart(part, 0, QByteArray(), r.usable, "P0"); });
        std::future<void> done = job.get_future();
        std::thread worker(std::move(job));
        const bool finished = done.wait_for(jx::test::HangGuard()) == std::future_status::ready;
        if (!finished)
            QCoreApplication::processEvents();
        worker.join();
        ASSERT_TRUE(finished) << "the worker waited for the window's thread";
        EXPECT_TRUE(loaded) << r.usable;
        EXPECT_EQ(la.Waveform()->IsMappedStorage(), r.mapped) << r.usable;
        const CaptureLists &lists = *la.Waveform()->GetCaptureLists();
        ASSERT_EQ(lists.EntryCount(), 3u) << r.usable;
        EXPECT_EQ(lists.TimeStamp(0), 0u);
        EXPECT_EQ(lists.TimeStamp(2) - lists.TimeStamp(1), 1000u * 10000u); // 1000 samples of 5 at 10 ns
        EXPECT_EQ(la.GetSampleRate(), 100000000) << "the part is read at the rate it was timed at";
        QCoreApplication::processEvents(); // the display follows on the window's thread
        EXPECT_EQ(la.SplitBaseSizeForModel(0), 64);
    }
}

} // namespace
