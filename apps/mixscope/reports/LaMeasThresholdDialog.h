#pragma once
// The measurement threshold dialog as the measurement report uses it: kind 0 a high and a low
// level of source A, kind 1 one level, kind 2 a level for source A and one for source B. Levels
// come back in mode 1 as fractions of the amplitude and in mode 2 in volts; kind 1 returns
// level B and mode B as 0. The program installs the real dialog at start-up; until then a run
// counts as cancelled.

class LaMeasThresholdDialog
{
public:
    virtual ~LaMeasThresholdDialog() = default;
    // Runs the dialog modally with the given levels; true with the levels read back on OK.
    virtual bool Run(int kind, double &levelA, int &modeA, double &levelB, int &modeB) = 0;
};

// The dialog the reports use (not owned); null: none installed.
LaMeasThresholdDialog *MeasThresholdDialog();
void SetMeasThresholdDialog(LaMeasThresholdDialog *dialog);
