#pragma once
// A quick environment as the window hands it to the capture controller in one step: sample
// rates, thresholds, trigger type, storage and the channels to record.

#include <QList>
#include <QStringList>

#include <cstdint>

struct QuickEnvSetting
{
    int64_t i64SampleRate = 0;       // Hz; 0: the controller chooses
    int64_t i64Threshold[16] = {};   // mV; only the low 32 bits of the first are used, for all
    int32_t iTrigType = 2;
    bool fReserved = false;
    bool fTransitional = false;
    int64_t i64DsoSampleRate = 0;    // Hz; 0: the nearest supported rate
    bool fAnalogCapture = false;
    bool fClearMasks = false;
    QList<int> logicChannels;
    QList<int> analogChannels;
    QStringList signalNames;         // not read by the controller
};
