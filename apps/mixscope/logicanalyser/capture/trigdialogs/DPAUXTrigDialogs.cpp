/*
 * Ties kTrigDpAux to a dialog builder and to a default-record callback that passes on the channel
 * map and the port mapping.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/DPAUXTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/dpaux/DP_AUX_Trigger.h"

void RegisterDPAUXTrigDialogs()
{
    // Setting the factory ahead of registration means a dialog built through the registry never
    // precedes it; each call makes a new spin box under the given parent.
    DP_AUX_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigDpAux,
        [](const TrigDialogArgs &a) { return std::make_unique<DP_AUX_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its AUX channel and whether it uses the AUX port.
            if (dynamic_cast<DP_AUX_Trigger *>(&dialog))
                DP_AUX_Trigger::MakeDefaultRecord(record, args.channelMap, args.mapping);
        });
}
