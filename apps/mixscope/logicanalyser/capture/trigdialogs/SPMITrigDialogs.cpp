/*
 * Ties kTrigSpmi to a dialog builder.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SPMITrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/spmi/SPMI_Trigger.h"

void RegisterSPMITrigDialogs()
{
    SPMI_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // Registered with the builder alone; adding defaults for this type would mean passing a third
    // callback, as RegisterSPITrigDialogs does.
    RegisterTrigDialog(jx::triggers::kTrigSpmi, [](const TrigDialogArgs &a) {
        return std::make_unique<SPMI_Trigger>(a.record, 0, a.channels, a.parent);
    });
}
