/*
 * Declares a helper that does waveform-panel work for one PASubWindow. It keeps no state beyond
 * its reference to that window, and hands results back through pointer arguments and bool returns.
 */
#pragma once
// The window's waveform panel: the labels and port mapping of the waveform view, including the
#include "apps/mixscope/protocol/window/PASubWindow.h"

class PaWaveformPart
{
public:
    explicit PaWaveformPart(PASubWindow &window) : win(window) {}

    bool ReadWaveformLabels(int *primary, int *secondary);
    void ApplyPortMapping();
    bool PortMapping(bool fPortFlag, int *piCode, QStringList *pList) const;
    void ApplyWaveformLabels(bool fDoAnalysis);
    void On_ConvertLaSave(bool fStackDSO);
    void WriteIncludeWaveform(int mode);
    void on_IncludeWavefrom(int mode, bool fLabelChange, bool fRefeshDecode);
    void on_waveformShow(bool visible);
    void ApplyWaveformMode();
    void ShowDetailPane();
    bool ApplyStoredFilter();
    bool GetConversionInfo(uint32_t *pProtocolId, uint64_t *pu64Value, uint32_t *pu32Value, QList<int> *pChannels, bool *pfFlag, uint16_t *pu16Value);
    void SetConvertButton();

private:
    // A reference cannot be rebound, so the window must outlive this object.
    PASubWindow &win;
};
