/*
 * Runs the link check on a thread of its own and hands copies of the latest words to other
 * threads. Devices are added before the start; run then calls beginCheck, waits for the settling
 * time, makes polling passes until a stop is asked for, and calls endCheck. One timed mutex covers
 * the lists and the hook calls, while a second one with a condition variable serves those who wait
 * for a pass count.
 */
#include "core/stacking/StackLinkThread.h"

#include "core/seams/ProgramClock.h"

#include <chrono>

namespace {

constexpr int kSleepStepMs = 100;

} // namespace

StackLinkThread::StackLinkThread(QObject *parent) : QThread(parent) {}

StackLinkThread::~StackLinkThread() = default;

// Has to be called while the subclass still exists: run goes on to call endCheck, which is pure
// virtual here.
void StackLinkThread::stopAndWait()
{
    requestStop();
    wait();
}

void StackLinkThread::addDevice(int deviceIndex)
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    m_deviceIndices.push_back(deviceIndex);
    // Pushed together with the index, so that one position fits both lists.
    m_status.push_back(StackLinkWords{});
}

int StackLinkThread::deviceCount() const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return int(m_deviceIndices.size());
}

std::vector<int> StackLinkThread::devices() const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return m_deviceIndices;
}

// A busy lock costs the caller about 300 ms at most, and out keeps its old content whenever the
// result is false.
bool StackLinkThread::readStatus(int position, StackLinkWords &out)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::unique_lock<std::timed_mutex> lock(m_mutex, std::chrono::milliseconds(100));
        if (!lock.owns_lock())
            continue;
        if (position < 0 || size_t(position) >= m_status.size())
            return false;
        out = m_status[size_t(position)];
        return true;
    }
    return false;
}

bool StackLinkThread::readStatusOfDevice(int deviceIndex, StackLinkWords &out)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::unique_lock<std::timed_mutex> lock(m_mutex, std::chrono::milliseconds(100));
        if (!lock.owns_lock())
            continue;
        // With a device index added twice, the first position answers.
        for (size_t i = 0; i < m_deviceIndices.size(); ++i)
            if (m_deviceIndices[i] == deviceIndex) {
                out = m_status[i];
                return true;
            }
        return false;
    }
    return false;
}

void StackLinkThread::requestStop()
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    m_stop = true;
}

bool StackLinkThread::waitForPasses(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_passMutex);
    // A finished thread ends the wait early, but the result is still true only if the count was
    // reached.
    return m_passDone.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return m_passes >= count || m_finished; }) && m_passes >= count;
}

// Sleeps in whole steps of 100 ms: 1600 takes 16 steps, and a stop is noticed after the current
// one.
void StackLinkThread::pause(int ms)
{
    for (int slept = 0; slept < ms && !stopping(); slept += kSleepStepMs)
        programClock().sleepMs(kSleepStepMs);
}

void StackLinkThread::run()
{
    {
        std::lock_guard<std::timed_mutex> lock(m_mutex);
        if (!stopping())
            beginCheck(m_deviceIndices);
    }
    pause(kSettleMs);

    while (!stopping()) {
        {
            std::lock_guard<std::timed_mutex> lock(m_mutex);
            // setPaused takes no lock, so a pause can take effect between two instruments; those
            // not read keep their former words.
            for (size_t i = 0; i < m_deviceIndices.size() && !stopping() && !m_paused; ++i) {
                StackLinkWords words;
                if (!readLink(i, m_deviceIndices[i], words))
                    words = StackLinkWords{};
                m_status[i] = words;
            }
        }
        {
            // A paused pass counts too. The lock keeps a waiter from missing the change between
            // its test and its sleep.
            std::lock_guard<std::mutex> lock(m_passMutex);
            ++m_passes;
        }
        m_passDone.notify_all();
        pause(m_paused ? kPausedMs : kPollMs);
    }

    {
        // The check is ended before m_finished is set, so whoever sees the thread finished knows
        // that endCheck has returned.
        std::lock_guard<std::timed_mutex> lock(m_mutex);
        endCheck(m_deviceIndices);
    }
    {
        std::lock_guard<std::mutex> lock(m_passMutex);
        m_finished = true;
    }
    m_passDone.notify_all();
}
