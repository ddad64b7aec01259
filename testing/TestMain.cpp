// Shared main of the GoogleTest programs: a QApplication on the offscreen platform (unless the
// environment names another), numbers in the C locale as the programs themselves set them.
#include "testing/OffscreenScreenLeak.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ignoreOffscreenScreenLeaks();
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
