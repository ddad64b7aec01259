#pragma once
// The command-line results the program entry hands to the main window, and the entry's reading
// of its command line: help, version, --host <type> and --port <port>.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QCommandLineParser;
class QCoreApplication;

struct StartupOptions
{
    QStringList positionalArguments; // passed on unchecked
    bool primaryInstance = false;
    QString hostType;                // empty when --host is absent
    quint16 port = 0;                // 0 when --port is absent, empty, not a number or above 65535
};

// The port text as a decimal unsigned 16-bit number; 0 for anything else.
quint16 ParsePortValue(const QString &text);

// Sets up parser with the program's description and options and processes the application's
// arguments; help, version and parse errors are answered with the parser's texts. Without
// exitCode the parser ends the process itself; with it, *exitCode is the code the program should
// end with at once (-1: go on).
StartupOptions ParseStartupOptions(QCoreApplication &app, QCommandLineParser &parser, bool primaryInstance,
                                   int *exitCode = nullptr);
// The same over an argument list (the program name first).
StartupOptions ParseStartupOptions(const QStringList &arguments, QCommandLineParser &parser, bool primaryInstance);
