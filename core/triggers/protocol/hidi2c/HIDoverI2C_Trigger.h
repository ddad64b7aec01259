#pragma once
// The HID over I2C trigger dialog (TrigType 29): SCL and SDA channels, the simple I2C events
// and a clause program of up to eight HID over I2C match conditions. It edits a working copy:
// OK stores it into the caller's record, Cancel leaves that record untouched. BuildFwBlock
// gives the 307-byte firmware block of the stored record, in the I2C trigger's layout.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: its buttons carry that
// program's pictures, BuildFwBlock leaves usedChannels alone, and the instrument takes the first
// 303 bytes of the block.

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
    // The oscilloscope program's block size.
    static constexpr int kScopeFwBlockSize = 303;

    // value is not used by this dialog.
    HIDoverI2C_Trigger(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent = nullptr,
                       ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~HIDoverI2C_Trigger() override;

    int GetChMapBegin() override { return kChMapBegin; }
    int GetFwBlockSize() override
    {
        return Layout() == ClauseDialogLayout::Scope ? kScopeFwBlockSize : I2CFamilyTrigger::GetFwBlockSize();
    }

    HIDoverI2C_ClauseStruct *ClauseStruct() const;
    Ui::HIDoverI2C_Trigger *Form() const { return ui.get(); }

protected:
    void ApplyDefaults() override;

private:
    std::unique_ptr<Ui::HIDoverI2C_Trigger> ui;
};
