/*
 * Hooks a modal run of the wizard into the file commands; the callback returns the written
 * project's path, or a null string when the dialog is cancelled or holds no output path.
 */
#include "apps/mixscope/files/import/wizard/ImportWizardPart.h"

#include "apps/mixscope/files/import/wizard/JxImportWizardDlg.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "core/seams/ModalDialogs.h"

void RegisterImportWizard()
{
    fileCommandParts().runImportWizard = [](QWidget *parent) {
        JxImportWizardDlg wizard(nullptr, 0, AnalyserPort::demoMode(), parent);
        QString file;
        if (modalDialogs().execDialog(wizard) != QDialog::Accepted || !wizard.getOutputFile(file))
            return QString();
        return file;
    };
}
