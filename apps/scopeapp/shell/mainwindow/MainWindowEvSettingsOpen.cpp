// The ribbon's EV file button: EV settings from a binary settings file or a JSON file applied to
// the active window (which enters EV mode), or an EV project handed to the file open.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/SystemConfig.h"

#include <QMessageBox>

// The file's extension alone picks the branch, in either letter case; a path with another ending
// is ignored without a message. Settings from both file types end in ApplyOpenedEvSettings, while
// a project leaves through the file open before that.
void MainWindow::on_bnOpenMEVFile_clicked()
{
    NoteOperation("on_bnOpenMEVFile_clicked", 0, 0);
    const QString filter = QStringLiteral("%1;;%2").arg(tr("Mirel EV Files") + QStringLiteral(" (*.MEV)"),
                                                        tr("JSON Files") + QStringLiteral(" (*.json)"));
    const QString path = modalDialogs().openFileName(this, tr("Select EV File"), resolveDocumentFolder(), filter);
    if (path.isEmpty())
        return;
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    const CtrlPanelParam copy = ctrlParam();
    const auto unreadable = [this] {
        QMessageBox box(QMessageBox::Warning, tr("Error"), tr("Unable to load the selected file!"), QMessageBox::Ok,
                        this);
        modalDialogs().execMessageBox(box);
    };
    if (path.endsWith(QLatin1String(".MEV"), Qt::CaseInsensitive)) {
        // Projects and plain settings files share the .MEV ending, so the file itself has to be
        // tested before the wizard tries to read it as settings.
        if (wavefile::IsEVProjectFile(path)) {
            // The project goes through the file open; the queue entry is this call's to remove.
            pendingOpenFiles.clear();
            pendingOpenFiles << path;
            openingPendingFile = true;
            on_bnOpenFile_clicked();
            // The open may have emptied the queue itself, and removeFirst must not run on an empty
            // list.
            if (!pendingOpenFiles.isEmpty())
                pendingOpenFiles.removeFirst();
            openingPendingFile = false;
            return;
        }
        EVSettings_UI wizard(copy.iChannelCount, 0, this);
        wizard.setFont(UserFont(1));
        if (!wizard.loadSettingsFile(path)) {
            unreadable();
            return;
        }
        ApplyOpenedEvSettings(wizard.settings());
    } else if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        // The loader works on a copy of the window's present settings, so a failed read leaves the
        // window's own untouched.
        EV_SETTINGS settings = w->evSettings();
        bool modified = false;
        if (!LoadEVSettingsJsonFile(path, settings, &modified)) {
            unreadable();
            return;
        }
        // The banner follows the file even when its settings are then refused.
        evReportModified = modified;
        UpdateTitle();
        RefreshModifiedBanner();
        ApplyOpenedEvSettings(settings);
    }
}

// The settings go in first because the window can refuse them: a refusal returns before the work
// mode, the control parameters or the results have changed.
void MainWindow::ApplyOpenedEvSettings(const EV_SETTINGS &settings)
{
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    if (!w->setEvSettings(settings)) {
        ShowJxMessageBox(tr("Invalid EV Value"), tr("EV settings channel value is invalid"), 2, tr("OK"), QString(),
                         this);
        return;
    }
    w->setWorkMode(WfmSubWnd::kEvMode);
    publishActiveWindow();
    CtrlPanelParam p = ctrlParam();
    // Each setter returns the change bits it caused. They are merged so that ApplyChangeFlags runs
    // once for both, after setCtrlParam has stored the edited local copy.
    const uint32_t mask = p.SetValidationMode(0) | p.SetEVRun(true);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 0);
    UpdateVaUtilLayout();
    if (acquisition)
        acquisition->ClearResults();
    bEVSettingsChanged = true;
}
