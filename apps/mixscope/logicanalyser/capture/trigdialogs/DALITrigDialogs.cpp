/*
 * Ties kTrigDali2 to a dialog builder and a default-record callback that needs only the channel
 * map.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/DALITrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/dali/DALI_Trigger.h"

void RegisterDALITrigDialogs()
{
    // No channel picker factory is set first, so registration is the whole job; a dialog of
    // another class leaves the record untouched.
    RegisterTrigDialog(
        jx::triggers::kTrigDali2,
        [](const TrigDialogArgs &a) { return std::make_unique<DALI_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its DALI channel; without it channel 0.
            if (dynamic_cast<DALI_Trigger *>(&dialog))
                DALI_Trigger::MakeDefaultRecord(record, args.channelMap);
        });
}
