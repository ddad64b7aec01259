// Segmented capture with the SDK's limits lowered (the SDK's sources linked in, for their seams):
// a few hundred segments over many logs of exactly E acquisitions, named after the writer's
// start, read by an independent reader; every segment fetched back, the last ones too; the
// numbering past an existing log; the time-outs; and the failures to write and to read.
#include "libs/scopehw/sdk/JxSegRollHelper.h"
#include "libs/scopehw/sdk/SdkState.h"
#include "libs/scopehw/tests/CalibratedScope.h"
#include "testing/TimeFactor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using scopesdk::Sdk;

constexpr int kPoints = 1000;

class SdkLogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sdk().libraryFolder = QStringLiteral(JX_BUILD_DIR "/lib");
        Sdk().configureHelper = [this](JxSegRollHelper &h) {
            JxSegRollHelper::Limits limits;
            limits.ringAcquisitions = 16;
            limits.logBytes = 7 * 8192 + 100;   // 7 acquisitions of 8192 bytes per log
            h.SetLimits(limits);
            h.SetClock([this] { return now; });
        };
    }
    void Start(bool waitForTrigger = false)
    {
        sim::SimScope::Options o = ScopeBench::scope(500, "ZS-0500");
        o.segments = 300;
        o.waitForTrigger = waitForTrigger;
        o.sample = [](int c, int64_t k) { return uint8_t(c * 40 + k % 37); };
        scope = scopetest::PlugCalibrated(bench, o);
        ASSERT_TRUE(scope);
        ASSERT_EQ(uDsoSDKInit(), 1) << uDsoSDKGetErrorCode();
        ASSERT_TRUE(uDsoSDKSetWorkDir(dir.path().toLocal8Bit().constData()));
    }
    void TearDown() override
    {
        uDsoSDKShutdown();
        Sdk().libraryFolder.clear();
        Sdk().configureHelper = nullptr;
    }
    JxSegRollHelper &helper() { return *Sdk().context->segRoll; }
    // Waits (bounded) until the capture's workers are done.
    bool Ended()
    {
        QElapsedTimer t;
        t.start();
        while (helper().running() && t.elapsed() < jx::test::HangBound()) {
            std::vector<uint16_t> scratch(4 * kPoints);
            uDsoSDKFetchWaveform(0, 0, kPoints, scratch.data(), 100);
        }
        return !helper().running();
    }
    QStringList Logs() const { return QDir(dir.path()).entryList({"Log_*.bin"}, QDir::Files, QDir::Name); }

    QDateTime now{QDate(2026, 1, 2), QTime(3, 4, 5)};
    ScopeBench bench;
    std::shared_ptr<sim::SimScope> scope;
    QTemporaryDir dir;
};

TEST_F(SdkLogs, AFewHundredSegmentsSpanLogsOfExactlyEAndAllFetchBack)
{
    Start();
    // A log of the same name and number 1 already there: this capture starts at number 2.
    QFile old(dir.filePath("Log_20260102.030405_1.bin"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();

    ASSERT_TRUE(uDsoSDKSetRecordLengthEx(kPoints, 300));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    ASSERT_TRUE(Ended());
    const int64_t U = helper().acquisitionSize(), E = helper().acquisitionsPerLog();
    ASSERT_EQ(U, 8192);
    ASSERT_EQ(E, 7);
    const QStringList logs = helper().logs();
    ASSERT_EQ(logs.size(), (300 + 6) / 7);
    for (int i = 0; i < logs.size(); ++i)
        EXPECT_EQ(QFileInfo(logs[i]).fileName(), QStringLiteral("Log_20260102.030405_%1.bin").arg(i + 2));
    EXPECT_EQ(QFileInfo(logs.last()).size(), (300 % 7) * U);
    EXPECT_TRUE(QFileInfo::exists(old.fileName()));

    const jxtest::PythonRun run =
        jxtest::RunPythonScript("libs/scopehw/sdk/tests/seg_logs.py", QStringList{QString::number(U), QString::number(E)} + logs);
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out.trimmed(), "300");

    // Every segment, the last ones included, with the scope's codes on both channels.
    std::vector<uint16_t> codes(4 * kPoints);
    for (int a = 0; a < 300; ++a) {
        ASSERT_TRUE(uDsoSDKFetchWaveform(0, a, kPoints, codes.data(), -1)) << a << " " << uDsoSDKGetErrorCode();
        for (int j = 1; j < kPoints; ++j) {
            ASSERT_EQ(codes[size_t(j)], (codes[size_t(j - 1)] + 1) % 37) << a << " " << j;
            ASSERT_EQ(codes[size_t(kPoints + j)], 40 + codes[size_t(j)]) << a << " " << j;
        }
    }
    // Past the end of an ended capture, even without a time-out: false at once.
    EXPECT_FALSE(uDsoSDKFetchWaveform(0, 300, kPoints, codes.data(), -1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 0);

    // The next capture deletes this one's logs (and not the one it did not write).
    now = now.addSecs(1);
    ASSERT_TRUE(uDsoSDKSetRecordLengthEx(kPoints, 20));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    ASSERT_TRUE(Ended());
    for (const QString &name : logs)
        EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(old.fileName()));
    EXPECT_EQ(helper().logs().size(), 3);
    EXPECT_EQ(QFileInfo(helper().logs().first()).fileName(), QStringLiteral("Log_20260102.030406_1.bin"));
}

TEST_F(SdkLogs, ASegmentNotYetWrittenIsFalseAtOnceWithTimeOutZero)
{
    Start(true);   // the scope waits for triggers that never come
    ASSERT_TRUE(uDsoSDKSetRecordLengthEx(kPoints, 50));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    std::vector<uint16_t> codes(4 * kPoints);
    // The fetch returns while the capture still waits: it never waits for the segment.
    std::future<std::pair<bool, int>> fetched = std::async(std::launch::async, [&] {
        const bool got = uDsoSDKFetchWaveform(0, 3, kPoints, codes.data(), 0);
        return std::make_pair(got, int(uDsoSDKGetErrorCode()));
    });
    ASSERT_EQ(fetched.wait_for(jx::test::HangGuard()), std::future_status::ready)
        << "a fetch with time-out 0 waited for a segment that never comes";
    const std::pair<bool, int> result = fetched.get();
    EXPECT_FALSE(result.first);
    EXPECT_EQ(result.second, 0);
    // Stopped, the capture never writes it: a fetch that would wait without end returns.
    ASSERT_TRUE(uDsoSDKStop());
    EXPECT_FALSE(uDsoSDKFetchWaveform(0, 3, kPoints, codes.data(), -1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 0);
}

// A segmented capture whose triggers never come: the reader asks the scope for its status once
// a poll interval (on the test's own clock, which moves on by each interval at once), never as
// fast as the processor allows; and a stop reaches it in the middle of an interval.
TEST_F(SdkLogs, AWaitForTriggersReadsTheStatusOnceAPollIntervalAndAStopCutsItShort)
{
    std::atomic<int> intervals{0}, offLength{0}, missed{0}, wokenWaits{0};
    std::atomic<bool> untilWoken{false};   // an interval lasts until the condition is notified
    Sdk().configureHelper = [configure = Sdk().configureHelper, &intervals, &offLength, &missed, &wokenWaits,
                             &untilWoken](JxSegRollHelper &h) {
        configure(h);
        h.SetPollWait([&](std::condition_variable &changed, std::unique_lock<std::mutex> &lock, int ms) {
            if (ms != JxSegRollHelper::kStatusPollMs)
                ++offLength;
            ++intervals;
            if (untilWoken) {
                // Counted under the helper's lock, which the wait gives up only as it begins: a
                // stop that sees the count reaches the wait.
                ++wokenWaits;
                if (changed.wait_for(lock, jx::test::HangGuard()) == std::cv_status::timeout)
                    ++missed;
                return;
            }
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        });
    };
    Start(true);
    ASSERT_TRUE(uDsoSDKSetRecordLengthEx(kPoints, 50));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    const int before = scope->registerReads();
    QElapsedTimer t;
    t.start();
    while (scope->registerReads() - before < 40 && t.elapsed() < jx::test::HangBound())
        std::this_thread::yield();
    const int reads = scope->registerReads() - before;
    ASSERT_GE(reads, 40);
    // Every read but the last came before an interval of its own.
    ASSERT_GE(intervals.load(), reads - 1);
    EXPECT_EQ(offLength.load(), 0);

    untilWoken = true;
    while (wokenWaits.load() == 0 && t.elapsed() < jx::test::HangBound())
        std::this_thread::yield();
    const bool inTheWait = wokenWaits.load() > 0;
    ASSERT_TRUE(uDsoSDKStop());
    ASSERT_TRUE(inTheWait) << "the reader never began an interval that only a notification ends";
    EXPECT_FALSE(helper().running());
    EXPECT_EQ(missed.load(), 0);
}

TEST_F(SdkLogs, LogsThatCannotBeWrittenGive49AndOneThatCannotBeReadGives50)
{
    Start();
    // The work directory below a plain file: no log can be opened.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(uDsoSDKSetWorkDir(dir.filePath("plain/logs").toLocal8Bit().constData()));
    ASSERT_TRUE(uDsoSDKSetRecordLengthEx(kPoints, 30));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    std::vector<uint16_t> codes(4 * kPoints);
    EXPECT_FALSE(uDsoSDKFetchWaveform(0, 0, kPoints, codes.data(), -1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 49);

    ASSERT_TRUE(uDsoSDKSetWorkDir(dir.path().toLocal8Bit().constData()));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    ASSERT_TRUE(Ended());
    ASSERT_FALSE(helper().logs().isEmpty());
    ASSERT_TRUE(QFile::remove(helper().logs().first()));
    EXPECT_FALSE(uDsoSDKFetchWaveform(0, 0, kPoints, codes.data(), -1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 50);
}

TEST(SdkLogPlace, AnAcquisitionLivesInLogADivEAtAModE)
{
    struct Case
    {
        int64_t U, a, log, position;
    } const cases[] = {
        {1000000, 2000, 1, 927},   // E = 2^30 / U = 1073
        {1000000, 1072, 0, 1072},
        {1000000, 1073, 1, 0},
        {8192, 300, 0, 300},       // E = 131072
        {int64_t(1) << 30, 5, 5, 0},
    };
    for (const Case &c : cases) {
        int64_t log = -1, position = -1;
        JxSegRollHelper::Locate(c.a, (int64_t(1) << 30) / c.U, &log, &position);
        EXPECT_EQ(log, c.log) << c.U << " " << c.a;
        EXPECT_EQ(position, c.position) << c.U << " " << c.a;
    }
}

} // namespace
