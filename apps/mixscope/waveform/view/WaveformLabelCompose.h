#pragma once
// The label composition of one waveform view: merging the selected channel and bus labels
// into one, and a bus label back into one label per member. The view owns it and keeps the
// labels.

#include "apps/mixscope/waveform/view/WaveformPart.h"

struct LP4W_DSO_CH_CFG;

class WaveformLabelCompose : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    void MergeSelectedLabels(int a);
    void DecomposeBusLabel(int a);
    bool onAddDefaultZUVLabel(bool fFocus);
    void onZuvChMaskUpdate(int iLAMask, int iMsMask, int iDevCnt, bool fDelUnused, QStringList iaAnalogChName);
    void onDsoStackInfoUpdate(QString, int iDsoChNum);
    void on_ResetDsoPhase();
    void onZd5tDsoChCfgUpdate(const LP4W_DSO_CH_CFG *pZd5tDsoChCfg);
    void onUpdateMappingPort(bool fMapping, QStringList strName, int iChMapBegin);
    void onUpdatePodBMapping(bool fPodBMapping, bool fLoadFile);
};
