#pragma once
// The settings one waveform view takes from a foreign loader's file. The view owns it and keeps
// the state.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformForeignSettings : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    bool onLoadForeignLAW(const WaveFileLoader *pWaveFileLoader);
};
