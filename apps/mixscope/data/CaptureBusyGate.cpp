#include "apps/mixscope/data/CaptureBusyGate.h"

#include <QThread>

CaptureBusyGate::CaptureBusyGate() : m_poll([] { QThread::msleep(100); }) {}

void CaptureBusyGate::WaitDataIdle()
{
    m_fDataBusy.store(true);
    // Drawing passes always end, so the wait ends.
    while (m_fDrawing.load())
        m_poll();
}

void CaptureBusyGate::ClearBusy()
{
    m_fDataBusy.store(false);
}

bool CaptureBusyGate::BeginDraw()
{
    m_fDrawing.store(true);
    if (m_fDataBusy.load()) {
        m_fDrawing.store(false);
        return false;
    }
    return true;
}

void CaptureBusyGate::EndDraw()
{
    m_fDrawing.store(false);
}
