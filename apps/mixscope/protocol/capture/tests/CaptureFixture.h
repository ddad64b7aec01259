#pragma once
// The world of the capture tests: a clock whose time the test moves (sleeps give the processor
// away and return, time stands still), a recording protocol module, the stand-in run time bound
// by name, and a capture worker run in its own thread as the window runs it.

#include "apps/mixscope/protocol/capture/PACapture.h"
#include "apps/mixscope/protocol/capture/PACapturePages.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/services/binding/QNP_FW_TRIG_INFO.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/acqlinkx/AcqlinkxControl.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace pacapture_test {

// Time moves only when the test says so; a sleep yields briefly and returns.
class FrozenClock final : public ProgramClock
{
public:
    FrozenClock() { setProgramClock(this); }
    ~FrozenClock() override { setProgramClock(nullptr); }
    void sleepMs(qint64 ms) override
    {
        sleeps.fetch_add(1);
        if (ms > 0)
            QThread::usleep(200);
    }
    qint64 elapsedMs() override { return now.load(); }
    void singleShot(qint64, QObject *, std::function<void()>) override {}
    QDateTime currentDateTime() override { return QDateTime(QDate(2024, 1, 1), QTime(12, 0)).addMSecs(now.load()); }
    void advance(qint64 ms) { now.fetch_add(ms); }

    std::atomic<qint64> now{0};
    std::atomic<int> sleeps{0};
};

// What the module was handed, call by call.
struct DecodeCall
{
    int phase;
    std::vector<uint8_t> bytes;
};

struct ModuleRecord
{
    std::mutex mutex;
    std::vector<DecodeCall> calls;
    int fwConfigResult = 4;   // the length GetFwConfig answers (its block holds 1, 2, 3, 4)
    std::vector<DecodeCall> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    std::vector<uint8_t> bytes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<uint8_t> all;
        for (const DecodeCall &c : calls)
            all.insert(all.end(), c.bytes.begin(), c.bytes.end());
        return all;
    }
};
ModuleRecord &moduleRecord();

// Registers the test modules with the I2C row's decode and firmware block recorded.
void RegisterRecordingModule();
void UnregisterRecordingModule();

// A logger page and a monitor page that only keep what they are told.
class RecordingMonitor : public PAMonitorPage
{
public:
    void SetStatus(int index) override
    {
        statuses.push_back(index);
        statusCalls.fetch_add(1);
    }
    void SetProgress(int percent) override { progress = percent; }
    void SetWritePosition(int) override {}
    void SetTransferred(int64_t bytes) override { transferred = bytes; }
    void SetNoTrigger(bool f) override { noTrigger = f; }
    bool NoTrigger() const override { return noTrigger; }
    int MemoryMiB() const override { return memoryMiB; }
    int TriggerPosition() const override { return triggerPosition; }
    bool WaitsForTrigger() const override { return waitTrigger; }
    int64_t DeviceMemoryBytes() const override { return deviceBytes; }
    void SignalRun(bool run) override { runs.push_back(run); }

    // Written by the capture thread, read by the test after it has ended.
    std::vector<int> statuses;
    std::vector<bool> runs;
    std::atomic<int> progress{0};
    std::atomic<int> statusCalls{0};
    std::atomic<int64_t> transferred{0};
    std::atomic<bool> noTrigger{false};
    int memoryMiB = 1;
    int triggerPosition = 50;
    bool waitTrigger = false;
    int64_t deviceBytes = 1048576;
};

// The stand-in run time bound through the program's binding.
class StandInWorld : public ShellFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs process() in a capture thread; join() waits (really, bounded) for its end.
    void start(PACapture *capture);
    bool join(int timeoutMs = 60000);
    // Waits (really, bounded) until the stand-in has recorded a call that starts with prefix.
    bool waitForCall(const std::string &prefix, int timeoutMs = 30000);
    std::vector<std::string> callsAfter(const std::string &prefix);

    void queueBlock(int slot, const std::vector<uint8_t> &bytes);
    void queueTrigInfo(uint16_t write, uint16_t read, uint32_t flags);
    void setTrigInfo(uint16_t write, uint16_t read, uint32_t flags);
    static QNP_FW_TRIG_INFO trigInfo(uint16_t write, uint16_t read, uint32_t flags);

    FrozenClock clock;
    AcqlinkxStandIn standIn;
    PAProtocolSession session;
    QThread *thread = nullptr;
    PACapture *capture = nullptr;
    std::atomic<bool> ended{false};
};

} // namespace pacapture_test
