#pragma once
// The eSPI trigger dialog (TrigType 22; trigger id 4102 in the oscilloscope program): the seven
// signal channels, the start-up settings of the bus (I/O mode, Alert source, CRC checking), the
// five protocol errors to trigger on, the tCLQV delay and a clause program of up to eight
// packet conditions. It edits a working copy: OK stores it into the caller's record, Cancel
// leaves that record untouched. BuildFwBlock gives the 584-byte firmware block.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: its record keeps the older
// CRC bit and delay code (eSPI_ClauseStruct), GetUsedChannels names the channels, and it makes
// no default records.

#include "core/triggers/protocol/espi/PacketBusFamily.h"

#include <QSpinBox>

class eSPI_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;

class eSPI_Trigger : public jx::triggers::packetbus::PacketTriggerDialog<584>
{
    Q_OBJECT

public:
    static constexpr int kTclqvStepNs = 5;

    // reserved is not used by this dialog.
    eSPI_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~eSPI_Trigger() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    QList<int> GetUsedChannels() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;
    int GetChMapBegin() override { return 0; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The trigger of the protocol analyser's eSPI settings: channels CS#, SCLK, I/O 0-3, Alert
    // (null: 0 to 6), and its parameter block of `length` bytes (the bytes it lacks read as 0).
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels,
                                  const uint8_t *block, int length);
    static void WriteResetRecordChannels(jx::triggers::ClauseTrigRecord &target, const int *channels, int count);
    // "tCLQV  15ns" for slider value 3.
    static QString TclqvTitle(int sliderValue);

    eSPI_ClauseStruct *ClauseStruct() const;
    QSpinBox *ChannelBox(int signal) const { return signal >= 0 && signal < 7 ? m_pBoxes[signal] : nullptr; }

    QGroupBox *groupBox_3 = nullptr;
    QGroupBox *gbStartup = nullptr;
    QComboBox *cbIOMode = nullptr;
    QComboBox *cbAlertMode = nullptr;
    QComboBox *cbCRCMode = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckFormatErr = nullptr;
    QCheckBox *ckOPCodeErr = nullptr;
    QCheckBox *ckRespErr = nullptr;
    QCheckBox *ckStatusErr = nullptr;
    QCheckBox *ckCRCErr = nullptr;
    QGroupBox *gbTCLQV = nullptr;
    QSlider *slTCLQV = nullptr;

public slots:
    void on_slTCLQV_valueChanged(int value);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    void UpdateTclqvTitle();

    QSpinBox *m_pBoxes[7] = {};
    int m_iChannelCount;
};
