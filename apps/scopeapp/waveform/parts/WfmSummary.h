// The sections a waveform report gives of the window's settings and results: horizontal, acquire,
// trigger, channels, math, FFT, measurements and decode.
#pragma once

#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/parts/WfmPart.h"

class WfmSummary : public WfmPart
{
public:
    explicit WfmSummary(WfmSubWnd &window);

    bool summarizeHorizontal(ReportInfo &info) const;
    bool summarizeAcquire(ReportInfo &info) const;
    bool summarizeTrigger(ReportInfo &info) const;
    bool summarizeChannels(ReportInfo &info) const;
    bool summarizeMath(ReportInfo &info) const;
    bool summarizeFFT(ReportInfo &info) const;
    bool summarizeMeasurements(ReportInfo &info) const;
    bool summarizeDecode(ReportInfo &info) const;
};
