// Builds the application object as the program does and says what it decided: each warning box
// shown as "box <title>|<text>", then "mode demo" or "mode normal". With --hold it keeps the
// application object (and so the lock) until its standard input closes or it is killed.
#include "core/app/SingleApplication.h"
#include "testing/OffscreenScreenLeak.h"
#include "testing/ScriptedModalDialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool hold = argc > 1 && std::strcmp(argv[1], "--hold") == 0;
    ScriptedModalDialogs dialogs;
    SingleApplication app(argc, argv);
    ignoreOffscreenScreenLeaks();
    for (const ShownMessageBox &box : dialogs.shown())
        std::printf("box %s|%s\n", box.title.toUtf8().constData(), box.text.toUtf8().constData());
    std::printf("mode %s\n", SingleApplication::isDemoMode() ? "demo" : "normal");
    std::fflush(stdout);
    if (hold) {
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
        }
    }
    return 0;
}
