// Clock and sleep seam for every wait around USB traffic (configuration loads, re-enumeration,
// retries), so that tests run the waits on virtual time.
#pragma once

#include "platform/usb/UsbApi.h"

#include <cstdint>

namespace jxusb {

class JXUSB_API Clock
{
public:
    virtual ~Clock();
    virtual uint64_t nowMs() = 0;
    virtual void sleepMs(uint32_t ms) = 0;
};

JXUSB_API Clock &usbClock();
JXUSB_API void setUsbClock(Clock *c);   // null restores the real clock

inline void sleepMs(uint32_t ms) { usbClock().sleepMs(ms); }
inline uint64_t nowMs() { return usbClock().nowMs(); }

// Virtual time for tests: sleeping advances the time at once.
class JXUSB_API ManualClock : public Clock
{
public:
    uint64_t nowMs() override;
    void sleepMs(uint32_t ms) override;
    uint64_t sleptMs() const;

private:
    uint64_t now_ = 1000000;
    uint64_t slept_ = 0;
};

} // namespace jxusb
