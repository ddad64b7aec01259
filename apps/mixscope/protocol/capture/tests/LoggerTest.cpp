// Logger mode on the stand-in run time: the first device's stream goes into the logger part
// behind its reserved head area, a part that is due is finished (head written, renamed) and the
// next one opened, the last part is finished when the capture ends, and nothing is decoded.
#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"
#include "testing/TimeFactor.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pacapture_test {
namespace {

class TestLogger : public PALoggerPage
{
public:
    static constexpr int64_t kHead = 200;
    explicit TestLogger(QString folder) : m_folder(std::move(folder)) {}

    void SetFileSize(int64_t n) override { size.store(n); }
    bool SplitDue() const override { return size.load() > splitBytes; }
    int64_t HeaderAreaSize() const override { return kHead; }
    void FillHeaderArea(uint8_t *buffer) override
    {
        std::fill(buffer, buffer + kHead, uint8_t('H'));
        buffer[0] = uint8_t('0' + part);
    }
    void StampEnd() override { ++ends; }
    QString PartFileName(bool finished) override
    {
        m_path = m_folder + QStringLiteral("Log_test_%1").arg(part);
        return m_path + (finished ? QStringLiteral(".LOG") : QStringLiteral(".tmp"));
    }
    QString FinishPartName() override
    {
        StampEnd();
        ++part;
        return m_path + QStringLiteral(".LOG");
    }
    int64_t StopFileSize() const override { return -1; }
    bool StopFlag() const override { return false; }
    void ClearStopFileSize() override { ++cleared; }
    void SignalRun(bool run) override { runs.push_back(run); }

    int64_t splitBytes = 8192;
    std::atomic<int64_t> size{0};
    int part = 0, ends = 0, cleared = 0;
    std::vector<bool> runs;

private:
    QString m_folder, m_path;
};

std::vector<uint8_t> loggedBlock(uint8_t seed)
{
    std::vector<uint8_t> b(4096);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(seed * 31 + i);
    return b;
}

QByteArray part(uint8_t number, std::initializer_list<uint8_t> blocks)
{
    QByteArray want(TestLogger::kHead, 'H');
    want[0] = char('0' + number);
    for (uint8_t b : blocks) {
        const auto bytes = loggedBlock(b);
        want.append(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
    }
    return want;
}

class LoggerMode : public StandInWorld
{
};

TEST_F(LoggerMode, PartsAreSplitWhenDueAndFinishedWithTheirHeadArea)
{
    const QString folder = path("work") + QStringLiteral("/");
    TestLogger logger(folder);
    static const int slotList[2] = {0, -1};
    auto *c = new PACapture(slotList, 1, &session, nullptr, PACapture::kLogger, &logger, nullptr);
    c->SetLoggerBudget(409600);
    for (uint8_t k = 1; k <= 3; ++k)
        queueBlock(0, loggedBlock(k));
    start(c);
    ASSERT_TRUE(waitForCall("paInitReadQueue(0,4096,409600)"));
    const auto deadline = std::chrono::steady_clock::now() + jx::test::HangGuard();
    while (standIn.queuedCount("paReadQueueData", 0) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    c->Stop(false);
    queueTrigInfo(0, 0, 0);
    queueTrigInfo(0, 0, 0);
    queueBlock(0, loggedBlock(4));
    ASSERT_TRUE(join());

    QFile first(folder + QStringLiteral("Log_test_0.LOG")), second(folder + QStringLiteral("Log_test_1.LOG"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), part(0, {1, 2}));    // due once the second block took it past 8192
    EXPECT_EQ(second.readAll(), part(1, {3, 4}));
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    // The fourth block made the second part due as well; the third part got nothing and is gone.
    EXPECT_EQ(logger.part, 3);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Log_test_2.LOG")));
    EXPECT_EQ(logger.runs, std::vector<bool>{true});
    EXPECT_EQ(logger.cleared, 1);
    // Decoding is held while logging: the module saw no data.
    for (const DecodeCall &call : moduleRecord().take())
        EXPECT_TRUE(call.bytes.empty());
}

} // namespace
} // namespace pacapture_test
