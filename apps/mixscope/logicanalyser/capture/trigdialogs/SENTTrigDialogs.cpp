/*
 * Ties kTrigSent to a dialog builder.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SENTTrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/sent/SENT_Trigger.h"

void RegisterSENTTrigDialogs()
{
    SENT_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    // The lambda captures nothing; the record, channels and parent all come from the arguments of
    // each call, so no state is kept between dialogs.
    RegisterTrigDialog(jx::triggers::kTrigSent, [](const TrigDialogArgs &a) {
        return std::make_unique<SENT_Trigger>(a.record, 0, a.channels, a.parent);
    });
}
