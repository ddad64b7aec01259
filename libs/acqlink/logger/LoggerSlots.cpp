/*
 * Holds the one process-wide logger table and lends out a slot's logger only while the device it
 * was made for is still there; release destroys the logger, and its destructor waits for the
 * writer.
 */
#include "libs/acqlink/logger/LoggerSlots.h"

#include "libs/acqlink/device/PA_DevMng.h"

namespace acqlink {

LoggerSlots &loggerSlots()
{
    static LoggerSlots s;
    return s;
}

LA_Logger *slotLogger(int32_t slot)
{
    PA_VModle *dev = slotDevice(slot);
    if (!dev)
        return nullptr;
    LoggerSlots::Entry &e = loggerSlots().slots[static_cast<size_t>(slot)];
    return e.owner == dev ? e.logger.get() : nullptr;
}

void releaseSlotLogger(int32_t slot)
{
    if (!PA_DevMng::validSlot(slot))
        return;
    LoggerSlots::Entry &e = loggerSlots().slots[static_cast<size_t>(slot)];
    e.logger.reset();
    e.owner = nullptr;
}

void releaseAllSlotLoggers()
{
    for (int32_t slot = 0; slot < PA_DevMng::kSlots; ++slot)
        releaseSlotLogger(slot);
}

} // namespace acqlink
