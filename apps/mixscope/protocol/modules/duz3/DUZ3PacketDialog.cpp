/*
 * Supplies two trigger dialogs to the DUZ3 settings page through installed callbacks, so the page
 * needs no knowledge of the dialog classes. The packet callback wraps a new dialog whose condition
 * and image are read back through the wrapper. The clock-cycle callback runs its dialog at once on
 * a local copy of the settings.
 */
#include "apps/mixscope/protocol/modules/duz3/DUZ3PacketDialog.h"

#include "apps/mixscope/protocol/modules/duz3/cDUZ3SetDlg.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/duz3/DUZ3_SingleTrigDlg.h"
#include "core/triggers/protocol/duz3/cChkClkCyclesDlg.h"

#include <memory>

namespace {

// The dialog is a member and goes with the wrapper, so the pointer from Dialog() must be neither
// deleted nor kept longer.
class Duz3PacketDialog final : public PAPacketDialog
{
public:
    Duz3PacketDialog(const uint8_t *condition, const uint8_t *context, QWidget *parent)
        : m_dialog(condition, context, parent)
    {
    }
    QDialog *Dialog() override { return &m_dialog; }
    const uint8_t *Condition() const override { return m_dialog.Condition(); }
    const uint8_t *Context() const override { return m_dialog.Image(); }

private:
    DUZ3_SingleTrigDlg m_dialog;
};

} // namespace

void InstallDUZ3PacketDialog()
{
    PASetPacketDialogFactory(PAPacketDialogKind::Duz3, [](const uint8_t *condition, const uint8_t *context,
                                                          QWidget *parent) -> std::unique_ptr<PAPacketDialog> {
        // Both buffers are needed; with either one null the caller gets no dialog.
        if (!condition || !context)
            return nullptr;
        return std::make_unique<Duz3PacketDialog>(condition, context, parent);
    });
    SetDUZ3ClkCycleDialog([](ClkCycleCheckSettings &s, QWidget *parent) {
        ChkClkCyclesSetting setting;
        setting.fChkInitClk = s.InitClkCheck != 0;
        setting.fChkAckClk = s.AckWaitCheck != 0;
        setting.fChkTLMClk = s.TlmWaitCheck != 0;
        setting.iTimeoutIndex = s.TimeoutIndex;
        // The signed field holds counts above 127 as negative numbers, and the cast back after the
        // run restores them: 200 becomes -56 and then 200 again.
        setting.i8SlaveCount = int8_t(s.SlaveCount);
        setting.u8TimeoutTicks = s.StoredTiming;
        cChkClkCyclesDlg dlg(&setting, parent);
        // On cancel the caller's settings, StoredTiming included, stay as they were.
        if (modalDialogs().execDialog(dlg) != QDialog::Accepted)
            return;
        s.InitClkCheck = setting.fChkInitClk ? 1 : 0;
        s.AckWaitCheck = setting.fChkAckClk ? 1 : 0;
        s.TlmWaitCheck = setting.fChkTLMClk ? 1 : 0;
        s.TimeoutIndex = setting.iTimeoutIndex;
        s.SlaveCount = uint8_t(setting.i8SlaveCount);
        // Once accepted, the timeout choice is carried by TimeoutIndex alone.
        s.StoredTiming = 0;
    });
}
