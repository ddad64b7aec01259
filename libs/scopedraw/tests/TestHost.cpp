/*
 * Stands in for the renderer's host: free functions with the callback signatures forward to the
 * one live TestHost through g_testHost. Bind hands them over; from then on the renderer calls in
 * while the test sets state, reads the event log and waits. One mutex guards the log, the gate and
 * the pass state, and one condition variable tells waiters that an event was logged or the gate
 * opened. A host must exist before Bind and outlive the last callback, since callbacks other than
 * EnvValue dereference g_testHost directly.
 */
#include "libs/scopedraw/tests/TestHost.h"

TestHost *g_testHost = nullptr;

namespace {

int Status() { return g_testHost->OnStatus(); }
bool LockWave(bool lock) { return g_testHost->OnLockWave(lock); }
bool LockDecoders(bool lock)
{
    // CheckOverlap and Record each take the mutex, so neither may be called with it held. The
    // answer is true even when an overlap is counted: a clash shows in Overlaps() and does not end
    // the pass.
    g_testHost->CheckOverlap();
    g_testHost->Record(lock ? "lockDecoders(1)" : "lockDecoders(0)");
    return true;
}
bool LockMath(bool lock)
{
    g_testHost->CheckOverlap();
    g_testHost->Record(lock ? "lockMath(1)" : "lockMath(0)");
    return true;
}
bool LockFFT(bool lock)
{
    g_testHost->CheckOverlap();
    g_testHost->Record(lock ? "lockFFT(1)" : "lockFFT(0)");
    return true;
}
WAVE_DATA WaveData()
{
    g_testHost->Record("getWaveData");
    std::lock_guard<std::mutex> lock(g_testHost->mutex);
    return g_testHost->wave;
}
QList<REF_CH_INFO> RefChannels()
{
    g_testHost->Record("getRefChannels");
    return {};
}
QList<dso::LaDecodeHandler *> Decoders()
{
    g_testHost->Record("getDecoders");
    // The function runs without the mutex held, so a test may call Record or Count from inside it.
    return g_testHost->decoders ? g_testHost->decoders() : QList<dso::LaDecodeHandler *>();
}
QList<WAVE_CAL_DATA> MathResults()
{
    g_testHost->Record("getMathResults");
    std::lock_guard<std::mutex> lock(g_testHost->mutex);
    return g_testHost->math;
}
QList<WAVE_CAL_DATA> FftResults()
{
    g_testHost->Record("getFFTResults");
    std::lock_guard<std::mutex> lock(g_testHost->mutex);
    return g_testHost->fft;
}
PAINT_SETTING PaintSetting()
{
    std::lock_guard<std::mutex> lock(g_testHost->mutex);
    return g_testHost->paint;
}
EV_SETTINGS EvSettings()
{
    EV_SETTINGS ev;
    ev.iBusType = uint32_t(g_testHost->evBusType);
    return ev;
}
int PassDone()
{
    g_testHost->Record("drawPassDone");
    return 0;
}
// With scales on, keys 2 and 3 give true and other keys false; with it off the answer is an
// invalid QVariant, not false.
QVariant EnvValue(int key) { return g_testHost && g_testHost->scales ? QVariant(key == 2 || key == 3) : QVariant(); }

} // namespace

TestHost::TestHost() { g_testHost = this; }
TestHost::~TestHost() { g_testHost = nullptr; }

void TestHost::Bind(DsoDisplay &display)
{
    auto bind = reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks));
    bind(&display, Status, LockWave, LockDecoders, LockMath, LockFFT, WaveData, RefChannels, Decoders, MathResults,
         FftResults, PaintSetting, EvSettings, PassDone, EnvValue);
}

void TestHost::CloseGate()
{
    std::lock_guard<std::mutex> lock(mutex);
    gateClosed = true;
}

void TestHost::OpenGate()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        gateClosed = false;
    }
    // lockWave at the gate and a test in WaitFor share this condition variable, so waking a single
    // thread could pick the wrong one.
    changed.notify_all();
}

void TestHost::Record(const std::string &event)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
    }
    changed.notify_all();
}

std::vector<std::string> TestHost::Events()
{
    std::lock_guard<std::mutex> lock(mutex);
    return events;
}

void TestHost::ClearEvents()
{
    std::lock_guard<std::mutex> lock(mutex);
    events.clear();
}

int TestHost::Count(const std::string &event)
{
    std::lock_guard<std::mutex> lock(mutex);
    int n = 0;
    for (const std::string &e : events)
        n += e == event;
    return n;
}

size_t TestHost::StatusThreads()
{
    std::lock_guard<std::mutex> lock(mutex);
    return statusThreads.size();
}

bool TestHost::WaitFor(const std::function<bool()> &done, std::chrono::milliseconds bound)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
        // done() runs unlocked because it may call Count or Events, which lock this same
        // non-recursive mutex.
        lock.unlock();
        const bool ok = done();
        lock.lock();
        if (ok)
            return true;
        // Short turns: some conditions (the renderer's own flags) do not notify.
        if (changed.wait_until(lock, std::min(end, std::chrono::steady_clock::now() + std::chrono::milliseconds(5))) ==
                std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= end) {
            lock.unlock();
            return done();
        }
    }
}

int TestHost::OnStatus()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        statusThreads.insert(std::this_thread::get_id());
    }
    // Status polls are counted but not logged, so expected event sequences need not allow for
    // them.
    ++statusCalls;
    changed.notify_all();
    return status.load();
}

bool TestHost::OnLockWave(bool lock)
{
    // Logged before the gate, so a test can wait for lockWave(1) while the renderer is held there.
    Record(lock ? "lockWave(1)" : "lockWave(0)");
    std::unique_lock<std::mutex> guard(mutex);
    if (!lock) {
        inPass = false;
        return true;
    }
    changed.wait(guard, [this] { return !gateClosed; });
    // A refused lock opens no pass, so CheckOverlap then counts nothing.
    inPass = lockWaveAnswer.load();
    passThread = std::this_thread::get_id();
    return inPass;
}

void TestHost::CheckOverlap()
{
    std::lock_guard<std::mutex> guard(mutex);
    if (inPass && passThread != std::this_thread::get_id())
        ++overlaps;
}
