// The registered remote-command handlers on any argument list, run on a logic-analyser window
// without an instrument as the interpreter runs them. The first two bytes pick the command type
// among those registered; the rest is split at NUL bytes into the arguments (at most 64). Every
// handler answers Done, Text, Data or an error code, and leaves the window usable. Commands that
// start a capture, open a trigger dialog, start the customized report's worker, or read or write
// files the input would name are left out: a reader of a client's path is the file's reader, and
// those are fuzzed on their own.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "fuzz/FuzzWidgets.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <sanitizer/lsan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

const uint32_t kLeftOut[] = {0x2001, 0x200E, 0x2106, 0x2124, 0x2144, 0x2166, 0x216A, 0x2203, 0x2206};

VKRMainWindow *g_main = nullptr;
LaSubWindow *g_window = nullptr;
QList<uint32_t> g_types;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("mixscope");
    RegisterLaRemoteCommands();
    for (uint32_t type : LaRemoteCommandTypes())
        if (std::find(std::begin(kLeftOut), std::end(kLeftOut), type) == std::end(kLeftOut))
            g_types << type;
    static TestSubWindowHost host;
    // Made once and kept for the run: building a window per input would measure only that.
    g_main = new VKRMainWindow();
    g_window = new LaSubWindow(&host);
    g_window->resize(800, 600);
    __lsan_ignore_object(g_main);
    __lsan_ignore_object(g_window);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || g_types.isEmpty())
        return 0;
    const uint32_t type = g_types.at(int((data[0] | (data[1] << 8)) % g_types.size()));
    QStringList args;
    const QByteArray rest(reinterpret_cast<const char *>(data + 2), int(size - 2));
    for (const QByteArray &part : rest.split('\0')) {
        if (args.size() == 64)
            break;
        args << QString::fromUtf8(part);
    }
    const RemoteCommands::Handler handler = RemoteCommands::handlerOf(type);
    if (!handler)
        std::abort();
    QString reply;
    const int result = handler(*g_main, g_window, args, reply);
    const bool answer = result == RemoteCommands::kDone || result == RemoteCommands::kText ||
                        result == RemoteCommands::kData || (result >= 2 && result < 10000);
    if (!answer)
        std::abort();
    QCoreApplication::processEvents();
    return 0;
}
