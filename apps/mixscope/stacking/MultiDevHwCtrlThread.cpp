/*
 * Runs a stack check over several devices: beginCheck connects a slot for each and tells it its
 * place in the stack, readLink reads the status by that place, and endCheck idles and releases the
 * slots.
 */
#include "apps/mixscope/stacking/MultiDevHwCtrlThread.h"

#include "apps/mixscope/services/binding/AnalyserPort.h"

namespace {

constexpr int32_t kNoSlot = 32;

} // namespace

MultiDevHwCtrlThread::MultiDevHwCtrlThread(QObject *parent) : StackLinkThread(parent) {}

MultiDevHwCtrlThread::~MultiDevHwCtrlThread()
{
    // Stops the thread while this class's overrides and m_slots still exist; in the base
    // destructor they would be gone.
    stopAndWait();
}

void MultiDevHwCtrlThread::beginCheck(const std::vector<int> &devices)
{
    // Marked in full first, so places skipped or not reached when stopping are passed over later.
    m_slots.assign(devices.size(), kNoSlot);
    for (size_t i = 0; i < devices.size() && !stopping(); ++i) {
        int32_t slot = -1;
        if (!AnalyserPort::connectSlot(slot, devices[i], kDemoModel, AnalyserPort::modelFamily()) || slot < 0)
            continue;   // no free slot: left out of the polling
        m_slots[i] = slot;
        AnalyserPort::selectProtocol(slot, kStackIdentityMode);
        int32_t identity = int32_t(StackIdentity(int(i)));
        AnalyserPort::paSetInfo(slot, kSetStackIdentity, &identity);
    }
}

bool MultiDevHwCtrlThread::readLink(size_t position, int, StackLinkWords &out)
{
    if (position >= m_slots.size() || m_slots[position] == kNoSlot)
        return false;
    return AnalyserPort::paGetInfo(m_slots[position], kStackStatusInfo, out.words);
}

void MultiDevHwCtrlThread::endCheck(const std::vector<int> &)
{
    for (int32_t slot : m_slots) {
        if (slot == kNoSlot)
            continue;
        AnalyserPort::selectProtocol(slot, kIdleMode);
        AnalyserPort::releaseSlot(slot, false);
    }
}
