#pragma once
// The instrument's lock, taken the same way everywhere: the link's exchange first (another
// thread's request never lands between one of ours and its reply), then the register images and
// the status kept beside them. With one order for the two, a status poll on one thread and a
// block read or a parameter change on another never wait on each other.
#include "libs/scopehw/core/cUSB3.h"

#include <mutex>
#include <optional>

namespace scopehw {

class DeviceLock
{
public:
    DeviceLock(cUSB3 *usb, std::recursive_mutex &state)
    {
        if (usb)
            exchange_.emplace(*usb);
        state_ = std::unique_lock<std::recursive_mutex>(state);
    }
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

private:
    // Declared first, so it is let go last.
    std::optional<cUSB3::Exchange> exchange_;
    std::unique_lock<std::recursive_mutex> state_;
};

} // namespace scopehw
