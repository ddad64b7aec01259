/*
 * Registers a factory that wraps the eSPI single-trigger dialog in the general packet-dialog
 * interface, through which the caller reads the condition and context bytes back.
 */
#include "apps/mixscope/protocol/modules/espi/ESPIPacketDialog.h"

#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "core/triggers/protocol/espi/eSPI_SingleTrigDlg.h"

#include <memory>

namespace {

class EspiPacketDialog final : public PAPacketDialog
{
public:
    EspiPacketDialog(const uint8_t *condition, const uint8_t *context, QWidget *parent)
        : m_dialog(condition, context, parent)
    {
    }
    // Points at a member, so the caller must not delete it or use it after the wrapper is gone.
    QDialog *Dialog() override { return &m_dialog; }
    const uint8_t *Condition() const override { return m_dialog.Entry().data(); }
    const uint8_t *Context() const override { return m_dialog.Area().data(); }

private:
    eSPI_SingleTrigDlg m_dialog;
};

} // namespace

void InstallESPIPacketDialog()
{
    PASetPacketDialogFactory(PAPacketDialogKind::Espi, [](const uint8_t *condition, const uint8_t *context,
                                                          QWidget *parent) -> std::unique_ptr<PAPacketDialog> {
        // Null input yields an empty pointer instead of a dialog, so callers must check the
        // result.
        if (!condition || !context)
            return nullptr;
        return std::make_unique<EspiPacketDialog>(condition, context, parent);
    });
}
