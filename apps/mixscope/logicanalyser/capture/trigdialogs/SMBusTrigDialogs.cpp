/*
 * Ties kTrigSmbus to a dialog builder and to a default-record callback that takes a channel pair
 * and the port mapping.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SMBusTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/smbus/SMBus_Trigger.h"

void RegisterSMBusTrigDialogs()
{
    SMBus_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigSmbus,
        [](const TrigDialogArgs &a) { return std::make_unique<SMBus_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its SMBCLK and SMBDAT channels and its port; without
            // channels the first two.
            if (!dynamic_cast<SMBus_Trigger *>(&dialog))
                return;
            // Stands in for a null map, giving channels 0 and 1. A supplied map is used unchanged
            // and unclamped, and the fallback array lives only until this callback returns.
            const int32_t first[2] = {0, 1};
            SMBus_Trigger::MakeDefaultRecord(record, args.channelMap ? args.channelMap : first, args.mapping);
        });
}
