/*
 * Ties kTrigBissC to two callbacks: one builds the dialog from the caller's record, channels and
 * parent, the other writes a default record from the channel map alone.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/BissCTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/bissc/BissC_Trigger.h"

void RegisterBissCTrigDialogs()
{
    // The picker factory belongs to the class, not to one dialog, so it is set before the registry
    // can build any.
    BissC_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigBissC,
        [](const TrigDialogArgs &a) { return std::make_unique<BissC_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its two channels (MA, SLO); without them the first two.
            if (dynamic_cast<BissC_Trigger *>(&dialog))
                BissC_Trigger::MakeDefaultRecord(record, args.channelMap);
        });
}
