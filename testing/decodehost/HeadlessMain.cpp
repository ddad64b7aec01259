// The main of a headless decode test: no Qt application, and no display to fall back on, so the
// plug-in runs as it would in a host without a screen.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
