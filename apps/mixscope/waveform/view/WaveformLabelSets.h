#pragma once
// The label sets of one waveform view: saving, recalling, overwriting and clearing the label
// table as a named set, with its dialog and menu. The view owns it and keeps the labels.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformLabelSets : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    void onUpdateLabelSaveRecallList();
    int LabelSaveRecallDialog(int iLabelDialogType);
    // Saves the label table and its decode settings as a set (the name is checked by the caller).
    void SaveLabelSetNow(const QString &name);
    void onLabelBtnSaveClicked();
    void onLabelBtnOverwriteClicked();
    void onLabelBtnClearAllClicked();
    void onCloseLabelSaveRecallDialog();
    void DeleteAllLabels();
    void RecallLabelSet(const QString &name);
};
