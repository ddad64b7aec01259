/*
 * Adapts the trigger family's single-condition dialog to the packet-dialog interface and registers
 * a factory for it under the I3c kind. Each request makes a new wrapper, owned by the caller.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CPacketDialogInstall.h"

#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "core/triggers/protocol/i3c/I3C_SingleTrigDlg.h"

#include <memory>

namespace {

class I3CSinglePacketDialog : public PAPacketDialog
{
public:
    I3CSinglePacketDialog(const uint8_t *condition, const uint8_t *context, QWidget *parent)
        : m_dialog(condition, context, parent)
    {
    }
    QDialog *Dialog() override { return &m_dialog; }
    const uint8_t *Condition() const override { return m_dialog.Condition(); }

private:
    // Held by value, so the pointer from Dialog() is good for the wrapper's lifetime and must not
    // be deleted.
    I3C_SingleTrigDlg m_dialog;
};

} // namespace

void InstallI3CPacketDialog()
{
    PASetPacketDialogFactory(PAPacketDialogKind::I3c,
                             [](const uint8_t *condition, const uint8_t *context, QWidget *parent) {
                                 return std::make_unique<I3CSinglePacketDialog>(condition, context, parent);
                             });
}
