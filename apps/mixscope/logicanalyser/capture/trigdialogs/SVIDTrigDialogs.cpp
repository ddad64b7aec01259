/*
 * Ties kTrigSvid to a dialog builder.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SVIDTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/svid/SVID_Trigger.h"

void RegisterSVIDTrigDialogs()
{
    SVID_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // Without a default-record callback, the builder is the only route this registration gives
    // from the trigger type to its record.
    RegisterTrigDialog(jx::triggers::kTrigSvid, [](const TrigDialogArgs &a) {
        return std::make_unique<SVID_Trigger>(a.record, 0, a.channels, a.parent);
    });
}
