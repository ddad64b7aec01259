#include "testing/python/RunPython.h"
#include "testing/TimeFactor.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace jxtest {

PythonRun RunPython(const QStringList &arguments, int timeoutMs)
{
    PythonRun run;
    QProcess python;
    python.start(QStringLiteral(JX_PYTHON3), arguments);
    if (!python.waitForStarted(jx::test::HangBound())) {
        run.err = "cannot start " JX_PYTHON3 ": " + python.errorString().toUtf8();
        return run;
    }
    if (!python.waitForFinished(jx::test::HangBound(timeoutMs))) {
        python.kill();
        python.waitForFinished(jx::test::HangBound());
        run.out = python.readAllStandardOutput();
        run.err = python.readAllStandardError() + "\n" JX_PYTHON3 " did not finish within " +
                  QByteArray::number(timeoutMs) + " ms";
        return run;
    }
    run.out = python.readAllStandardOutput();
    run.err = python.readAllStandardError();
    if (python.exitStatus() != QProcess::NormalExit) {
        run.err += "\n" JX_PYTHON3 " crashed";
        return run;
    }
    run.finished = true;
    run.exitCode = python.exitCode();
    return run;
}

PythonRun RunPythonScript(const QString &sourcePath, const QStringList &arguments, int timeoutMs)
{
    return RunPython(QStringList{QStringLiteral(JX_SOURCE_DIR "/") + sourcePath} + arguments, timeoutMs);
}

PythonRun RunPythonScriptOnFiles(const QString &sourcePath, const std::vector<std::pair<QString, QByteArray>> &files,
                                 int timeoutMs)
{
    QTemporaryDir dir;
    QStringList paths;
    for (const auto &[name, bytes] : files) {
        QFile f(dir.filePath(name));
        if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            PythonRun failed;
            failed.err = "cannot write the files";
            return failed;
        }
        paths << f.fileName();
    }
    return RunPythonScript(sourcePath, paths, timeoutMs);
}

std::ostream &operator<<(std::ostream &out, const PythonRun &run)
{
    if (!run.finished)
        return out << "did not finish: " << run.err.toStdString();
    return out << "exit " << run.exitCode << ": " << run.err.toStdString();
}

} // namespace jxtest
