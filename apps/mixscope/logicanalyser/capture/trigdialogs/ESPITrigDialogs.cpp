/*
 * Ties kTrigEspi to a dialog builder and to a default-record callback fed by the channel map and a
 * settings block.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/ESPITrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/espi/eSPI_Trigger.h"

void RegisterESPITrigDialogs()
{
    eSPI_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // The settings pointer and its length are handed on together and unread, so interpreting the
    // block is left to MakeDefaultRecord; the cast keeps dialogs of another class from changing
    // the record.
    RegisterTrigDialog(
        jx::triggers::kTrigEspi,
        [](const TrigDialogArgs &a) { return std::make_unique<eSPI_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its CS#, SCLK, I/O 0-3 and Alert channels and its
            // eSPI parameter block.
            if (dynamic_cast<eSPI_Trigger *>(&dialog))
                eSPI_Trigger::MakeDefaultRecord(record, args.channelMap, args.settings, args.settingsLength);
        });
}
