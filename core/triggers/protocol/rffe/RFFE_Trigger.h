#pragma once
// The MIPI RFFE trigger dialog (TrigType 35; trigger id 4115 in the oscilloscope program): the
// SCLK and SDATA channels, five error triggers and a clause program of up to eight RFFE packet
// conditions. It edits a working copy: OK stores it into the caller's record, Cancel leaves
// that record untouched. BuildFwBlock gives the 348-byte firmware block of the stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the channels and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/spmi/MIPITwoWireTrigger.h"

class RFFE_ClauseStruct;
class QCheckBox;
class QLabel;
class QSpinBox;

class RFFE_Trigger : public jx::triggers::mipi::MIPITriggerDialog<RFFE_Trigger, RFFE_ClauseStruct, 348>
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    RFFE_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~RFFE_Trigger() override;

    // The channel pickers are for SCLK and SDATA; ResetRecordChannels takes channels[0] and [1]
    // as SCLK and SDATA. A third channel lands on the error flags, as the record has it; callers
    // pass two.

    bool ExchangeSettings(bool toRecord) override;

    QSpinBox *spSCLK = nullptr;
    QSpinBox *spSDATA = nullptr;
    QLabel *lbTx = nullptr;
    QLabel *lbRx = nullptr;
    QCheckBox *ckStart = nullptr;
    QCheckBox *ckEnd = nullptr;
    QCheckBox *ckBPC = nullptr;
    QCheckBox *ckParityError = nullptr;
    QCheckBox *ckFrameError = nullptr;

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
};
