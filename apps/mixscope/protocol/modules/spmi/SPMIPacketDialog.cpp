/*
 * Adapts cSPMI_SingleTrigDlg to the PAPacketDialog interface and registers a factory for it;
 * condition and context are read back from the dialog that the adapter owns.
 */
#include "apps/mixscope/protocol/modules/spmi/SPMIPacketDialog.h"

#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "core/triggers/protocol/spmi/cSPMI_SingleTrigDlg.h"

#include <memory>

namespace {

class SpmiPacketDialog final : public PAPacketDialog
{
public:
    SpmiPacketDialog(const uint8_t *condition, const uint8_t *context, QWidget *parent)
        : m_dialog(condition, context, parent)
    {
    }
    // The dialog is a member, so the pointer is valid only while this object lives.
    QDialog *Dialog() override { return &m_dialog; }
    const uint8_t *Condition() const override { return m_dialog.Condition(); }
    const uint8_t *Context() const override { return m_dialog.Image(); }

private:
    cSPMI_SingleTrigDlg m_dialog;
};

} // namespace

void InstallSPMIPacketDialog()
{
    PASetPacketDialogFactory(PAPacketDialogKind::Spmi, [](const uint8_t *condition, const uint8_t *context,
                                                          QWidget *parent) -> std::unique_ptr<PAPacketDialog> {
        // Both blocks are required; without either one the caller gets null.
        if (!condition || !context)
            return nullptr;
        return std::make_unique<SpmiPacketDialog>(condition, context, parent);
    });
}
