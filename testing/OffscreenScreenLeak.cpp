/*
 * Tells LeakSanitizer to ignore each screen Qt lists at the time of the call, if JX_LEAK_CHECKS is
 * defined.
 */
#include "testing/OffscreenScreenLeak.h"

#include <QGuiApplication>
#include <QScreen>

#include "testing/SanitizerBuild.h"

#if JX_ADDRESS_SANITIZER
#define JX_LEAK_CHECKS 1
#endif
#ifdef JX_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

void ignoreOffscreenScreenLeaks()
{
#ifdef JX_LEAK_CHECKS
    for (QScreen *screen : QGuiApplication::screens())
        __lsan_ignore_object(screen);
#endif
}
