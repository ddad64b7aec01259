// Capture control of the window: start, stop and the end of a running capture worker.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/logicanalyser/toolbar/LaToolBar.h"

void PASubWindow::onCaptureStart() {}

void PASubWindow::onCaptureStopCheck() { onCaptureStopCheck(false); }

void PASubWindow::onCaptureStopCheck(bool fDevFull)
{
    (void)fDevFull;
    StopCaptureWorker();
}

void PASubWindow::DoDir_PauseCaptureRunning(bool *pfPaused, bool fPause)
{
    if (pfPaused)
        *pfPaused = fPause && m_fCaptureRunning.load();
}

void PASubWindow::CancelDecode() {}

void PASubWindow::StopCaptureWorker() {}
