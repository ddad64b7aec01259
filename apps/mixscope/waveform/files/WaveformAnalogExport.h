#pragma once
// The analog exports of one waveform view: the mixed-signal samples a save stores and the
// instrument's own analog channels written as the record chooses. The view owns it and keeps the
// capture.

#include "apps/mixscope/waveform/view/WaveformPart.h"

namespace jx::files {
struct SaveAnalogSetting;
}

class WaveformAnalogExport : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    void GetAnalogChannelLists(QList<int> *pOwn, QList<int> *pStacked) const;
    bool onSaveAnalog(const jx::files::SaveAnalogSetting &cSetting, std::atomic<int> *pFileLoadProgress,
                      const bool *pfForceStop);
};
