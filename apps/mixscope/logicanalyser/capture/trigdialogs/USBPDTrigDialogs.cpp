/*
 * Registers the USB Power Delivery trigger dialog, with the program's spin box as channel picker,
 * a factory and a default-record maker that needs only the channel map.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/USBPDTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/usbpd/USBPD_Trigger.h"

void RegisterUSBPDTrigDialogs()
{
    // The spin box is created with the dialog's widget as parent, which then deletes it.
    USBPD_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigUsbPd,
        [](const TrigDialogArgs &a) { return std::make_unique<USBPD_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its CC channel.
            if (dynamic_cast<USBPD_Trigger *>(&dialog))
                USBPD_Trigger::MakeDefaultRecord(record, args.channelMap);
        });
}
