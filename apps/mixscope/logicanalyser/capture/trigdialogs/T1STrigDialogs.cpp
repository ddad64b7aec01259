/*
 * Ties kTrig10BaseT1s to a dialog builder and to a default-record callback that ignores the
 * caller's default arguments.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/T1STrigDialogs.h"

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "common/triggers/TrigType.h"
#include "core/triggers/protocol/t1s/XBaseT1S_Trigger.h"

void RegisterT1STrigDialogs()
{
    XBaseT1S_Trigger::SetChannelPickerFactory([](QWidget *parent) { return new JxSpinBox(parent); });
    RegisterTrigDialog(
        jx::triggers::kTrig10BaseT1s,
        [](const TrigDialogArgs &a) { return std::make_unique<XBaseT1S_Trigger>(a.record, 0, a.channels, a.parent); },
        [](QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &) {
            // The cast result is needed here, not just tested: MakeDefaultRecord is called on this
            // dialog object, so a dialog must exist before a default record can be made.
            if (auto *t1s = dynamic_cast<XBaseT1S_Trigger *>(&dialog))
                t1s->MakeDefaultRecord(record);
        });
}
