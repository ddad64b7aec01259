#include "apps/mixscope/logicanalyser/capture/trigdialogs/ProfibusTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/profibus/ProfiBus_Trigger.h"

void RegisterProfibusTrigDialogs()
{
    ProfiBus_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigProfibus,
        [](const TrigDialogArgs &a) {
            // The instrument's UART port is never offered here.
            return std::make_unique<ProfiBus_Trigger>(a.record, 0, a.channels, false, a.parent);
        },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its data channel, bit rate and the PROFIBUS module's
            // parameter block.
            if (dynamic_cast<ProfiBus_Trigger *>(&dialog))
                ProfiBus_Trigger::MakeDefaultRecord(record, args.channelMap, args.bitRate, args.settings,
                                                    args.settingsLength);
        });
}
