/*
 * Gives I2S_Trigger the JxSpinBox picker, then registers its creator, which returns a
 * VirtualSimpleTrig_UI rather than a clause dialog.
 */
#include "apps/scopeapp/triggers/I2STriggerDialog.h"

#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "core/triggers/protocol/i2s/I2S_Trigger.h"

bool RegisterI2STriggerDialog()
{
    I2S_Trigger::SetChannelPickerFactory([](QWidget *parent) {
        auto *picker = new JxSpinBox(parent);
        return static_cast<QSpinBox *>(picker);
    });
    // The qualified name selects the namespace's function, not this one of the same name.
    return scopeapp::triggers::RegisterI2STriggerDialog(
        [](jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent) {
            return static_cast<VirtualSimpleTrig_UI *>(new I2S_Trigger(record, value, channelCount, parent));
        });
}
