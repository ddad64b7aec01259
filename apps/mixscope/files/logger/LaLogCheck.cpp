/*
 * Decides which path of a logger file is to be opened. It opens a checking session, asks for the
 * file's state and, if the user agrees, repairs it into a new file on a pool thread while a modal
 * box keeps the event loop running. The pool task reports through variables in the waiting frame
 * and then by a signal that closes the box. Each way out of the check closes the session again.
 */
#include "apps/mixscope/files/logger/LaLogCheck.h"

#include "apps/mixscope/files/logger/JxBusyDialog.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "core/seams/ModalDialogs.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Check codes the repair cannot help: shorter than a header, wrong signature, wrong version.
bool passesOn(int32_t code)
{
    return code == 2 || code == 9 || code == 10;
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    // canonicalFilePath() resolves links but is empty for a file that does not exist, so a new
    // target is compared by its absolute path.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace

QString LaLogCheck::checkFile(const QString &path, QWidget *parent)
{
    if (!AnalyserPort::laLogInit(-1)) {
        AnalyserPort::laLogClose(-1);
        return QString();
    }
    const QByteArray local = path.toUtf8();
    int32_t code = 0;
    if (!AnalyserPort::laLogIsCorrupted(local.constData(), &code) || passesOn(code)) {
        AnalyserPort::laLogClose(-1);
        return path;
    }
    QMessageBox question(QMessageBox::Question, tr("File contents corrupted!"),
                         tr("File contents corruption detected!\r\nWould you like to repair the log file and save "
                            "the repaired version as a new file?"),
                         QMessageBox::Yes | QMessageBox::No, parent);
    // Declining the repair still opens the damaged file, whereas cancelling the file choice below
    // opens nothing.
    if (modalDialogs().execMessageBox(question) != QMessageBox::Yes) {
        AnalyserPort::laLogClose(-1);
        return path;
    }
    const QString target = chooseTarget(path, parent);
    if (target.isEmpty()) {
        AnalyserPort::laLogClose(-1);
        return QString();
    }

    // The pool task writes to these three locals, so this frame must not end before the finish
    // signal.
    double progress = 0.0;
    bool success = false;
    int32_t error = 0;
    auto *busy = new JxBusyDialog(&progress, parent);
    // Connected before the task starts, so the signal cannot be missed. It is emitted on another
    // thread and therefore queued; even a repair that ends before exec() closes the box once its
    // loop runs.
    connect(this, &LaLogCheck::sigRepairFinished, busy, &QDialog::close);
    // The future is not kept: the busy box waits for the finish signal, which outlives nothing
    // the task uses (paths copied, results in this frame).
    QtConcurrent::run(this, &LaLogCheck::repairFile, path, target, &success, &error, &progress);
    busy->setWindowTitle(tr("Repairing..."));
    busy->exec();
    delete busy;

    if (success) {
        AnalyserPort::laLogClose(-1);
        return target;
    }
    char text[1024] = {};
    int32_t length = sizeof text;
    AnalyserPort::laLogRepairErrMsg(&error, text, &length);
    // The length is bounded by the buffer, so a text that fills all 1024 bytes without a
    // terminator is still read correctly.
    QMessageBox failed(QMessageBox::Warning, tr("File Repair failed"),
                       tr("File Repair Failed\r\n") + QString::fromUtf8(text, int(qstrnlen(text, sizeof text))),
                       QMessageBox::Ok, parent);
    modalDialogs().execMessageBox(failed);
    AnalyserPort::laLogClose(-1);
    return QString();
}

// The repair writes beside its target and renames it into place, so the damaged file itself
// would be replaced, though the question offers a new file: that target is refused.
QString LaLogCheck::chooseTarget(const QString &path, QWidget *parent)
{
    for (;;) {
        const QString target = modalDialogs().saveFileName(parent, tr("Select New Log File Save Directory"), path,
                                                           QStringLiteral("*.log"));
        // An empty name means the user cancelled and ends the loop too.
        if (target.isEmpty() || !sameFile(target, path))
            return target;
        QMessageBox refused(QMessageBox::Warning, tr("Error"),
                            tr("The repaired file cannot replace the damaged file. Please choose a new file name."),
                            QMessageBox::Ok, parent);
        modalDialogs().execMessageBox(refused);
    }
}

void LaLogCheck::repairFile(const QString &source, const QString &target, bool *success, int32_t *error,
                            double *progress)
{
    const QByteArray from = source.toUtf8();
    const QByteArray to = target.toUtf8();
    *success = AnalyserPort::laLogRepair(from.constData(), to.constData(), error, progress) != 0;
    // Must stay the last step: once the box closes, the waiting frame reads the results and goes
    // away with them.
    emit sigRepairFinished();
}
