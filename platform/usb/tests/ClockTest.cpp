/*
 * Checks that the free time functions follow an installed ManualClock and that null takes it out
 * again.
 */
#include "platform/usb/UsbClock.h"

#include <gtest/gtest.h>

using namespace jxusb;

TEST(UsbClock, ManualClockAdvancesWithoutSleeping)
{
    ManualClock manual;
    setUsbClock(&manual);
    const uint64_t t0 = nowMs();
    sleepMs(5000);
    EXPECT_EQ(nowMs() - t0, 5000u);
    EXPECT_EQ(manual.sleptMs(), 5000u);
    setUsbClock(nullptr);
    EXPECT_NE(&usbClock(), &manual);
}
