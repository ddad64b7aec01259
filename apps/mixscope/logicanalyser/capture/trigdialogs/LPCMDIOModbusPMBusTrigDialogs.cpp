#include "apps/mixscope/logicanalyser/capture/trigdialogs/LPCMDIOModbusPMBusTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/lpc/LPC_Trigger.h"
#include "core/triggers/protocol/mdio/MDIO_Trigger.h"
#include "core/triggers/protocol/modbus/ModBus_Record.h"
#include "core/triggers/protocol/modbus/ModBus_Trigger.h"
#include "core/triggers/protocol/pmbus/PMBus_Trigger.h"

#include <algorithm>

void RegisterLPCMDIOModbusPMBusTrigDialogs()
{
    LPC_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // The LPC trigger has no default record of its own: a fresh record opens with its defaults.
    RegisterTrigDialog(jx::triggers::kTrigLpc, [](const TrigDialogArgs &a) {
        return std::make_unique<LPC_Trigger>(a.record, 0, a.channels, a.parent);
    });

    MDIO_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigMdio,
        [](const TrigDialogArgs &a) { return std::make_unique<MDIO_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands MDC and MDIO; without them the first two.
            if (!dynamic_cast<MDIO_Trigger *>(&dialog))
                return;
            uint16_t channels[2] = {0, 1};
            if (args.channelMap)
                for (int i = 0; i < 2; ++i)
                    channels[i] = uint16_t(std::clamp<int32_t>(args.channelMap[i], 0, 0xFFFF));
            MDIO_Trigger::MakeDefaultRecord(record, channels);
        });

    ModBus_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigModbus,
        // The analyser's UART port is never offered to the Modbus trigger.
        [](const TrigDialogArgs &a) { return std::make_unique<ModBus_Trigger>(a.record, 0, a.channels, false, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands Tx and Rx, the bit rate, the port and the Modbus
            // module's parameter block (its idle level); without channels the first two.
            if (!record || !dynamic_cast<ModBus_Trigger *>(&dialog))
                return;
            uint16_t channels[2] = {0, 1};
            if (args.channelMap)
                for (int i = 0; i < 2; ++i)
                    channels[i] = uint16_t(std::clamp<int32_t>(args.channelMap[i], 0, 0xFFFF));
            jx::triggers::modbus::MakeDefaultRecord(*record, channels, args.bitRate, args.mapping, args.settings,
                                                   args.settingsLength);
        });

    PMBus_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigPmbus,
        [](const TrigDialogArgs &a) { return std::make_unique<PMBus_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its PMBCLK and PMBDAT channels and its port; without
            // channels the first two.
            if (!dynamic_cast<PMBus_Trigger *>(&dialog))
                return;
            const int32_t first[2] = {0, 1};
            PMBus_Trigger::MakeDefaultRecord(record, args.channelMap ? args.channelMap : first, args.mapping);
        });
}
