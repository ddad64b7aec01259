/*
 * Takes the program from its parsed command line to its exit code. RunMixscope wires the window to
 * the remote server, sets application-wide style and quit behaviour, clears temporary files,
 * chooses the start file, and then binds the run time before the window's start-up and the event
 * loop. The order matters: the native window handle is handed over before the run time loads, and
 * the run time is unloaded only after the event loop has returned. Numbered trace steps mark how
 * far a start got.
 */
#include "apps/mixscope/shell/mainwindow/ProgramEntry.h"

#include "common/pictures/Pictures.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/services/startup/StartupTrace.h"
#include "core/remote/JxVISA.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMetaType>

namespace {

constexpr int kTraceFile = 1;

void trace(int step)
{
    StartupTrace::recordCurrent(kTraceFile, step);
}

// The parser is built the same way for the program and for tests.
void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("ZUV"));
    parser.addVersionOption();
    parser.addHelpOption();
    parser.addOption({QStringLiteral("host"), QStringLiteral("Select JxVISA server host <type>"), QStringLiteral("type")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("Select JxVISA host <port>"), QStringLiteral("port")});
}

MixscopeCommandLine fromParser(const QCommandLineParser &parser)
{
    MixscopeCommandLine out;
    out.options.host = parser.value(QStringLiteral("host"));
    bool ok = false;
    const int port = parser.value(QStringLiteral("port")).toInt(&ok, 10);
    out.options.port = ok ? quint16(port) : 0;
    out.positional = parser.positionalArguments();
    return out;
}

// The start file: the first positional argument, or the first page of the last environment
// when the user asked for it and its file still exists.
void chooseStartFile(VKRMainWindow &window, const QStringList &positional)
{
    if (positional.isEmpty()) {
        trace(206);
        // Each condition below must hold, or strStartFile and fResumeLast stay as they were: the
        // setting is on, the environment file opens (preparePath gives 0), it counts at least one
        // page, and that first page still exists on disk.
        if (EnvSettingValue(4).toBool()) {
            EnvSettingsFile pages;
            if (pages.preparePath(WorkingFolder() + QStringLiteral("LastEnvironment.kzr"), 0) == 0) {
                int count = 0;
                pages.readInt(QStringLiteral("ENV_PAGE_COUNT"), count, 0);
                if (count != 0) {
                    QString page;
                    pages.readString(QStringLiteral("ENV_PAGE_0"), page, QString());
                    if (!page.isEmpty() && QFile::exists(page)) {
                        window.strStartFile = page;
                        window.fResumeLast = true;
                    }
                }
            }
        }
        trace(229);
    } else {
        trace(199);
        window.strStartFile = positional.first();
        trace(202);
    }
}

} // namespace

int registerFwTrigInfoType()
{
    // The static runs the registration once, however often this is called. Qt looks up the
    // argument types of queued signals by name, so the reference spelling is registered as well.
    static const int id = [] {
        const int type = qRegisterMetaType<QNP_FW_TRIG_INFO>("QNP_FW_TRIG_INFO");
        qRegisterMetaType<QNP_FW_TRIG_INFO>("QNP_FW_TRIG_INFO&");
        return type;
    }();
    return id;
}

MixscopeCommandLine ParseMixscopeCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    // parse() neither prints nor ends the process, unlike process() below, and its result is
    // ignored: after a bad option the values that could be read are still returned.
    parser.parse(arguments);
    return fromParser(parser);
}

MixscopeCommandLine ProcessMixscopeCommandLine()
{
    QCommandLineParser parser;
    addOptions(parser);
    parser.process(*QCoreApplication::instance());
    return fromParser(parser);
}

bool CleanupTempFiles()
{
    QDir temp(QDir::tempPath());
    bool ok = true;
    const QStringList names = temp.entryList({QStringLiteral("Mirel Petrasol.*"), QStringLiteral("Mirel Logic Analyzer.*")},
                                             QDir::Files | QDir::Readable | QDir::Writable | QDir::NoDotAndDotDot);
    // The removal stands before "&& ok", so one failed deletion does not stop the later files from
    // being tried.
    for (const QString &name : names)
        ok = QFile::remove(temp.filePath(name)) && ok;
    return ok;
}

myStyle::myStyle(const QString &key) : QProxyStyle(key) {}

int myStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                       QStyleHintReturn *returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int RunMixscope(VKRMainWindow &window, const MixscopeCommandLine &commandLine, JxVISA *server, bool demoMode,
                const std::function<int()> &eventLoop)
{
    QObject::connect(&window, &VKRMainWindow::exited, qApp, &QCoreApplication::quit);
    if (server) {
        QObject::connect(server, &JxVISA::receivedCommand, &window, &VKRMainWindow::receivedCommand);
        QObject::connect(&window, &VKRMainWindow::storeResponse, server, &JxVISA::storeResponse);
        QObject::connect(server, &JxVISA::receivedJSONFile, &window, &VKRMainWindow::receivedJSONFile);
        QObject::connect(server, &JxVISA::requestJSONFile, &window, &VKRMainWindow::requestJSONFile);
        QObject::connect(&window, &VKRMainWindow::storeJSONResponse, server, &JxVISA::storeJSONResponse);
    }
    // The main window starts hidden and can be hidden to the tray, so a closing dialog could
    // otherwise count as the last window and end the program. Quitting comes from the exited
    // signal connected above.
    QApplication::setQuitOnLastWindowClosed(false);
    registerFwTrigInfoType();
    trace(128);
    QApplication::setWheelScrollLines(1);
    // QApplication takes ownership of the style object.
    QApplication::setStyle(new myStyle(QStringLiteral("Fusion")));
    InitPictures(); // the program's icon is among them
    window.setWindowIcon(QIcon(QStringLiteral(":/icon/res/ZUV_AP.png")));
    window.setVisible(false);

    if (!demoMode) {
        // Both clean-ups run before either result is tested, so a failure in the first does not
        // skip the second, and the user sees one message for the two.
        const bool files = CleanupTempFiles();
        const bool folder = RemoveFolderContents(TempFolder());
        if (!files || !folder)
            VKRMainWindow::showTempCleanupError();
    }
    chooseStartFile(window, commandLine.positional);
    // winId() creates the native window if there is none yet, so a valid handle exists although
    // the window is still hidden.
    AnalyserPort::setWindowHandle(uint64_t(window.winId()));

    trace(233);
    // On this return neither startUp nor the event loop has run, and there is nothing to unload.
    if (!AnalyserPort::load())
        return kNoRuntimeExitCode;
    trace(236);
    window.startUp();
    trace(238);
    const int code = eventLoop();
    trace(241);
    // The window belongs to the caller and is still alive here, so its destructor runs after the
    // run time has been unloaded.
    AnalyserPort::unload();
    return code;
}
