/*
 * Two atomic flags keep writers and drawing passes apart: a writer polls until the pass in flight
 * ends, while a pass that meets a writer gives up at once.
 */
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
    // Raised before the busy flag is read; in the other order both sides could find the other's
    // flag down and enter together.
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

CaptureWriteHold::CaptureWriteHold(CaptureBusyGate &gate, bool onGuiThread) : m_gate(gate)
{
    if (onGuiThread)
        return;
    m_fRaised = !gate.IsBusy();
    gate.WaitDataIdle();
}

CaptureWriteHold::~CaptureWriteHold()
{
    if (m_fRaised)
        m_gate.ClearBusy();
}
