// The quick start on simulated instruments: waits on the USB clock pass at once, on any thread,
// from the start until the watched window first shows (or the start-up object goes); its time is
// the real clock's throughout.
#include "core/app/SimulatedStartup.h"

#include "platform/usb/UsbClock.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Longer than any test program may run: a wait of this length that took its time would end the
// program by CTest's time-out.
constexpr uint32_t kLongWaitMs = 60u * 60u * 1000u;

// Whether a long wait on the USB clock returns at once on this thread and on another, with the
// clock's time moved by less than the wait.
bool waitsPassAtOnce()
{
    const uint64_t before = jxusb::nowMs();
    jxusb::sleepMs(kLongWaitMs);
    std::thread other([] { jxusb::sleepMs(kLongWaitMs); });
    other.join();
    return jxusb::nowMs() - before < kLongWaitMs;
}

bool waitsTakeTheirTime()
{
    const uint64_t before = jxusb::nowMs();
    jxusb::sleepMs(20);
    return jxusb::nowMs() - before >= 20;
}

} // namespace

TEST(SimulatedStartup, WaitsPassAtOnceUntilTheWindowFirstShows)
{
    QWidget window;
    {
        SimulatedStartup startup;
        startup.endWhenShown(&window);
        EXPECT_TRUE(waitsPassAtOnce());
        // Hidden windows and other widgets' showing do not end it.
        QWidget other;
        other.show();
        window.hide();
        EXPECT_TRUE(startup.running());
        EXPECT_TRUE(waitsPassAtOnce());
        window.show();
        EXPECT_FALSE(startup.running());
        EXPECT_TRUE(waitsTakeTheirTime());
        // A second showing changes nothing.
        window.hide();
        window.show();
        EXPECT_TRUE(waitsTakeTheirTime());
    }
    EXPECT_TRUE(waitsTakeTheirTime());
}

TEST(SimulatedStartup, EndsAtOnceOnAShownWindowAndWhenItGoes)
{
    QWidget shown;
    shown.show();
    {
        SimulatedStartup startup;
        startup.endWhenShown(&shown);
        EXPECT_FALSE(startup.running());
        EXPECT_TRUE(waitsTakeTheirTime());
    }
    {
        QWidget never;
        SimulatedStartup startup;
        startup.endWhenShown(&never);
        EXPECT_TRUE(waitsPassAtOnce());
    }
    // The window never showed: its going ends the start-up.
    EXPECT_TRUE(waitsTakeTheirTime());
}
