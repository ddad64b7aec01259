#include "apps/mixscope/logicanalyser/capture/trigdialogs/I2SLinI3CTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/i2s/I2S_Trigger.h"
#include "core/triggers/protocol/i3c/I3C_Trigger.h"
#include "core/triggers/protocol/lin/LIN_Trigger.h"

#include <algorithm>

void RegisterI2SLinI3CTrigDialogs()
{
    I2S_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigI2s,
        [](const TrigDialogArgs &a) { return std::make_unique<I2S_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands SCK, WS and SD; without them the first three.
            if (!dynamic_cast<I2S_Trigger *>(&dialog))
                return;
            uint16_t channels[3] = {0, 1, 2};
            if (args.channelMap)
                for (int i = 0; i < 3; ++i)
                    channels[i] = uint16_t(std::clamp<int32_t>(args.channelMap[i], 0, 0xFFFF));
            I2S_Trigger::MakeDefaultRecord(record, channels);
        });

    LIN_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigLin,
        [](const TrigDialogArgs &a) { return std::make_unique<LIN_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its LIN channel, bit rate and the LIN module's block.
            if (dynamic_cast<LIN_Trigger *>(&dialog))
                LIN_Trigger::MakeDefaultRecord(record, args.channelMap, args.bitRate, args.settings,
                                               args.settingsLength);
        });

    // MIPI I3C and the two MCTP types edit the same I3C record. The protocol analyser hands its
    // SCL and SDA channels and its port; without channels the first two.
    I3C_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    for (const int type : {jx::triggers::kTrigI3c, jx::triggers::kTrigMctpOverI3c,
                           jx::triggers::kTrigMctpOverSmbusI2c})
        RegisterTrigDialog(
            type,
            [](const TrigDialogArgs &a) { return std::make_unique<I3C_Trigger>(a.record, 0, a.channels, a.parent); },
            [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
                if (!dynamic_cast<I3C_Trigger *>(&dialog))
                    return;
                const int32_t first[2] = {0, 1};
                I3C_Trigger::MakeDefaultRecord(record, args.channelMap ? args.channelMap : first, args.mapping);
            });
}
