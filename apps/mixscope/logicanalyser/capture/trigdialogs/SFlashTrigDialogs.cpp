/*
 * Ties kTrigSerialFlash to a dialog builder and to a default-record callback that narrows the
 * caller's 32-bit channels to 16 bits.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SFlashTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/sflash/SFlash_Trigger.h"

#include <algorithm>

void RegisterSFlashTrigDialogs()
{
    SFlash_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrigSerialFlash,
        [](const TrigDialogArgs &a) { return std::make_unique<SFlash_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its twelve signal channels; a missing one is channel 0.
            if (!dynamic_cast<SFlash_Trigger *>(&dialog))
                return;
            // Zero-filled so that a null channel map yields channel 0 for every signal.
            uint16_t channels[jx::triggers::sflash::kSignalCount] = {};
            // A non-null map must hold at least kSignalCount entries, as all are read. Clamping
            // before the cast turns -1 into 0 and 70000 into 65535; a bare cast would wrap them to
            // 65535 and 4464.
            if (args.channelMap)
                for (int i = 0; i < jx::triggers::sflash::kSignalCount; ++i)
                    channels[i] = uint16_t(std::clamp<int32_t>(args.channelMap[i], 0, 0xFFFF));
            SFlash_Trigger::MakeDefaultRecordWith(record, channels);
        });
}
