/*
 * Ties kTrigRffe to a dialog builder.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/RFFETrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/rffe/RFFE_Trigger.h"

void RegisterRFFETrigDialogs()
{
    RFFE_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // No third argument is given, so a default-record step for this type has no callback from here
    // to run.
    RegisterTrigDialog(jx::triggers::kTrigRffe, [](const TrigDialogArgs &a) {
        return std::make_unique<RFFE_Trigger>(a.record, 0, a.channels, a.parent);
    });
}
