#pragma once
// What registering a shared protocol trigger family takes in this program: the family's channel
// pickers are the program's spin boxes, and its trigger id opens the family in the program's
// layout.

#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

namespace scopeapp::triggers {

// Dialog: a family's trigger dialog class with the families' constructor and picker factory.
template <typename Dialog>
bool RegisterFamilyTriggerDialog(int trigId)
{
    Dialog::SetChannelPickerFactory([](QWidget *parent) {
        auto *picker = new JxSpinBox(parent);
        return static_cast<QSpinBox *>(picker);
    });
    return RegisterProtocolTriggerDialog(
        trigId, [](jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent) {
            return static_cast<VirtualClauseTrig_UI *>(
                new Dialog(record, value, channelCount, parent, ClauseDialogLayout::Scope));
        });
}

} // namespace scopeapp::triggers
