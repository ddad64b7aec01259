#pragma once
// Runs a short script with Debian's Python and gives what it printed, trimmed.

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString runPython(const QString &script, const QStringList &args = {}, int *exitCode = nullptr)
{
    QProcess python;
    python.start(QStringLiteral(JX_PYTHON3), QStringList{QStringLiteral("-c"), script} + args);
    python.waitForFinished(60000);
    if (exitCode)
        *exitCode = python.exitStatus() == QProcess::NormalExit ? python.exitCode() : -1;
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}
