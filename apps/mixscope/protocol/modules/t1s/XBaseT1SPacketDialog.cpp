/*
 * Wraps the trigger family's one-frame dialog in the PAPacketDialog interface and registers a
 * factory for it under the XBaseT1S kind. The wrapper holds the dialog by value, so the pointers
 * that Condition and Context hand out are valid only while the wrapper lives.
 */
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SPacketDialog.h"

#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "core/triggers/protocol/t1s/XBaseT1S_SingleTrigDlg.h"

#include <memory>

namespace {

class XBaseT1SPacketDialog final : public PAPacketDialog
{
public:
    XBaseT1SPacketDialog(const uint8_t *condition, const uint8_t *context, QWidget *parent)
        : m_dialog(condition, context, parent)
    {
    }
    QDialog *Dialog() override { return &m_dialog; }
    const uint8_t *Condition() const override { return m_dialog.m_Entry; }
    const uint8_t *Context() const override { return m_dialog.m_Area; }

private:
    XBaseT1S_SingleTrigDlg m_dialog;
};

} // namespace

void InstallXBaseT1SPacketDialog()
{
    PASetPacketDialogFactory(PAPacketDialogKind::XBaseT1S,
                             [](const uint8_t *condition, const uint8_t *context,
                                QWidget *parent) -> std::unique_ptr<PAPacketDialog> {
                                 // Both blocks are required. Without either one the factory
                                 // returns an empty pointer, so a caller must test the result
                                 // before using it.
                                 if (!condition || !context)
                                     return nullptr;
                                 return std::make_unique<XBaseT1SPacketDialog>(condition, context, parent);
                             });
}
