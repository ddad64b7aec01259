#pragma once
// A decoder's quick environment as the logic-analyser window hands it to the capture engine
// (rate, thresholds, trigger type, channels) and to the waveform view (the decoder's labels).

#include <QList>
#include <QStringList>

#include <cstdint>

struct LaQuickEnvSetting {
    int64_t i64SampleRate = 0;       // S/s
    int64_t i64Threshold[16] = {};   // mV, one per port group
    int32_t iTrigType = 2;
    bool fReserved = false;
    bool fTransitional = false;      // the confirm dialog's transitional choice (0x200)
    int64_t i64DecoderValue = 0;     // the quick-set answer's analog value x 1000
    bool fAnalog = false;            // record the analog channels too (0x400)
    bool fOverwriteLabels = false;   // the decoder's labels replace the window's (0x100)
    QList<int> channels;             // 0 .. the decoder's channel count - 1
    QList<int> labelChannels;        // the analog channel of each label name
    QStringList labelNames;          // the decoder's label (rail) names
};
