#pragma once
// What the logic-analyser window shows for one progress report of the capture engine, the
// decoder or the glitch filter: the status text, the bar value, the cancel button and the busy
// state of the report controls. One table, so the window and its tests read the same rows.

#include <QString>

struct CapturePhaseView
{
    QString text;          // translated status text
    int barValue = 0;      // 0 to 10000
    bool showCancel = false;
    bool busy = true;      // the report controls are disabled while busy
    int effect = 0;        // one of the CapturePhaseEffect values
};

enum CapturePhaseEffect {
    kPhaseNoEffect = 0,
    kPhaseCaptureDone,     // 4 and 13: the engine's finished flag
    kPhaseAnalysisDone,    // 6: post event 1001
    kPhaseFilterStart,     // 17
    kPhaseFilterDone,      // 21, 22: refresh the reports
};

// "%1... n.ff%" with n and f taken from the rounded value of progress x 10000, so that 0.29 reads
// "29.00%" and not "28.99%".
QString CapturePercentText(const QString &phase, double progress);

// The row of phase flag (low 16 bits select the phase; bits 16-23 a trigger state, bit 24
// transitional storage, bit 25 force triggered). captureEmpty: phase 6 shows no text then.
CapturePhaseView CapturePhaseFor(double progress, int flag, bool captureEmpty);
