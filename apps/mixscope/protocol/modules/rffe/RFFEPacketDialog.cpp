#include "apps/mixscope/protocol/modules/rffe/RFFEPacketDialog.h"

#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "core/triggers/protocol/rffe/RFFE_SingleTrigDlg.h"

#include <memory>

namespace {

class RffePacketDialog final : public PAPacketDialog
{
public:
    RffePacketDialog(const uint8_t *condition, const uint8_t *context, QWidget *parent)
        : m_dialog(condition, context, parent)
    {
    }
    QDialog *Dialog() override { return &m_dialog; }
    const uint8_t *Condition() const override { return m_dialog.Condition(); }
    const uint8_t *Context() const override { return m_dialog.Image(); }

private:
    RFFE_SingleTrigDlg m_dialog;
};

} // namespace

void InstallRFFEPacketDialog()
{
    PASetPacketDialogFactory(PAPacketDialogKind::Rffe, [](const uint8_t *condition, const uint8_t *context,
                                                          QWidget *parent) -> std::unique_ptr<PAPacketDialog> {
        if (!condition || !context)
            return nullptr;
        return std::make_unique<RffePacketDialog>(condition, context, parent);
    });
}
