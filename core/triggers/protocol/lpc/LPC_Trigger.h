#pragma once
// The LPC trigger dialog (TrigType 23; trigger id 4108 in the oscilloscope program): the
// channels of the seven LPC signals, the LCLK edge, the AUX signal, seven error triggers and a
// clause program of up to eight LPC cycle conditions. It edits a working copy: OK stores it into
// the caller's record, Cancel leaves that record untouched. BuildFwBlock gives the 324-byte
// firmware block of the stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the seven channels and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/dali/ConditionFamily.h"

class LPC_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;

class LPC_Trigger : public jx::triggers::ConditionTriggerDialog<LPC_Trigger, LPC_ClauseStruct, 324>
{
    Q_OBJECT

public:
    static constexpr int kSignals = 7;

    // reserved is not used.
    LPC_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *, bool) override {}
    // A one-state program, the channels given (0 for the rest), marked as holding LPC settings.
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;
    int GetChMapBegin() override { return 0; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}

    QSpinBox *ChannelBox(int signal) const { return signal >= 0 && signal < kSignals ? m_pChannels[signal] : nullptr; }

    QGroupBox *gbChannel = nullptr;
    QCheckBox *ckAUX = nullptr;
    QComboBox *cbClockEdge = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStartError = nullptr;
    QCheckBox *ckCTDirError = nullptr;
    QCheckBox *ckAddrError = nullptr;
    QCheckBox *ckChannelError = nullptr;
    QCheckBox *ckSizeError = nullptr;
    QCheckBox *ckMSizeError = nullptr;
    QCheckBox *ckSyncError = nullptr;

public slots:
    void on_ckAUX_clicked(bool checked);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    void SetAux(bool aux);

    QGridLayout *m_pChannelGrid = nullptr;
    QSpinBox *m_pChannels[kSignals] = {};
    int m_iChannelCount;
};
