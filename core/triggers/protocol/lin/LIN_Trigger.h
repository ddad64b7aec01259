#pragma once
// The LIN trigger dialog (TrigType 11; trigger id 4107 in the oscilloscope program): the LIN
// channel, bit rate, LIN version, simple frame and error triggers, checksum mode and a clause
// program of up to eight LIN frame conditions. It edits a working copy: OK stores it into the
// caller's record, Cancel leaves that record untouched. BuildFwBlock gives the 297-byte
// firmware block of the stored record.
//
// OK refuses a bit rate whose samples per bit would not fit the record's 19 bits at the record's
// sample rate, with a message; the dialog stays open.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the LIN channel and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

#include <QSpinBox>

class LIN_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;

class LIN_Trigger : public jx::triggers::kit::ProtocolTriggerDialog
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 297;

    // reserved is not used.
    LIN_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~LIN_Trigger() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    int GetFwBlockSize() override { return kFwBlockSize; }
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool keepChannels) override;
    void UpdateTiming() override;
    static void UpdateTiming(jx::triggers::ClauseTrigRecord *target);
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return -1; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The protocol analyser's default: the LIN channel channels[0], the bit rate, and LIN 2.x
    // unless the LIN module's parameter block says "LIN 1.3".
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels, int32_t bitRate,
                                  const uint8_t *params, int32_t paramLength);

    LIN_ClauseStruct *ClauseStruct() const;
    QSpinBox *ChannelBox() const { return m_pChannel; }
    // The bit rate of the data-rate text (K/M suffixes read), the low 32 bits.
    uint32_t BitRateFromText() const;

    QGroupBox *groupBox_3 = nullptr;
    QLabel *lbCH = nullptr;
    QSpinBox *spCH = nullptr;
    QComboBox *cbDataRate = nullptr;
    QComboBox *cbLinVersion = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStartFrame = nullptr;
    QCheckBox *ckEndFrame = nullptr;
    QCheckBox *ckDataFrame = nullptr;
    QCheckBox *ckWakeUpFrame = nullptr;
    QCheckBox *ckSyncFrame = nullptr;
    QCheckBox *ckSyncError = nullptr;
    QCheckBox *ckParityError = nullptr;
    QCheckBox *ckStopError = nullptr;
    QCheckBox *ckChkSumError = nullptr;
    QRadioButton *raClassic = nullptr;
    QRadioButton *raEnhanced = nullptr;

public slots:
    void on_cbLinVersion_currentIndexChanged(int index);

protected:
    void ApplyDefaults() override;
    bool AcceptSettings() override;

private:
    void BuildForm();

    QHBoxLayout *m_pChannelRow = nullptr;
    QSpinBox *m_pChannel = nullptr;
    int m_iChannelCount;
};
