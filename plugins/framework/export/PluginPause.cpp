/*
 * Routes decoder pauses through the program clock and lets tests swap in a clock that adds up the
 * requested time instead of waiting.
 */
#include "plugins/framework/export/PluginPause.h"

#include "core/seams/ProgramClock.h"

#include <QDateTime>

#include <atomic>
#include <memory>

namespace {

// Time that moves only by what the sleeps ask for.
class RecordingClock final : public ProgramClock
{
public:
    void sleepMs(qint64 ms) override
    {
        if (ms > 0)
            m_slept.fetch_add(ms);
    }
    qint64 elapsedMs() override { return m_slept.load(); }
    void singleShot(qint64, QObject *, std::function<void()>) override {}
    QDateTime currentDateTime() override { return QDateTime::currentDateTime(); }
    qint64 Slept() const { return m_slept.load(); }

private:
    // Atomic, so one thread can read the sum while another is pausing.
    std::atomic<qint64> m_slept{0};
};

std::unique_ptr<RecordingClock> &recorder()
{
    static std::unique_ptr<RecordingClock> clock;
    return clock;
}

} // namespace

void PluginPauseMs(int64_t ms)
{
    if (ms > 0)
        programClock().sleepMs(qint64(ms));
}

int32_t JxPauseTestRecord(int32_t on)
{
    // The program clock lets go of the recorder before it is destroyed; the other order would
    // leave it a dangling pointer. Switching on twice restarts the sum at 0.
    setProgramClock(nullptr);
    recorder().reset();
    if (on) {
        recorder() = std::make_unique<RecordingClock>();
        setProgramClock(recorder().get());
    }
    return 1;
}

int64_t JxPauseTestPausedMs()
{
    return recorder() ? int64_t(recorder()->Slept()) : 0;
}
