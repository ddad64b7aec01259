/*
 * Ties the UART trigger dialog to the capture engine's registry: it installs the channel spin box
 * as the dialog's picker, then registers a factory and a default-record maker.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/UARTTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/uart/UART_Trigger.h"

void RegisterUARTTrigDialogs()
{
    // The picker factory is set on the class, not on one dialog, so it is in place before the
    // registry can build the first one.
    UART_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigUart,
        [](const TrigDialogArgs &a) {
            return std::make_unique<UART_Trigger>(a.record, 0, a.channels, a.option, a.parent);
        },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its Tx and Rx channels, bit rate, port and the UART
            // module's parameter block.
            if (dynamic_cast<UART_Trigger *>(&dialog))
                UART_Trigger::MakeDefaultRecord(record, args.channelMap, args.bitRate, args.mapping, args.settings,
                                                args.settingsLength);
        });
}
