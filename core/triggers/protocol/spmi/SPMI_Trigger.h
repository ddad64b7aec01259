#pragma once
// The MIPI SPMI trigger dialog (TrigType 30; trigger id 4122 in the oscilloscope program): the
// SCLK and SDATA channels, the bus events and error conditions to trigger on, the bus-timeout
// length and a clause program of up to eight command-frame conditions. It edits a working copy:
// OK stores it into the caller's record, Cancel leaves that record untouched. BuildFwBlock gives
// the 464-byte firmware block of the stored record.
//
// In the oscilloscope program's layout (ClauseDialogLayout::Scope) the "Data Frame" box is
// shown and "Non ACK" sets only the error flag (byte 342 bit 1); in the analyser it also sets
// bit 1 of the trigger-on flags, and its "Data Frame" box stays hidden but keeps its bit.

#include "core/triggers/protocol/spmi/MIPITwoWireTrigger.h"

class SPMI_ClauseStruct;
class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

class SPMI_Trigger : public jx::triggers::mipi::MIPITriggerDialog<SPMI_Trigger, SPMI_ClauseStruct, 464>
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    SPMI_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~SPMI_Trigger() override;

    // The channel pickers are for SCLK, SDATA and Aux; ResetRecordChannels takes channels[0 ... 2]
    // as SCLK, SDATA and Aux.

    bool ExchangeSettings(bool toRecord) override;

    // lbBusTimeout from the slider and the caller's sample rate (200 MHz when it gives none).
    void UpdateBusTimeoutText();

    QSpinBox *spSCLK = nullptr;
    QSpinBox *spSDATA = nullptr;
    QSpinBox *spAux = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *lbAuxCh = nullptr;
    QCheckBox *ckArbOff = nullptr;
    QCheckBox *ckTrigSof = nullptr;
    QCheckBox *ckTrigBusTimeout = nullptr;
    QCheckBox *ckTrigNoResp = nullptr;
    QCheckBox *ckTrigDataFrame = nullptr;
    QCheckBox *ckCmdFrame = nullptr;
    QCheckBox *ckCmdParity = nullptr;
    QCheckBox *ckAddrParity = nullptr;
    QCheckBox *ckDataParity = nullptr;
    QCheckBox *ckBusPark = nullptr;
    QCheckBox *ckNonAck = nullptr;
    QCheckBox *ckArbitration = nullptr;
    QSlider *slBusTimeout = nullptr;
    QLabel *lbBusTimeout = nullptr;

public slots:
    void on_slBusTimeout_valueChanged(int value);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
};
