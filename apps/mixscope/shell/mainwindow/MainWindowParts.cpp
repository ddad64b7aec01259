/*
 * Supplies the main window with its real dialogs and lets a test put others in their place.
 * Callers go through mainWindowParts(), which returns the installed parts or else the single
 * ProgramParts object. Dialogs handed out as plain QDialog pointers come back to the same object
 * for updates, whereas the busy job and the about box live on the stack and are over when the call
 * returns.
 */
#include "apps/mixscope/shell/mainwindow/MainWindowParts.h"

#include <QApplication>

#include "apps/mixscope/protocol/PAAboutDlg.h"
#include "apps/mixscope/protocol/PAInitDlg.h"
#include "apps/mixscope/protocol/PAWaitStopDlg.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/stacking/cMultiDevDlg.h"
#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "core/seams/ModalDialogs.h"

MainWindowParts::~MainWindowParts() = default;

namespace {

// The program's own: the protocol analyser's start-up, busy and about dialogs and the
// multi-device dialog.
class ProgramParts final : public MainWindowParts
{
public:
    QDialog *createInitDialog(const QString &title) override
    {
        auto *dialog = new PAInitDlg;
        dialog->setWindowTitle(title);
        return dialog;
    }

    void showStartupText(QDialog *initDialog, const QString &text) override
    {
        // The cast is unchecked: the dialog must be one that createInitDialog of this class
        // returned. setPrepareProgress relies on createPrepareDialog in the same way.
        static_cast<PAInitDlg *>(initDialog)->ShowStartupText(text);
    }

    QDialog *createPrepareDialog(VKRMainWindow *mainWindow, int step) override
    {
        auto *dialog = new PAWaitStopDlg(mainWindow);
        dialog->SetPrepareStep(mainWindow, step);
        return dialog;
    }

    void setPrepareProgress(QDialog *dialog, int value) override
    {
        static_cast<PAWaitStopDlg *>(dialog)->SetProgressValue(value);
    }

    void runBusyJob(VKRMainWindow *mainWindow, int kind, QMdiSubWindow *window, const QString &title) override
    {
        PAWaitStopDlg dialog(mainWindow);
        // A reference to the main window's own pending record, not a copy, so the record has to be
        // filled in before this call. The save-as form even keeps the address of its option.
        VKRMainWindow::FileJob &job = const_cast<VKRMainWindow::FileJob &>(mainWindow->pendingFileJob());
        switch (kind) {
        case VKRMainWindow::JobReconnect: dialog.SetResume(mainWindow); break;
        case VKRMainWindow::JobFileSave: dialog.SetFileProcess(mainWindow, job.view, job.fileName, job.okWindow); break;
        case VKRMainWindow::JobFileOpen: dialog.SetFileOpen(mainWindow, job.fileName, job.value); break;
        case VKRMainWindow::JobSaveAs:
            dialog.SetSaveAs(mainWindow, job.view, job.view, job.okWindow, &job.option, false);
            break;
        case VKRMainWindow::JobAnalogSave:
            dialog.SetAnalogSave(mainWindow, job.view, job.view, job.okWindow,
                                 reinterpret_cast<const uint8_t *>(job.analogRecord.constData()));
            break;
        case VKRMainWindow::JobConvertToLa:
            // The busy dialog has no form of its own for the conversion yet: it runs at once,
            // under the wait cursor.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Runs on the calling thread and returns early, so the dialog built above is never
            // shown.
            mainWindow->runJob(kind, window);
            QApplication::restoreOverrideCursor();
            return;
        default: dialog.SetWindowProcess(mainWindow, window); break;
        }
        if (!title.isEmpty())
            dialog.SetTitle(title);
        // Nobody answers it: it closes itself when the job is over.
        dialog.exec();
    }

    void runAbout(QWidget *parent) override
    {
        PAAboutDlg about(parent);
        modalDialogs().execDialog(about);
    }

    cDeviceManager::DeviceChooser deviceChooser() override { return programDeviceChooser(); }
};

MainWindowParts *g_parts = nullptr;

} // namespace

cDeviceManager::DeviceChooser programDeviceChooser()
{
    // The list is written only when the dialog is accepted; after a cancel it is left as the
    // caller passed it, and the result is false.
    return [](const PA_DEV_MODEL_INFO *records, int count, bool stackDetection, QList<int> *chosen) {
        cMultiDevDlg dialog(count, records, stackDetection);
        if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
            return false;
        *chosen = dialog.selectedDevices();
        return true;
    };
}

MainWindowParts &mainWindowParts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static ProgramParts own;
    return g_parts ? *g_parts : own;
}

void setMainWindowParts(MainWindowParts *parts)
{
    // Only the pointer is kept, so whoever installs parts has to pass nullptr before destroying
    // them.
    g_parts = parts;
}
