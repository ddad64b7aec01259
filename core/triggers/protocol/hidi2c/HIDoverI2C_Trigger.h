#pragma once
// The HID over I2C trigger dialog (TrigType 29): SCL and SDA channels, the simple I2C events
// and a clause program of up to eight HID over I2C match conditions. It edits a working copy:
// OK stores it into the caller's record, Cancel leaves that record untouched. BuildFwBlock
// gives the 307-byte firmware block of the stored record, in the I2C trigger's layout.

#include "core/triggers/protocol/i2c/I2CFamilyTrigger.h"

#include <memory>

class HIDoverI2C_ClauseStruct;

namespace Ui {
class HIDoverI2C_Trigger;
}

class HIDoverI2C_Trigger : public I2CFamilyTrigger
{
    Q_OBJECT

public:
    static constexpr int kChMapBegin = 9;

    // value is not used by this dialog.
    HIDoverI2C_Trigger(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent = nullptr);
    ~HIDoverI2C_Trigger() override;

    int GetChMapBegin() override { return kChMapBegin; }

    HIDoverI2C_ClauseStruct *ClauseStruct() const;
    Ui::HIDoverI2C_Trigger *Form() const { return ui.get(); }

protected:
    void ApplyDefaults() override;

private:
    std::unique_ptr<Ui::HIDoverI2C_Trigger> ui;
};
