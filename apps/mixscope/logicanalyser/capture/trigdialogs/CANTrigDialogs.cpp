/*
 * Ties kTrigCan to a callback that builds the dialog and to one that forwards five of the caller's
 * default arguments into a fresh record.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/CANTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/can/CAN_Trigger.h"

void RegisterCANTrigDialogs()
{
    CAN_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // The default-record callback uses the dialog only as a type check: a dialog of another class
    // makes the cast null, and the record stays as it was.
    RegisterTrigDialog(
        jx::triggers::kTrigCan,
        [](const TrigDialogArgs &a) { return std::make_unique<CAN_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its channel, bit rate, port and the CAN module's settings.
            if (dynamic_cast<CAN_Trigger *>(&dialog))
                CAN_Trigger::MakeDefaultRecord(record, args.channelMap, args.bitRate, args.mapping, args.settings,
                                               args.settingsLength);
        });
}
