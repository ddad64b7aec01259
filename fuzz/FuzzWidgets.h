#pragma once
// The start of the fuzz targets that drive real widgets: one offscreen application for the
// whole run, never destroyed (Qt's font and platform caches stay reachable), its screens kept
// out of the leak report.

#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QScreen>

#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <string>

namespace fuzz {

// Quiet Qt, HOME in the scratch folder, the offscreen platform and the application under
// programName. Call once, from LLVMFuzzerInitialize.
inline void StartOffscreenApplication(const char *programName)
{
    QuietQt();
    setenv("HOME", ScratchFolder().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static std::string name = programName;
    static char *argv[] = {name.data(), nullptr};
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
    for (QScreen *screen : QGuiApplication::screens())
        __lsan_ignore_object(screen);
}

} // namespace fuzz
