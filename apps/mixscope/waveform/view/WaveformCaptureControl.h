#pragma once
// The capture cycle of one waveform view: the storage its lists use, a capture's start and stop,
// clearing, the data updates and the capture's times, and the reload that turns a landed capture
// or a load into what the view shows. The view owns it and keeps the capture.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformCaptureControl : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    void SelectSampleStorage(bool mapped);
    void onDataUpdate();
    void onStartCapture();
    void onStopCapture();
    void onStopCaptureEx(bool fRunDecode);
    void StopAllDecodes();
    void RunDecodeAll();
    void RunDecode(int label);
    void onbnProtocolSettingClicked();
    void SetDecodeHandler(int i, LaDecodeHandler *handler);
    void onClearWaveform();
    void onClearWaveformEx();
    void WaitDataIdle();
    void ClearBusy();
    void onUpdateCaptureTime(qulonglong i64CaptureTime);
    void SetCaptureTimeRange(const int64_t *pStopClock, const int64_t *pTrigClock);
    void onUpdateChActivity(qulonglong i64ChActZero_L, qulonglong i64ChActZero_H, qulonglong i64ChActOne_L,
                            qulonglong i64ChActOne_H);
    void onUpdatePodConnectMask(qulonglong i64ChMaskL, qulonglong i64ChMaskH);
    void on_setFwDataWidth(qulonglong i64FwDataL, qulonglong i64FwDataH);
    void onWaveErrorOccur(qlonglong i64Timestamp, int iCount);
    void UpdateMaxTimeDivIndex();
    int ComputeMaxTimeDivIndex() const;
    void ReloadDisplay(bool deferDecode);
};
