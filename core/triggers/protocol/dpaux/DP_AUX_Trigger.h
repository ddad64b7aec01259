#pragma once
// The DisplayPort AUX trigger dialog (TrigType 34; trigger id 4100 in the oscilloscope
// program): the AUX channel (or the instrument's dedicated AUX port, a choice the record
// carries), the data rate in kHz, five simple triggers and a clause program of up to eight AUX
// match conditions. It edits a working copy: OK stores it into the caller's record, Cancel
// leaves that record untouched. BuildFwBlock gives the 484-byte firmware block of the stored
// record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the AUX channel, BuildFwBlock leaves usedChannels alone, MakeDefaultRecord does nothing
// and GetMappingNames is empty.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <memory>

class DP_AUX_ClauseStruct;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class DP_AUX_Trigger : public jx::triggers::ConditionTriggerDialog<DP_AUX_Trigger, DP_AUX_ClauseStruct, 484>
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    DP_AUX_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                   ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~DP_AUX_Trigger() override;

    bool ExchangeSettings(bool toRecord) override;
    // portMapping: the record's port choice.
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool portMapping) override;
    bool IsPortMapping() override;
    QStringList GetMappingNames() override;
    int GetChMapBegin() override { return 15; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The reset record for the port choice, on the first of these channels (0 for null).
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels, bool portMapping);

    QSpinBox *ChannelPicker() const { return m_pPicker; }

    QGroupBox *groupBox_3 = nullptr;
    QRadioButton *raAuxPort = nullptr;
    QRadioButton *raLaPort = nullptr;
    QLabel *lbCH = nullptr;
    QSpinBox *spAuxCh = nullptr;
    QGroupBox *groupBox = nullptr;
    QLineEdit *leDatRate = nullptr;
    QLabel *label = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *cbTrigMaStart = nullptr;
    QCheckBox *cbTrigMaEnd = nullptr;
    QCheckBox *cbTrigSlStart = nullptr;
    QCheckBox *cbTrigSlEnd = nullptr;
    QCheckBox *cbChkTimeout = nullptr;

public slots:
    void on_raAuxPort_clicked();
    void on_raLaPort_clicked();

protected:
    void ApplyDefaults() override;
    bool AcceptSettings() override;

private:
    void BuildForm();
    // The simple-trigger boxes into the flag byte (its other bits kept).
    void TakeSimpleTriggers();

    QSpinBox *m_pPicker = nullptr;
    int m_iChannelCount;
};
