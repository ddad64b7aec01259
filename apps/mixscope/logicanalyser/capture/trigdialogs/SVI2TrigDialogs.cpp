/*
 * Ties kTrigSvi2 to a dialog builder.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SVI2TrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/svi2/SVI2_Trigger.h"

void RegisterSVI2TrigDialogs()
{
    SVI2_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // Each call builds a separate dialog around the caller's record; the registration itself holds
    // no dialog or record.
    RegisterTrigDialog(jx::triggers::kTrigSvi2, [](const TrigDialogArgs &a) {
        return std::make_unique<SVI2_Trigger>(a.record, 0, a.channels, a.parent);
    });
}
