/*
 * Declares the program's options on a parser, reads the command line and copies the result into a
 * StartupOptions. Both ParseStartupOptions overloads start with setUp and end in collect, so the
 * parser must come in without these options. How help, version and errors end depends on exitCode:
 * without it the parser ends the process, with it a code goes back to the caller.
 */
#include "apps/scopeapp/shell/app/StartupOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const char kHostOption[] = "host";
const char kPortOption[] = "port";

void setUp(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Mirel Digital Storage Oscilloscope"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QString::fromLatin1(kHostOption),
                                        QStringLiteral("Select JxVISA server host <type>"), QStringLiteral("type")));
    parser.addOption(QCommandLineOption(QString::fromLatin1(kPortOption), QStringLiteral("Select JxVISA host <port>"),
                                        QStringLiteral("port")));
}

StartupOptions collect(const QCommandLineParser &parser, bool primaryInstance)
{
    StartupOptions options;
    options.positionalArguments = parser.positionalArguments();
    options.primaryInstance = primaryInstance;
    options.hostType = parser.value(QString::fromLatin1(kHostOption));
    options.port = ParsePortValue(parser.value(QString::fromLatin1(kPortOption)));
    return options;
}

} // namespace

quint16 ParsePortValue(const QString &text)
{
    bool ok = false;
    // Base 10 is fixed, so "0x50" fails; "65535" passes and "65536" gives 0.
    const quint16 port = text.toUShort(&ok, 10);
    return ok ? port : 0;
}

StartupOptions ParseStartupOptions(QCoreApplication &app, QCommandLineParser &parser, bool primaryInstance,
                                   int *exitCode)
{
    setUp(parser);
    if (!exitCode) {
        // Returns only when the arguments parsed and neither help nor version was asked for.
        parser.process(app);
        return collect(parser, primaryInstance);
    }
    // The parser's own answers end the process inside it, past every destructor, so that the
    // application object's instance marker would outlive it; the same texts are printed here
    // and the caller ends the program the normal way.
    *exitCode = -1;
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.errorText()));
        *exitCode = 1;
    } else if (parser.isSet(QStringLiteral("help-all"))) {
        // The process ends inside this call, so the -1 set above does not reach the caller.
        parser.process(app);  // the toolkit's own options as well: its answer is its own
    } else if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        *exitCode = 0;
    } else if (parser.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        *exitCode = 0;
    }
    std::fflush(stdout);
    // Filled in after an error or a help text as well, so the caller has to look at *exitCode
    // first.
    return collect(parser, primaryInstance);
}

StartupOptions ParseStartupOptions(const QStringList &arguments, QCommandLineParser &parser, bool primaryInstance)
{
    setUp(parser);
    parser.process(arguments);
    return collect(parser, primaryInstance);
}
