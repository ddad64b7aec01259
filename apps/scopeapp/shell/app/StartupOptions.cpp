#include "apps/scopeapp/shell/app/StartupOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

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
    const quint16 port = text.toUShort(&ok, 10);
    return ok ? port : 0;
}

StartupOptions ParseStartupOptions(QCoreApplication &app, QCommandLineParser &parser, bool primaryInstance)
{
    setUp(parser);
    parser.process(app);
    return collect(parser, primaryInstance);
}

StartupOptions ParseStartupOptions(const QStringList &arguments, QCommandLineParser &parser, bool primaryInstance)
{
    setUp(parser);
    parser.process(arguments);
    return collect(parser, primaryInstance);
}
