#pragma once
// The DALI trigger dialog (TrigType 31; trigger id 4099 in the oscilloscope program): the
// channel of the DALI line, the data rate, start and end of frame (and five options the form
// keeps hidden but carries between record and dialog), and a clause program of up to eight
// DALI match conditions. It edits a working copy: OK stores it into the caller's record,
// Cancel leaves that record untouched. BuildFwBlock gives the 200-byte firmware block of the
// stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the DALI channel, BuildFwBlock leaves usedChannels alone, MakeDefaultRecord does
// nothing and GetChMapBegin is -1.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <memory>

class DALI_ClauseStruct;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class DALI_Trigger : public jx::triggers::ConditionTriggerDialog<DALI_Trigger, DALI_ClauseStruct, 200>
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    DALI_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~DALI_Trigger() override;

    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool unused) override;
    int GetChMapBegin() override;
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The default record on the first of these channels; channel 0 for null.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels);

    QGroupBox *groupBox_3 = nullptr;
    QLabel *lbCH = nullptr;
    QSpinBox *spCCCH = nullptr;
    QGroupBox *groupBox = nullptr;
    QLineEdit *leDatRate = nullptr;
    QLabel *label = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *cbTrigStart = nullptr;
    QCheckBox *cbTrigEnd = nullptr;
    QCheckBox *cbTrigData = nullptr;
    QCheckBox *cbDaliLow = nullptr;
    QCheckBox *cbChkFrame = nullptr;
    QCheckBox *cbChkIdleF = nullptr;
    QCheckBox *cbChkIdleB = nullptr;

protected:
    void ApplyDefaults() override;
    bool AcceptSettings() override;

private:
    void BuildForm();
    // The option boxes in the order of the options word's bits 0-6.
    QList<QCheckBox *> OptionBoxes() const;

    int m_iChannelCount;
};
