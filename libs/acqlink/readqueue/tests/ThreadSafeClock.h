// Virtual time that several threads may sleep on at once: a sleep advances the time at once.
#pragma once

#include "platform/usb/UsbClock.h"

#include <atomic>

class ThreadSafeClock : public jxusb::Clock
{
public:
    uint64_t nowMs() override { return now_.load(); }
    void sleepMs(uint32_t ms) override { now_.fetch_add(ms); }

private:
    std::atomic<uint64_t> now_{1000000};
};
