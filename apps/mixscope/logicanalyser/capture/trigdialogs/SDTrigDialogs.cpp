/*
 * Ties kTrigSdioMmc to a dialog builder.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SDTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/sd/SD_Trigger.h"

void RegisterSDTrigDialogs()
{
    SD_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // The builder returns a unique_ptr, so whoever asks the registry for the dialog receives
    // ownership, even though a parent is passed too.
    RegisterTrigDialog(jx::triggers::kTrigSdioMmc, [](const TrigDialogArgs &a) {
        return std::make_unique<SD_Trigger>(a.record, 0, a.channels, a.parent);
    });
}
