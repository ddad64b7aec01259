/*
 * Lets the capture code use the LaLogStatus dialog through the LaLogStatusView interface.
 * Registration installs a factory that makes a new wrapper, with its own dialog, for each request;
 * calls go down to the dialog, and its stop and cancel clicks come back through the handlers. The
 * parent window may destroy the dialog first, so the methods check the guarded pointer and do
 * nothing once it is gone.
 */
#include "apps/mixscope/shell/parts/LaLogStatusForCapture.h"

#include "apps/mixscope/files/logger/LaLogStatus.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaLogStatusDoor.h"

#include <QPointer>

namespace {

class CaptureLogStatus : public LaLogStatusView
{
public:
    explicit CaptureLogStatus(QWidget *parent) : m_dialog(new LaLogStatus(parent)) {}
    // The dialog may already be gone with its parent window.
    ~CaptureLogStatus() override { delete m_dialog.data(); }

    void SetHandlers(std::function<void()> onStop, std::function<void()> onCancel) override
    {
        if (!m_dialog)
            return;
        // The old connections go first, so a second call replaces the handlers; otherwise one
        // click would run both sets.
        QObject::disconnect(m_stop);
        QObject::disconnect(m_cancel);
        // With the dialog as context object, the handler is disconnected when the dialog is
        // destroyed.
        m_stop = QObject::connect(m_dialog, &LaLogStatus::sig_StopClicked, m_dialog, std::move(onStop));
        m_cancel = QObject::connect(m_dialog, &LaLogStatus::sig_CancelClicked, m_dialog, std::move(onCancel));
    }
    void UpdateStatus(int32_t state, const uint8_t *info, const QString &text) override
    {
        if (m_dialog)
            m_dialog->updateStatus(state, info, text);
    }
    void CentreOver(QWidget *widget) override
    {
        if (m_dialog)
            m_dialog->centerOn(widget);
    }
    void ResetRunning() override
    {
        if (m_dialog)
            m_dialog->resetForRun();
    }
    void ShowDialog() override
    {
        if (m_dialog)
            m_dialog->show();
    }
    void CloseDialog() override
    {
        // Hiding keeps the dialog and its connections, so it can be shown again; the destructor
        // deletes it.
        if (m_dialog)
            m_dialog->hide();
    }
    // A dialog that is gone counts as not cancelled.
    bool Cancelled() const override { return m_dialog && m_dialog->isCancelled(); }
    void StopAfter(int32_t ms) override
    {
        if (m_dialog)
            m_dialog->scheduleStop(ms);
    }
    void PressStop() override
    {
        if (m_dialog)
            m_dialog->on_m_btnStop_clicked();
    }

private:
    QPointer<LaLogStatus> m_dialog;
    QMetaObject::Connection m_stop, m_cancel;
};

} // namespace

void RegisterLaLogStatusForCapture()
{
    SetLaLogStatusFactory([](QWidget *parent) -> std::unique_ptr<LaLogStatusView> {
        return std::make_unique<CaptureLogStatus>(parent);
    });
}
