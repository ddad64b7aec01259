/*
 * Routes time and sleep through one replaceable clock: a steady real one by default, or whatever
 * setUsbClock() installed, which the caller keeps alive.
 */
#include "platform/usb/UsbClock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace jxusb {

Clock::~Clock() = default;

namespace {
class RealClock : public Clock
{
public:
    uint64_t nowMs() override
    {
        using namespace std::chrono;
        // Steady time does not jump when the system date is changed, so only differences between
        // readings mean anything.
        return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void sleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};
RealClock g_real;
std::atomic<Clock *> g_clock{nullptr};
} // namespace

Clock &usbClock()
{
    Clock *c = g_clock.load();
    return c ? *c : g_real;
}

void setUsbClock(Clock *c)
{
    g_clock.store(c);
}

uint64_t ManualClock::nowMs() { return now_; }
void ManualClock::sleepMs(uint32_t ms)
{
    now_ += ms;
    slept_ += ms;
}
uint64_t ManualClock::sleptMs() const { return slept_; }

} // namespace jxusb
