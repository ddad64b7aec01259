#pragma once
// The MIPI RFFE trigger dialog (TrigType 35; trigger id 4115 in the oscilloscope program): the
// SCLK and SDATA channels, five error triggers and a clause program of up to eight RFFE packet
// conditions. It edits a working copy: OK stores it into the caller's record, Cancel leaves
// that record untouched. BuildFwBlock gives the 348-byte firmware block of the stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the channels and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

class RFFE_ClauseStruct;
class QCheckBox;
class QLabel;
class QSpinBox;

class RFFE_Trigger : public jx::triggers::kit::ProtocolTriggerDialog
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 348;

    // reserved is not used by this dialog.
    RFFE_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~RFFE_Trigger() override;

    // The program's channel spin box for SCLK and SDATA; empty: a plain spin box.
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    int GetFwBlockSize() override { return kFwBlockSize; }
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *, bool) override {}
    // A one-state trigger on condition 0 with channels[0] and [1] as SCLK and SDATA. A third
    // channel lands on the error flags, as the record has it; callers pass two.
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;
    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return 0; }
    // A default record keeps only what the capture engine writes into it.
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}

    RFFE_ClauseStruct *ClauseStruct() const;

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

    int m_iChannelCount;
};
