#pragma once
// The analyser program's start-up after its application object exists: the command line, the
// start file, the binding of the run time, the hand-over to the main window's device start-up and
// the event loop. main() runs it; tests run it in process with an event loop of their own.

#include "core/remote/JxVISAMonitorDlg.h"   // completes RemoteControlSettings.h
#include "apps/mixscope/remote/RemoteControlSettings.h"
#include "apps/mixscope/services/binding/QNP_FW_TRIG_INFO.h"

#include <QProxyStyle>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class JxVISA;
class VKRMainWindow;

// Registers QNP_FW_TRIG_INFO (and its reference name) once; the type id.
int registerFwTrigInfoType();

struct MixscopeCommandLine
{
    RemoteServerOptions options;
    QStringList positional;
};

// The parser of the program: standard version and help options, "host" and "port". The port is
// the decimal number given, 0 when absent or not a number.
MixscopeCommandLine ParseMixscopeCommandLine(const QStringList &arguments);
// The same over the application's arguments; help and version are answered (and the process
// ends) as the parser does.
MixscopeCommandLine ProcessMixscopeCommandLine();

// Deletes "Mirel Petrasol.*" and "Mirel Logic Analyzer.*" in the system temporary folder; true
// when every deletion succeeded.
bool CleanupTempFiles();

// Combo boxes open a plain list.
class myStyle : public QProxyStyle
{
public:
    explicit myStyle(const QString &key);
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

// From the main window's wiring to the unbinding of the run time: gives the exit code, non-zero
// when the run time cannot be bound (the event loop then never runs). demoMode skips the
// clean-up of temporary files; eventLoop runs the event loop and gives its result.
int RunMixscope(VKRMainWindow &window, const MixscopeCommandLine &commandLine, JxVISA *server, bool demoMode,
                const std::function<int()> &eventLoop);

// Exit code when the run time cannot be bound.
constexpr int kNoRuntimeExitCode = 1;
