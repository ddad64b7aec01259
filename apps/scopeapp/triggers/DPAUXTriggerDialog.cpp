#include "apps/scopeapp/triggers/DPAUXTriggerDialog.h"

#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "core/triggers/dpaux/DP_AUX_Trigger.h"

namespace {
constexpr int kDPAUXTriggerId = 4100;
}

bool RegisterDPAUXTriggerDialog()
{
    DP_AUX_Trigger::SetChannelPickerFactory([](QWidget *parent) {
        auto *picker = new JxSpinBox(parent);
        return static_cast<QSpinBox *>(picker);
    });
    return scopeapp::triggers::RegisterProtocolTriggerDialog(
        kDPAUXTriggerId, [](jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent) {
            return static_cast<VirtualClauseTrig_UI *>(
                new DP_AUX_Trigger(record, value, channelCount, parent, ClauseDialogLayout::Scope));
        });
}
