/*
 * Ties kTrigDuz3 to a dialog builder.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/DUZ3TrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/duz3/DUZ3_Trigger.h"

void RegisterDUZ3TrigDialogs()
{
    DUZ3_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // Only the type and the builder are passed, with no default-record callback, so this
    // registration supplies no code that fills a record.
    RegisterTrigDialog(jx::triggers::kTrigDuz3, [](const TrigDialogArgs &a) {
        return std::make_unique<DUZ3_Trigger>(a.record, 0, a.channels, a.parent);
    });
}
