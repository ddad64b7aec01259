/*
 * Ties kTrigSetupHold to a dialog builder, with no default-record callback.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SetupHoldTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/setuphold/SetupHold_Trigger.h"

void RegisterSetupHoldTrigDialogs()
{
    SetupHold_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // Every caller passes 0 as the port-naming flag: plain channel numbers.
    RegisterTrigDialog(jx::triggers::kTrigSetupHold, [](const TrigDialogArgs &a) {
        // The argument order differs from the protocol dialogs: the channels come second and the
        // flag third, so their constructor call cannot be copied here.
        return std::make_unique<SetupHold_Trigger>(a.record, a.channels, uint8_t(0), a.parent);
    });
}
