#include "apps/scopeapp/triggers/CANTriggerDialog.h"

#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "core/triggers/can/CAN_Trigger.h"

namespace {
constexpr int kCanTriggerId = 4098;
}

bool RegisterCANTriggerDialog()
{
    CAN_Trigger::SetChannelPickerFactory([](QWidget *parent) {
        auto *picker = new JxSpinBox(parent);
        return static_cast<QSpinBox *>(picker);
    });
    return scopeapp::triggers::RegisterProtocolTriggerDialog(
        kCanTriggerId, [](jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent) {
            return static_cast<VirtualClauseTrig_UI *>(
                new CAN_Trigger(record, value, channelCount, parent, ClauseDialogLayout::Scope));
        });
}
