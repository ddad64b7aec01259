// The window's status bar (packet counter, device state, elapsed time, buffering, device memory,
// search message and hidden-items progress) and, while a capture runs, the checks that stop or
// pause it: device memory full or over its limit, the record limit, low PC memory and low disk
// space. All of it runs in the GUI thread, on the one-second status timer and whenever the
// capture control or the wait dialog asks for a refresh.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaStatusPart.h"

void PASubWindow::SetTrigInfoReader(TrigInfoReader reader) { PaStatusPart::SetTrigInfoReader(reader); }

QProgressBar * PASubWindow::StatusBar(int i) const { return m_pPaStatusPart->StatusBar(i); }

QLabel * PASubWindow::StatusLabel(int i) const { return m_pPaStatusPart->StatusLabel(i); }

void PASubWindow::UpdateStatusBar() { m_pPaStatusPart->UpdateStatusBar(); }

int PASubWindow::PacketCount() { return m_pPaStatusPart->PacketCount(); }

void PASubWindow::ShowElapsedTime() { m_pPaStatusPart->ShowElapsedTime(); }

void PASubWindow::ShowBuffering() { m_pPaStatusPart->ShowBuffering(); }

void PASubWindow::ShowDeviceMemory() { m_pPaStatusPart->ShowDeviceMemory(); }

void PASubWindow::CheckStopConditions() { m_pPaStatusPart->CheckStopConditions(); }

void PASubWindow::ShowSearchMessage() { m_pPaStatusPart->ShowSearchMessage(); }

void PASubWindow::ShowFilterState() { m_pPaStatusPart->ShowFilterState(); }

void PASubWindow::ResetStatusChecks() { m_pPaStatusPart->ResetStatusChecks(); }
