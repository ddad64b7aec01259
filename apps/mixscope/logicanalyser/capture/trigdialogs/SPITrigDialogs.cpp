/*
 * Ties kTrigSpi to a dialog builder and to a default-record callback.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SPITrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/spi/SPI_Trigger.h"

void RegisterSPITrigDialogs()
{
    SPI_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // The channel map goes on as received, even when null, with no fallback channels chosen here;
    // a dialog of another class fails the cast and nothing is written.
    RegisterTrigDialog(
        jx::triggers::kTrigSpi,
        [](const TrigDialogArgs &a) { return std::make_unique<SPI_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
            // The protocol analyser hands its CS, MOSI, MISO and Clock channels.
            if (dynamic_cast<SPI_Trigger *>(&dialog))
                SPI_Trigger::MakeDefaultRecord(record, args.channelMap);
        });
}
