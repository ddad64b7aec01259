/*
 * Registers the USB 1.1 trigger dialog, with the program's spin box as channel picker, a factory
 * and a default-record maker that passes on only channels and bit rate.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/USB11TrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/usb11/USB11_Trigger.h"

void RegisterUSB11TrigDialogs()
{
    USB11_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigUsb11,
        [](const TrigDialogArgs &a) { return std::make_unique<USB11_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its D+ and D- channels and its bit rate.
            if (dynamic_cast<USB11_Trigger *>(&dialog))
                USB11_Trigger::MakeDefaultRecord(record, args.channelMap, args.bitRate);
        });
}
