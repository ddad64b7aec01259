/*
 * Writes the optional diagnostic files, checking on every call that the folder exists and never
 * creating it.
 */
#include "apps/mixscope/records/capture/CaptureDiagnostics.h"

#include "core/settings/Folders.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QString CaptureDiagnosticsFolder() { return WorkingFolder() + "Diagnostics/"; }

bool WriteFwInfoDump(const uint8_t *block, int size)
{
    const QString folder = CaptureDiagnosticsFolder();
    if (!block || size <= 0 || !QDir(folder).exists())
        return false;
    // QSaveFile writes to a temporary file and replaces the old dump only on commit, so a failed
    // write leaves the previous one intact.
    QSaveFile file(folder + "FwTrigInfo.bin");
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(reinterpret_cast<const char *>(block), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool TraceLine(const char *text, int number)
{
    const QString folder = CaptureDiagnosticsFolder();
    if (!QDir(folder).exists())
        return false;
    QFile file(folder + "traceZUV.txt");
    if (!file.open(QIODevice::Append))
        return false;
    // A null text leaves just the space and the number; the file is reopened for each line.
    const QByteArray line = QByteArray(text ? text : "") + ' ' + QByteArray::number(number) + "\r\n";
    return file.write(line) == line.size();
}
