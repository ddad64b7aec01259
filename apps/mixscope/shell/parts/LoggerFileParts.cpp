/*
 * Hooks logic-analyser logs into the file commands by filling four entries of the shared
 * fileCommandParts() object with captureless lambdas. The check and the recognition first ask
 * hasLogSuffix(), so a name it refuses passes through them untouched; the open and convert entries
 * run their dialog on whatever name they are given. No state is kept here between calls.
 */
#include "apps/mixscope/shell/parts/LoggerFileParts.h"

#include "apps/mixscope/files/logger/LaLogCheck.h"
#include "apps/mixscope/files/logger/LaLogCvtDlg.h"
#include "apps/mixscope/files/logger/LaLogOpenDlg.h"
#include "apps/mixscope/files/logger/LoggerFileHeader.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "apps/mixscope/services/system/DeviceFamilies.h"
#include "core/seams/ModalDialogs.h"

namespace {

// A logic-analyser log: the protocol analyser's logger parts share the suffix but start as
// projects, and open as projects.
bool hasLogSuffix(const QString &name)
{
    // The suffix alone does not decide: "run.LOG" counts as a log whatever its case, but not when
    // the file starts with a project head. The head is looked at only for names that end in .log.
    return name.endsWith(QLatin1String(".log"), Qt::CaseInsensitive) && !ProjectFile::hasProjectHead(name);
}

} // namespace

void RegisterLoggerFileParts()
{
    FileCommandParts &parts = fileCommandParts();
    // Returns the name to go on with: the given one unchanged for other files, otherwise whatever
    // checkFile() answers.
    parts.checkLoggerFile = [](const QString &name, QWidget *parent) {
        if (!hasLogSuffix(name))
            return name;
        LaLogCheck check(parent);
        return check.checkFile(name, parent);
    };
    parts.isLoggerFile = [](const QString &name, int *family) {
        if (!hasLogSuffix(name))
            return false;
        LA_LOG_HEADER header = {};
        // The header is read only if the init call succeeded, and header stays zeroed otherwise.
        // The two calls below run in either case, so a failed read also ends with the file
        // released and the log closed.
        const bool read = AnalyserPort::laLogInit(-1) && ReadLoggerFileHeader(name, header);
        AnalyserPort::laLogReadFile(nullptr);
        AnalyserPort::laLogClose(-1);
        // A log whose header cannot be read goes on to the open dialog, which then is not
        // shown: it is no other product's file.
        if (family)
            *family = read ? DeviceFamilyOfModel(int(header.modelId)) : AnalyserPort::modelFamily();
        return true;
    };
    parts.runLoggerOpenDialog = [](const QString &name, QWidget *parent) {
        VKRMainWindow *main = qobject_cast<VKRMainWindow *>(parent);
        // The cast yields null for a parent that is not the main window. isLoaded() is asked
        // before the dialog runs, so a log that did not load and a cancelled dialog both end as an
        // empty name.
        LaLogOpenDlg dialog(name, main, main);
        if (!dialog.isLoaded() || modalDialogs().execDialog(dialog) != QDialog::Accepted)
            return QString();
        return dialog.loadFileName();
    };
    parts.runLoggerConvertDialog = [](const QString &log, const QString &destination, const QList<int> *list,
                                      QWidget *parent) {
        VKRMainWindow *main = qobject_cast<VKRMainWindow *>(parent);
        LaLogCvtDlg dialog(log, destination, list, 0, main, main);
        modalDialogs().execDialog(dialog);
    };
}
