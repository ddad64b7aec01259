#include "testing/OffscreenScreenLeak.h"

#include <QGuiApplication>
#include <QScreen>

#if defined(__SANITIZE_ADDRESS__)
#define JX_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JX_LEAK_CHECKS 1
#endif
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
