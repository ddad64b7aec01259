// Capture control of the window: start, the running state the worker reports, stop, the
// repetition boundary and the end of a running capture worker.
//
// The worker's SetRunning and ClearRunning come from the capture thread. There only the shared
// words change (the running flag, the worker pointer under its lock); whatever touches the
// window's widgets, models, searches or the main window is queued to the GUI thread, and the
// worker never waits for it.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaCapturePart.h"

uint8_t * PASubWindow::ModeSettings() const { return m_pPaCapturePart->ModeSettings(); }

bool PASubWindow::RepeatSetting(int *limit) const { return m_pPaCapturePart->RepeatSetting(limit); }

int PASubWindow::RecordLimit() const { return m_pPaCapturePart->RecordLimit(); }

bool PASubWindow::DoubleRateFlag() { return m_pPaCapturePart->DoubleRateFlag(); }

void PASubWindow::AddMarkerRow(const QString &text) { m_pPaCapturePart->AddMarkerRow(text); }

void PASubWindow::CheckProbe() { m_pPaCapturePart->CheckProbe(); }

// ---- Start ----------------------------------------------------------------------------------

void PASubWindow::SelectCaptureProtocol(int devices) { m_pPaCapturePart->SelectCaptureProtocol(devices); }

bool PASubWindow::RateOptionSupported(uint32_t protocolId, uint64_t sampleRate, uint8_t limit) { return m_pPaCapturePart->RateOptionSupported(protocolId, sampleRate, limit); }

void PASubWindow::onCaptureStart() { m_pPaCapturePart->onCaptureStart(); }

int PASubWindow::DevicePositionSpan(qint64 memoryMiB) { return PaCapturePart::DevicePositionSpan(memoryMiB); }

void PASubWindow::StartCapture() { m_pPaCapturePart->StartCapture(); }

// ---- Running state --------------------------------------------------------------------------

void PASubWindow::SetCaptureRunning() { m_pPaCapturePart->SetCaptureRunning(); }

void PASubWindow::ClearCaptureRunning() { m_pPaCapturePart->ClearCaptureRunning(); }

void PASubWindow::onSetCaptureForceStop(QNP_FW_TRIG_INFO info) { m_pPaCapturePart->onSetCaptureForceStop(info); }

void PASubWindow::onSetTotalTimeStamp(qulonglong ui64ms) { m_pPaCapturePart->onSetTotalTimeStamp(ui64ms); }

// ---- Stop -----------------------------------------------------------------------------------

void PASubWindow::onCaptureStopCheck() { m_pPaCapturePart->onCaptureStopCheck(); }

void PASubWindow::onCaptureStopCheck(bool fDevFull) { m_pPaCapturePart->onCaptureStopCheck(fDevFull); }

void PASubWindow::FinishCaptureStop(bool fDevFull) { m_pPaCapturePart->FinishCaptureStop(fDevFull); }

void PASubWindow::EndCaptureUi(bool stopped) { m_pPaCapturePart->EndCaptureUi(stopped); }

bool PASubWindow::HasCaptureWorker() const { return m_pPaCapturePart->HasCaptureWorker(); }

void PASubWindow::WaitForCaptureEnd() { m_pPaCapturePart->WaitForCaptureEnd(); }

void PASubWindow::StopCaptureWorker() { m_pPaCapturePart->StopCaptureWorker(); }

bool PASubWindow::StopDecodeIdle() const { return m_pPaCapturePart->StopDecodeIdle(); }

bool PASubWindow::StopMonitorTransferring() const { return m_pPaCapturePart->StopMonitorTransferring(); }

int PASubWindow::StopMonitorProgress() const { return m_pPaCapturePart->StopMonitorProgress(); }

QString PASubWindow::StopPhaseText() const { return m_pPaCapturePart->StopPhaseText(); }

int PASubWindow::StopBufferFillPercent() const { return m_pPaCapturePart->StopBufferFillPercent(); }

int PASubWindow::StopSummaryProgress() const { return m_pPaCapturePart->StopSummaryProgress(); }

bool PASubWindow::StopWaveformDecodeFollows() const { return m_pPaCapturePart->StopWaveformDecodeFollows(); }

QObject * PASubWindow::StopWaveformArea() const { return m_pPaCapturePart->StopWaveformArea(); }

void PASubWindow::CancelDecode() { m_pPaCapturePart->CancelDecode(); }

// ---- Repetition -----------------------------------------------------------------------------

void PASubWindow::onCapturePause() { m_pPaCapturePart->onCapturePause(); }

bool PASubWindow::PauseCaptureRunning() { return m_pPaCapturePart->PauseCaptureRunning(); }
