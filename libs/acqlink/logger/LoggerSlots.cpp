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

} // namespace acqlink
