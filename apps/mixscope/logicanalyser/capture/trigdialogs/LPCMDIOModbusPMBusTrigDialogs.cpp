#include "apps/mixscope/logicanalyser/capture/trigdialogs/LPCMDIOModbusPMBusTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/lpc/LPC_Trigger.h"
#include "core/triggers/protocol/mdio/MDIO_Trigger.h"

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
}
