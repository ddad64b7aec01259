/*
 * Ties kTrigMii to a dialog builder and to a default-record callback that works from the settings
 * block.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/MIITrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/mii/MII_Trigger.h"

void RegisterMIITrigDialogs()
{
    MII_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // Unlike callbacks that take a channel map, this one ignores args.channelMap: the channels
    // must come from the settings, which are passed with their length and not examined here.
    RegisterTrigDialog(
        jx::triggers::kTrigMii,
        [](const TrigDialogArgs &a) { return std::make_unique<MII_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its MII parameter block, which holds the channels.
            if (dynamic_cast<MII_Trigger *>(&dialog))
                MII_Trigger::MakeDefaultRecord(record, args.settings, args.settingsLength);
        });
}
