/*
 * Adapts the single-packet trigger dialog to the packet-dialog interface and installs a factory
 * for it under the Mii kind. The factory gives no dialog when either the condition or the context
 * is null.
 */
#include "apps/mixscope/protocol/modules/mii/MIIPacketDialog.h"

#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "core/triggers/protocol/mii/MII_SingleTrigDlg.h"

#include <memory>

namespace {

class MiiPacketDialog final : public PAPacketDialog
{
public:
    MiiPacketDialog(const uint8_t *condition, const uint8_t *context, QWidget *parent)
        : m_dialog(condition, context, parent)
    {
    }
    QDialog *Dialog() override { return &m_dialog; }
    const uint8_t *Condition() const override { return m_dialog.Entry().data(); }

private:
    // Held by value, so it is destroyed with the wrapper; callers of Dialog() must not delete it.
    MII_SingleTrigDlg m_dialog;
};

} // namespace

void RegisterMiiPacketDialog()
{
    PASetPacketDialogFactory(PAPacketDialogKind::Mii, [](const uint8_t *condition, const uint8_t *context,
                                                         QWidget *parent) -> std::unique_ptr<PAPacketDialog> {
        if (!condition || !context)
            return nullptr;
        return std::make_unique<MiiPacketDialog>(condition, context, parent);
    });
}
