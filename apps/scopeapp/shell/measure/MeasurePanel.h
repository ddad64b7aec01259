// The measurement part of the main window: the buttons that open the analysis engine's FFT, math
// and measurement dialogs, and the session's math group, which hands the dialogs the current
// settings. The main window's slots of the same names hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

class MeasurePanel
{
public:
    explicit MeasurePanel(ScopeSession &session);

    // Each starts its worker (which keeps running when it already runs) and opens its dialog over
    // a copy of the current settings, unless it is open.
    void on_btnFFT_clicked();
    void on_btnMath_clicked();
    void on_btnMeasurement_clicked();
    void RefreshMathSettings(int iUpdateType);

private:
    ScopeSession &m_session;
};
