#include "apps/mixscope/stacking/MultiDevHwCtrlThread.h"

#include "apps/mixscope/shell/binding/RuntimeLibraryLoader.h"
#include "core/seams/ProgramClock.h"

#include <chrono>
#include <cstring>

namespace RL = RuntimeLibraryLoader;

namespace {

constexpr int32_t kNoSlot = 32;
constexpr int kSettleMs = 100;
constexpr int kPollMs = 1600;
constexpr int kPausedMs = 3200;
constexpr int kSleepStepMs = 100;

} // namespace

MultiDevHwCtrlThread::MultiDevHwCtrlThread(QObject *parent) : QThread(parent) {}

MultiDevHwCtrlThread::~MultiDevHwCtrlThread()
{
    requestStop();
    wait();
}

void MultiDevHwCtrlThread::addDevice(int deviceIndex)
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    m_deviceIndices.push_back(deviceIndex);
    m_status.push_back(StackCableStatus{});
}

int MultiDevHwCtrlThread::deviceCount() const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return int(m_deviceIndices.size());
}

bool MultiDevHwCtrlThread::readStatus(int position, StackCableStatus &out)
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

void MultiDevHwCtrlThread::requestStop()
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    m_stop = true;
}

bool MultiDevHwCtrlThread::waitForPasses(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_passMutex);
    return m_passDone.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return m_passes >= count || m_finished; }) && m_passes >= count;
}

void MultiDevHwCtrlThread::pause(int ms)
{
    for (int slept = 0; slept < ms && !stopping(); slept += kSleepStepMs)
        programClock().sleepMs(kSleepStepMs);
}

void MultiDevHwCtrlThread::run()
{
    {
        std::lock_guard<std::timed_mutex> lock(m_mutex);
        m_slots.assign(m_deviceIndices.size(), kNoSlot);
        for (size_t i = 0; i < m_deviceIndices.size() && !stopping(); ++i) {
            int32_t slot = -1;
            if (!RL::connectSlot(slot, m_deviceIndices[i], kDemoModel, RL::CurrentModelFamily) || slot < 0)
                continue;   // no free slot: left out of the polling
            m_slots[i] = slot;
            RL::selectProtocol(slot, kStackIdentityMode);
            int32_t identity = int32_t(StackIdentity(int(i)));
            RL::paSetInfo(slot, kSetStackIdentity, &identity);
        }
    }
    pause(kSettleMs);

    while (!stopping()) {
        {
            std::lock_guard<std::timed_mutex> lock(m_mutex);
            for (size_t i = 0; i < m_slots.size() && !stopping() && !m_paused; ++i) {
                if (m_slots[i] == kNoSlot)
                    continue;
                StackCableStatus status;
                std::memset(&status, 0, sizeof status);
                if (!RL::paGetInfo(m_slots[i], kStackStatusInfo, status.words))
                    std::memset(&status, 0, sizeof status);
                m_status[i] = status;
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_passMutex);
            ++m_passes;
        }
        m_passDone.notify_all();
        pause(m_paused ? kPausedMs : kPollMs);
    }

    {
        std::lock_guard<std::timed_mutex> lock(m_mutex);
        for (int32_t slot : m_slots) {
            if (slot == kNoSlot)
                continue;
            RL::selectProtocol(slot, kIdleMode);
            RL::releaseSlot(slot, false);
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_passMutex);
        m_finished = true;
    }
    m_passDone.notify_all();
}
