// The loggers of the device slots and the library's reader object.
#pragma once

#include "libs/acqlink/logger/LA_LogReader.h"
#include "libs/acqlink/logger/LA_Logger.h"

#include <array>
#include <memory>

namespace acqlink {

class PA_VModle;

struct LoggerSlots
{
    // A logger belongs to the device object it was made for; a slot whose device was replaced
    // has no logger.
    struct Entry
    {
        std::unique_ptr<LA_Logger> logger;
        const PA_VModle *owner = nullptr;
    };
    std::array<Entry, 33> slots;
    std::unique_ptr<LA_LogReader> reader;
};

LoggerSlots &loggerSlots();

// The logger of a slot whose device still exists; null otherwise.
LA_Logger *slotLogger(int32_t slot);

// Cancels and frees the logger of a slot (its writer is waited for). To be called before the
// slot's device object is destroyed (disconnection, paClose), since the writer uses it.
void releaseSlotLogger(int32_t slot);
void releaseAllSlotLoggers();

} // namespace acqlink
