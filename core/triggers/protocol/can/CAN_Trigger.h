#pragma once
// The CAN / CAN FD trigger dialog (TrigType 8; trigger id 4098 in the oscilloscope program):
// the watched line (CAN_L or CAN_H) and its channel, the bit rate, the CAN FD options (CRC
// kind, data-phase bit rate, sample point), the simple and error triggers, and a clause program
// of up to eight CAN match conditions. It edits a working copy: OK stores it into the caller's
// record, Cancel leaves that record untouched. BuildFwBlock gives the 364-byte firmware block of
// the stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the channel, BuildFwBlock leaves usedChannels alone and MakeDefaultRecord does nothing.

#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

#include <QSpinBox>

#include <functional>

class CAN_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;

class CAN_Trigger : public jx::triggers::kit::ProtocolTriggerDialog
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 364;
    static constexpr int kChMapBegin = 15;
    static constexpr int kModuleParamLength = 440;   // the CAN module's parameter block
    using ChannelPickerFactory = jx::triggers::ChannelPickerFactory;

    // reserved is not used by this dialog.
    CAN_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~CAN_Trigger() override;

    // The program's channel spin box for the CAN_L and CAN_H selectors; empty: a plain spin box.
    static void SetChannelPickerFactory(ChannelPickerFactory factory);

    int GetFwBlockSize() override { return kFwBlockSize; }
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool port) override;
    // The caller's record's sample counts for its current sample rate.
    void UpdateTiming() override;
    static void UpdateTiming(jx::triggers::ClauseTrigRecord *target);
    bool IsPortMapping() override;
    QStringList GetMappingNames() override { return {QStringLiteral("CAN")}; }
    int GetChMapBegin() override { return kChMapBegin; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The protocol analyser's default: channel (channels[0], or 15 on the CAN port), bit rate,
    // and from the CAN module's parameter block the CAN FD data rate (kbit/s at byte 424) and
    // the ISO CRC bit (byte 428). A block shorter than 440 bytes leaves the record alone.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels, int32_t bitRate,
                                  bool port, const uint8_t *params, int32_t paramLength);

    CAN_ClauseStruct *ClauseStruct() const;
    QSpinBox *CanLPicker() const { return m_pCanLPicker; }
    QSpinBox *CanHPicker() const { return m_pCanHPicker; }

    QGroupBox *groupBox_3 = nullptr;
    QRadioButton *raCAN_Port = nullptr;
    QRadioButton *raLaPort_3 = nullptr;
    QComboBox *cbChInput = nullptr;
    QSpinBox *spCH = nullptr;
    QRadioButton *radioButton = nullptr;
    QRadioButton *radioButton_2 = nullptr;
    QGroupBox *groupBox = nullptr;
    QComboBox *cbDataRate = nullptr;
    QGroupBox *m_cbCANFD = nullptr;
    QRadioButton *raIsoCRC = nullptr;
    QRadioButton *raNonIsoCRC = nullptr;
    QGroupBox *groupBox_4 = nullptr;
    QComboBox *cbFDDataRate = nullptr;
    QLabel *m_txtSamplePoint = nullptr;
    QSlider *m_sdSamplePoint = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStartFrame = nullptr;
    QCheckBox *ckEndFrame = nullptr;
    QCheckBox *ckDataFrame = nullptr;
    QCheckBox *ckRemoteFrame = nullptr;
    QCheckBox *ckErrorFrame = nullptr;
    QCheckBox *ckOverloadFrame = nullptr;
    QCheckBox *ckAckErrorFrame = nullptr;
    QCheckBox *ckCRCErrorFrame = nullptr;

public slots:
    void on_raLaPort_3_clicked();
    void on_raCAN_Port_clicked();
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_m_sdSamplePoint_sliderMoved(int position);

protected:
    void ApplyDefaults() override;
    bool AcceptSettings() override;

private:
    void BuildForm();
    void SelectLine(bool canH);
    void UpdatePortState();
    void RefreshSamplePointLabel();

    QSpinBox *m_pCanLPicker = nullptr;
    QSpinBox *m_pCanHPicker = nullptr;
    int m_iChannelCount;
};
