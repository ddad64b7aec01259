#pragma once
// The window's status bar: its fields, the elapsed time, buffering and device memory, the stop
#include "apps/mixscope/protocol/window/PASubWindow.h"

class PaStatusPart
{
public:
    explicit PaStatusPart(PASubWindow &window) : win(window) {}

    static void SetTrigInfoReader(PASubWindow::TrigInfoReader reader);
    QProgressBar * StatusBar(int i) const;
    QLabel * StatusLabel(int i) const;
    void UpdateStatusBar();
    int PacketCount();
    void ShowElapsedTime();
    void ShowBuffering();
    void ShowDeviceMemory();
    void CheckStopConditions();
    void ShowSearchMessage();
    void ShowFilterState();
    void ResetStatusChecks();

private:
    PASubWindow &win;
};
