/*
 * Registers two dialog types that share one channel picker factory and one default-record
 * template, instantiated once for each dialog class.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/I2CTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/hidi2c/HIDoverI2C_Trigger.h"
#include "core/triggers/protocol/i2c/I2CChannelPicker.h"
#include "core/triggers/protocol/i2c/I2C_Trigger.h"

namespace {

// The protocol analyser hands its two channels (SCL, SDA); without them the first two.
template <typename Dialog>
void MakeDefault(QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args)
{
    // The pointer cast gives null instead of throwing when the dialog is of another class, and the
    // record is then left alone.
    if (!dynamic_cast<Dialog *>(&dialog))
        return;
    // A null channel map selects channels 0 and 1, while a map of {4, 5} is passed through as it
    // is, with no range check here.
    const int32_t first[2] = {0, 1};
    Dialog::MakeDefaultRecord(record, args.channelMap ? args.channelMap : first, args.mapping);
}

} // namespace

void RegisterI2CFamilyTrigDialogs()
{
    // One free function serves both dialogs, so it runs once, ahead of both registrations.
    SetTrigChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigI2c,
        [](const TrigDialogArgs &a) { return std::make_unique<I2C_Trigger>(a.record, 0, a.channels, a.parent); },
        &MakeDefault<I2C_Trigger>);
    RegisterTrigDialog(
        jx::triggers::kTrigHidOverI2c,
        [](const TrigDialogArgs &a) { return std::make_unique<HIDoverI2C_Trigger>(a.record, 0, a.channels, a.parent); },
        &MakeDefault<HIDoverI2C_Trigger>);
}
