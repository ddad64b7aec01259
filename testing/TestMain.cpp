// Shared main of the GoogleTest programs: a QApplication on the offscreen platform (unless the
// environment names another), numbers in the C locale as the programs themselves set them.
#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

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

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
#ifdef JX_LEAK_CHECKS
    // Qt 5.15's offscreen platform never frees the screen it adds (nor what hangs off it); only
    // that screen is exempt from the leak check at exit.
    for (QScreen *screen : QGuiApplication::screens())
        __lsan_ignore_object(screen);
#endif
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
