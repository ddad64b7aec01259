// The timers beside acquisition: the watchdog, which reconnects an instrument that stopped
// answering and re-arms a running acquisition, and the calibration self test, which steps the
// channels' offsets and ranges and checks each shown acquisition's mean against the tolerance;
// and the Calibration button's compensations and factory restore.
// Built on the session; the main window's timer slots of the same names hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <QTimer>

#include <cstdint>
#include <functional>

class QAction;

class AcquisitionWatch
{
public:
    // acqFinished: the window's state bit for a finished acquisition waiting to be taken;
    // framesShown: how many acquisitions the window has shown so far.
    AcquisitionWatch(ScopeSession &session, uint32_t acqFinished, std::function<uint64_t()> framesShown);

    void onWatchDogTimer();
    void on_bnSelfTest_clicked();
    void onTimer_SelfTest();
    void on_CabMenuTriggered(QAction *action);
    // The Calibration button's entries: the compensations and the factory restore.
    void buildCalibrationMenu();
    // The self test's step: 0 off, odd values set up a step, even ones check it.
    int selfTestCounter() const { return selfTestCount; }

private:
    ScopeSession &m_session;
    uint32_t m_acqFinished;
    std::function<uint64_t()> m_framesShown;
    QTimer selfTestTimer;
    int selfTestCount = 0;
    uint64_t selfTestAcquisition = 0;
    bool selfTestConnected = false;
};
