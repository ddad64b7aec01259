#pragma once
// The label list of one waveform view: adding, changing and deleting labels with their row
// widgets and decode handlers, their default names and channels, and the label-table interfaces
// the trigger dialogs read. The view owns it and keeps the label records.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformLabels : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    void MakeLabelNameUnique(int i, int depth);
    bool onAddLabel(LPCHINFO lpChInfo, bool fTemp = false);
    // Only the last label selected (none unless select), every widget's kind renewed.
    void SelectOnlyLastLabel(bool select);
    bool IsMappedChannel(int c) const;
    int NextDefaultChannel() const;
    // The channels a new decode label of `decoder` starts on, input by input: the focus label's
    // first channel and the ones after it, one for each of the decoder's inputs.
    QVector<int32_t> NewDecodeChannels(const QString &decoder, int inputs) const;
    bool AddDefaultLabelRecord(CHINFO &record, bool fFocus);
    bool onAddDefaultLabel(bool fFocus = true);
    bool onAddDefaultParallelBus(bool fFocus = true);
    bool onAddDefaultProtocol(QString strDecodeDisplayName);
    void ShowLabelSetting(LPCHINFO record, int count, LPCHINFO backup, bool apply);
    void StepAnalogScale(int i, int steps);
    bool onAddSpecifiedLabel(int iCh, QString strLabelName);
    bool onAddLabels(QList<int> iaLACh, QList<int> iaZUVCh);
    bool IsSameChInfo(const CHINFO &a, const CHINFO &b) const;
    bool IsLabelExpandable(int i) const;
    void onLabelUpdate(LPCHINFO lpChInfo);
    void onDelLabel(int iIndex, bool fTemp = false);
    void onDeleteBnClicked();
    bool ConfirmLabelDeletion(const QString &text);
    void onDelLabelOptionClicked(int iLabelDelOption);
    void onAddMenuSelected(QAction *pAction);
    void NotifyLabelChange();
    void onUpdateChGlitchFilter(quint8 *pi8FilterOnOff, int iSize, int iValue);
    void UpdateGlitchMarks();
    void SetDeviceChannels(int channels, int pods, bool mixed);
    void SetPortMapping(const QStringList &names, int first);
};
