// Runs a script with Debian's Python (/usr/bin/python3, which carries the Debian modules the
// independent readers need), waits for it within a bound and hands back all it said.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace jxtest {

struct PythonRun
{
    bool finished = false;  // started and exited by itself within the time allowed
    int exitCode = -1;      // the script's exit code; -1 when it did not finish or was killed by a signal
    QByteArray out;         // standard output
    QByteArray err;         // standard error; why it did not run when it did not finish
    bool ok() const { return finished && exitCode == 0; }
};

// Runs python3 with `arguments` as given: a script path or "-c" and a script text first, then
// the script's own arguments. A script still running after `timeoutMs` is killed.
PythonRun RunPython(const QStringList &arguments, int timeoutMs = 120000);

// A script of the tree by its path below the source folder ("libs/x/tests/read.py"), with its arguments.
PythonRun RunPythonScript(const QString &sourcePath, const QStringList &arguments = {}, int timeoutMs = 120000);

// The files, each a name and its bytes, written into a fresh temporary folder, and the script of
// the tree run on their paths in the order given: a reader of what a test built. Files that
// cannot be written give a run that did not finish, "cannot write the files" in err.
PythonRun RunPythonScriptOnFiles(const QString &sourcePath, const std::vector<std::pair<QString, QByteArray>> &files,
                                 int timeoutMs = 120000);

// A reader's "name=value" lines by name (decimal values); lines without a name are passed over.
template <typename Value>
std::map<std::string, Value> NameValueLines(const QByteArray &out)
{
    std::map<std::string, Value> fields;
    for (const QByteArray &line : out.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            fields[line.left(eq).toStdString()] = std::is_unsigned<Value>::value ? Value(line.mid(eq + 1).toULongLong())
                                                                                 : Value(line.mid(eq + 1).toLongLong());
    }
    return fields;
}

// For test messages: "exit 1: <standard error>" and the like.
std::ostream &operator<<(std::ostream &out, const PythonRun &run);

} // namespace jxtest
