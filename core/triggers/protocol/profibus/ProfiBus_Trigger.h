#pragma once
// The PROFIBUS trigger dialog (TrigType 13; trigger id 4114 in the oscilloscope program): the
// data channel, the start-bit level, the bit rate, the simple frame and error triggers with the
// parity setting, and a clause program of up to eight frame conditions. It edits a working copy:
// OK stores it into the caller's record, Cancel leaves that record untouched. BuildFwBlock gives
// the 399-byte firmware block of the stored record.

#include "core/triggers/protocol/profibus/ProfiBus_ClauseStruct.h"

#include <QSpinBox>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;

class ProfiBus_Trigger : public jx::triggers::timedentry::EntryTriggerDialog<ProfiBus_ClauseStruct>
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 399;
    static constexpr int kChMapBegin = 14;

    // reserved is not used; portEnable false (every caller) leaves the LA port only.
    ProfiBus_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, bool portEnable,
                     QWidget *parent = nullptr, ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ProfiBus_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                     ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~ProfiBus_Trigger() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    int GetFwBlockSize() override { return kFwBlockSize; }
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool portFlag) override;
    void UpdateTiming() override {}
    bool IsPortMapping() override;
    QStringList GetMappingNames() override { return {QStringLiteral("TX")}; }
    int GetChMapBegin() override { return kChMapBegin; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The protocol analyser's default: the data channel channels[0], the bit rate, and the
    // PROFIBUS module's port and start-bit fields (read as 0 from a missing or short block).
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels, int32_t bitRate,
                                  const uint8_t *params, int32_t paramLength);

    QSpinBox *ChannelBox() const { return m_pChannel; }

    QGroupBox *groupBox_3 = nullptr;
    QRadioButton *raUART_Port = nullptr;
    QRadioButton *raLaPort = nullptr;
    QLabel *lbCH = nullptr;
    QSpinBox *spCH = nullptr;
    QComboBox *cbInput = nullptr;
    QComboBox *cbDataRate = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStartFrame = nullptr;
    QCheckBox *ckEndFrame = nullptr;
    QCheckBox *ckChkSumErr = nullptr;
    QCheckBox *ckSDErr = nullptr;
    QCheckBox *ckEDErr = nullptr;
    QCheckBox *ckLEErr = nullptr;
    QCheckBox *ckDASAErr = nullptr;
    QCheckBox *ckParityErr = nullptr;
    QGroupBox *gbParity = nullptr;
    QComboBox *cbParitySel = nullptr;

public slots:
    void on_ckParityErr_clicked();
    void on_raUART_Port_clicked();
    void on_raLaPort_clicked();

protected:
    void ApplyDefaults() override;
    QList<QSpinBox *> SignalBoxes() const override { return {m_pChannel}; }
    void StoreOptions(ProfiBus_ClauseStruct &family) override;
    void ShowOptions(ProfiBus_ClauseStruct &family) override;

private:
    void BuildForm();
    void UpdateEnables();
    uint32_t BitRateFromText() const;

    QHBoxLayout *m_pChannelRow = nullptr;
    QSpinBox *m_pChannel = nullptr;
    int m_iChannelCount;
    bool m_fPortEnable;
};
