#pragma once
// What the SMBus family's trigger dialogs (SMBus, and PMBus on top of it) share on the I2C
// family's dialog: the "Channel" group's controls, the clock-stretching check, the simple
// triggers, the block built with the timeout count refreshed for the clock-stretching
// settings, and the port mapping of the clock and data lines from channel 14. Each dialog keeps
// its own texts (translated in its own context), stretching button and protocol controls.

#include "core/triggers/protocol/i2c/I2CFamilyTrigger.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

class SMBus_FamilyTrigger : public I2CFamilyTrigger
{
    Q_OBJECT

public:
    static constexpr int kChMapBegin = 14;

    // The record's timeout count refreshed for the structure's rate, then the I2C family's block.
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    int GetChMapBegin() override { return kChMapBegin; }

    QGroupBox *groupBox_3 = nullptr;
    QRadioButton *raI2CPort = nullptr;
    QRadioButton *raLaPort = nullptr;
    QLabel *lbSCK = nullptr;
    QSpinBox *spSCK = nullptr;
    QLabel *lbSDA = nullptr;
    QSpinBox *spSDA = nullptr;
    QHBoxLayout *hlSCK = nullptr;
    QHBoxLayout *hlSDA = nullptr;
    QCheckBox *ckClkStretching = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStart = nullptr;
    QCheckBox *ckRStart = nullptr;
    QCheckBox *ckStop = nullptr;
    QCheckBox *ckACK = nullptr;
    QCheckBox *ckNACK = nullptr;

protected:
    using I2CFamilyTrigger::I2CFamilyTrigger;

    // The texts of the simple-trigger checks, marked for translation by each dialog in its own
    // context (the group translates them in the dialog's).
    struct SimpleTriggerTexts
    {
        const char *start, *repeatStart, *stop, *ack, *nack;
    };
    // The "Simple Trigger" group (gbSimpleTrig) of the start, repeated start, stop, ACK and NACK
    // checks and, where pec is given, a PEC check with pecText, added to column.
    void AddSimpleTriggers(QVBoxLayout *column, const QString &title, const SimpleTriggerTexts &texts,
                           QCheckBox **pec = nullptr, const char *pecText = nullptr);
};
