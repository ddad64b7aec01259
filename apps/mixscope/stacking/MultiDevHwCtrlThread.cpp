#include "apps/mixscope/stacking/MultiDevHwCtrlThread.h"

#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"

namespace RL = RuntimeLibraryLoader;

namespace {

constexpr int32_t kNoSlot = 32;

} // namespace

MultiDevHwCtrlThread::MultiDevHwCtrlThread(QObject *parent) : StackLinkThread(parent) {}

MultiDevHwCtrlThread::~MultiDevHwCtrlThread()
{
    stopAndWait();
}

void MultiDevHwCtrlThread::beginCheck(const std::vector<int> &devices)
{
    m_slots.assign(devices.size(), kNoSlot);
    for (size_t i = 0; i < devices.size() && !stopping(); ++i) {
        int32_t slot = -1;
        if (!RL::connectSlot(slot, devices[i], kDemoModel, RL::CurrentModelFamily) || slot < 0)
            continue;   // no free slot: left out of the polling
        m_slots[i] = slot;
        RL::selectProtocol(slot, kStackIdentityMode);
        int32_t identity = int32_t(StackIdentity(int(i)));
        RL::paSetInfo(slot, kSetStackIdentity, &identity);
    }
}

bool MultiDevHwCtrlThread::readLink(size_t position, int, StackLinkWords &out)
{
    if (position >= m_slots.size() || m_slots[position] == kNoSlot)
        return false;
    return RL::paGetInfo(m_slots[position], kStackStatusInfo, out.words);
}

void MultiDevHwCtrlThread::endCheck(const std::vector<int> &)
{
    for (int32_t slot : m_slots) {
        if (slot == kNoSlot)
            continue;
        RL::selectProtocol(slot, kIdleMode);
        RL::releaseSlot(slot, false);
    }
}
