/*
 * Wraps the SVID trigger dialog in the settings page's packet dialog interface and registers a
 * factory that makes one on request.
 */
#include "apps/mixscope/protocol/modules/svid/SVIDPacketDialog.h"

#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "core/triggers/protocol/svid/SVID_SingleTrigDlg.h"

#include <memory>

namespace {

class SvidPacketDialog final : public PAPacketDialog
{
public:
    SvidPacketDialog(const uint8_t *condition, const uint8_t *context, QWidget *parent)
        : m_dialog(condition, context, parent)
    {
    }
    QDialog *Dialog() override { return &m_dialog; }
    const uint8_t *Condition() const override { return m_dialog.Condition(); }
    const uint8_t *Context() const override { return m_dialog.Image(); }

private:
    // Held by value, so the pointer from Dialog() is valid only as long as this wrapper lives.
    SVID_SingleTrigDlg m_dialog;
};

} // namespace

void InstallSVIDPacketDialog()
{
    PASetPacketDialogFactory(PAPacketDialogKind::Svid, [](const uint8_t *condition, const uint8_t *context,
                                                          QWidget *parent) -> std::unique_ptr<PAPacketDialog> {
        // Both blocks are needed; with either one missing the caller gets null and no dialog.
        if (!condition || !context)
            return nullptr;
        return std::make_unique<SvidPacketDialog>(condition, context, parent);
    });
}
