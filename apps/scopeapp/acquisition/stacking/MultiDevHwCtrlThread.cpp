/*
 * Carries the base thread's link check to the oscilloscopes: switch it on everywhere, read one
 * instrument's status block, switch it off everywhere. On and off share one fan-out, which returns
 * only when every write is done.
 */
#include "apps/scopeapp/acquisition/stacking/MultiDevHwCtrlThread.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrent>

MultiDevHwCtrlThread::MultiDevHwCtrlThread(AcqHardware *hw, QObject *parent) : StackLinkThread(parent), m_hw(hw) {}

MultiDevHwCtrlThread::~MultiDevHwCtrlThread()
{
    // The thread calls the overrides below, so it must end while this object is still whole.
    stopAndWait();
}

void MultiDevHwCtrlThread::tellAll(const std::vector<int> &devices, bool end)
{
    QList<QFuture<void>> tasks;
    for (int d : devices)
        tasks << QtConcurrent::run([this, d, end] {
            // Device 2 is sent 2 to start and -1 to end.
            int32_t value = end ? -1 : d;
            m_hw->SetDeviceData(d, kLinkCheck, &value);
        });
    for (QFuture<void> &t : tasks)
        t.waitForFinished();
}

void MultiDevHwCtrlThread::beginCheck(const std::vector<int> &devices)
{
    tellAll(devices, false);
}

bool MultiDevHwCtrlThread::readLink(size_t, int deviceIndex, StackLinkWords &out)
{
    out = StackLinkWords{};
    // The read's result is not examined: a failed read leaves zeros, "nothing received".
    m_hw->GetDeviceData(deviceIndex, kLinkStatus, out.words);
    return true;
}

void MultiDevHwCtrlThread::endCheck(const std::vector<int> &devices)
{
    tellAll(devices, true);
}
