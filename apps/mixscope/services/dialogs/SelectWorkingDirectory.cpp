/*
 * Runs the folder dialog and, for the first choice only, writes the accepted folder to the
 * settings file as well.
 */
#include "apps/mixscope/services/dialogs/SelectWorkingDirectory.h"

#include "apps/mixscope/services/dialogs/WorkDirSelDlg.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvPropertyTable.h"
#include "core/settings/EnvSettingsFile.h"

#include <QCoreApplication>

QString SelectWorkingDirectory(const QString &current, QWidget *parent, bool initial)
{
    WorkDirSelDlg dialog(current, parent);
    if (initial)
        dialog.setWindowTitle(QCoreApplication::translate("EnvSettingDlg", "Initial Working Directory Setting"));
    // The empty text tells the caller that nothing was chosen.
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return QString();
    const QString folder = dialog.path();
    if (initial) {
        const QString settings = EnvSettingsFilePath();
        EnvSettingsFile file;
        // Storing is optional: without a usable settings file the folder is still returned, but
        // neither file nor cache changes.
        if (!settings.isEmpty() && file.preparePath(settings, 0) == 0) {
            file.writeString(QString::fromLatin1(EnvPropertyRow(kEnvWorkingDirectory).label), folder);
            ReloadEnvSettingCache();
        }
    }
    return folder;
}
