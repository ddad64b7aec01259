#pragma once
// The MIPI I3C trigger dialog (TrigType 32, and 49 and 50 for MCTP over I3C and over SMBus/I2C;
// trigger id 4106 in the oscilloscope program) on the I2C family's dialog: SCL and SDA channels,
// the simple events (START, repeated START, STOP), the SDR and HDR-DDR error triggers, the
// timing-violation settings and a clause program of up to eight I3C match conditions. It edits a
// working copy: OK stores it into the caller's record, Cancel leaves that record untouched.
// BuildFwBlock gives the 307-byte block in the I2C family's layout.
//
// An entry that does not read as its pattern turns red and keeps OK disabled until it does.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names SCL and SDA and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/i2c/I2CFamilyTrigger.h"

class I3C_ClauseStruct;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class I3C_Trigger : public I2CFamilyTrigger
{
    Q_OBJECT

public:
    static constexpr int kChMapBegin = 14;

    // value is not used by this dialog.
    I3C_Trigger(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent = nullptr,
                ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~I3C_Trigger() override;

    // The program's channel spin box for the I2C family's dialogs; empty: a plain spin box.
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    int GetChMapBegin() override { return kChMapBegin; }
    // The reset record: start of frame and the HDR flag, SCL 0, SDA 1, the port byte.
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool portMapping) override;
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The protocol analyser's default: start of frame, the two channels, the port, 200 MHz.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t channels[2], bool portMapping);

    I3C_ClauseStruct *ClauseStruct() const;

    QGroupBox *groupBox_3 = nullptr;
    QRadioButton *raI2CPort = nullptr;
    QRadioButton *raLaPort = nullptr;
    QLabel *lbSCK = nullptr;
    QSpinBox *spSCK = nullptr;
    QLabel *lbSDA = nullptr;
    QSpinBox *spSDA = nullptr;
    QHBoxLayout *hlSCK = nullptr;
    QHBoxLayout *hlSDA = nullptr;
    QPushButton *bnTimingViolation = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStart = nullptr;
    QCheckBox *ckRStart = nullptr;
    QCheckBox *ckStop = nullptr;
    QGroupBox *gbErrTrig = nullptr;
    QCheckBox *ckTE[6] = {};
    QCheckBox *ckCRCErr = nullptr;
    QCheckBox *ckParityErr = nullptr;
    QCheckBox *ckPreambleErr = nullptr;
    QCheckBox *ckReadDdrNackErr = nullptr;
    QCheckBox *ckNACK = nullptr;
    QCheckBox *ckACK = nullptr;

public slots:
    void on_bnTimingViolation_clicked();

protected:
    void ApplyDefaults() override;
    // The error triggers.
    void ExchangeFamilyControls(bool toRecord) override;

private:
    I2CFamilyTriggerForm BuildForm(ClauseDialogLayout layout);

};
