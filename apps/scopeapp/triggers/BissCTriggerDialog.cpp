#include "apps/scopeapp/triggers/BissCTriggerDialog.h"

#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "core/triggers/bissc/BissC_Trigger.h"

namespace {
constexpr int kBissCTriggerId = 4097;
}

bool RegisterBissCTriggerDialog()
{
    BissC_Trigger::SetChannelPickerFactory([](QWidget *parent) {
        auto *picker = new JxSpinBox(parent);
        return static_cast<QSpinBox *>(picker);
    });
    return scopeapp::triggers::RegisterProtocolTriggerDialog(
        kBissCTriggerId, [](jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent) {
            return static_cast<VirtualClauseTrig_UI *>(
                new BissC_Trigger(record, value, channelCount, parent, ClauseDialogLayout::Scope));
        });
}
