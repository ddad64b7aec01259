// Exports of the stream-to-disk logger.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/device/ModelTable.h"
#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/logger/DeviceLoggerPort.h"
#include "libs/acqlink/logger/LoggerSlots.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"

#include <sys/statvfs.h>

#include <cstring>
#include <string>

using namespace acqlink;

extern "C" {

ACQLINK_API uint8_t laLogInit(int32_t slot)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LoggerSlots &ls = loggerSlots();
        if (slot == -1) {
            ls.reader = std::make_unique<LA_LogReader>();
            return 1;
        }
        PA_VModle *dev = slotDevice(slot);
        if (!dev)
            return 0;
        const ModelRow *row = findModel(dev->family, dev->modelId);
        uint32_t ring = 0;
        // A model without a memory value has no ring to follow.
        if (!row || !loggerRingSize(dev->family, row->memory, dev->family == kFamilyZuv && dev->isLaMode(), ring))
            return 0;
        LoggerSlots::Entry &e = ls.slots[static_cast<size_t>(slot)];
        // A writer that still runs is cancelled and waited for before its object goes; one that
        // does not end in time keeps it (its device read has not returned).
        if (e.logger && !e.logger->shutdown())
            return 0;
        e.logger.reset();
        e.logger = std::make_unique<LA_Logger>(ring);
        e.owner = dev;
        return 1;
    });
}

ACQLINK_API uint8_t laLogClose(int32_t slot)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LoggerSlots &ls = loggerSlots();
        if (slot == -1) {
            if (!ls.reader)
                return 0;
            ls.reader.reset();
            return 1;
        }
        if (!slotLogger(slot))
            return 0;
        LoggerSlots::Entry &e = ls.slots[static_cast<size_t>(slot)];
        // Cancels and waits in any running state; a writer that does not end in time keeps its
        // object, and the close fails.
        if (!e.logger->shutdown())
            return 0;
        e.logger.reset();
        e.owner = nullptr;
        return 1;
    });
}

ACQLINK_API uint8_t laLogStart(int32_t slot, const char *directory, const uint8_t *userParam, int32_t userParamLength,
                               char *nameBuffer, int32_t nameBufferSize, uint64_t splitSize)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LA_Logger *logger = slotLogger(slot);
        if (!logger)
            return 0;
        PA_VModle *dev = slotDevice(slot);
        return logger->start(std::make_unique<DeviceLoggerPort>(*dev), directory, userParam, userParamLength,
                             nameBuffer, nameBufferSize, splitSize);
    });
}

ACQLINK_API uint8_t laLogStop(int32_t slot)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LA_Logger *logger = slotLogger(slot);
        return logger ? logger->requestStop() : 0;
    });
}

ACQLINK_API uint8_t laLogCancel(int32_t slot)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LA_Logger *logger = slotLogger(slot);
        return logger ? logger->cancel() : 0;
    });
}

// Drive letters have no meaning here: the space asked for is that of the file system the slot's
// logger writes to (its last directory), or of the root file system before a start.
ACQLINK_API uint8_t laLogGetDiskInfo(int32_t slot, char drive, uint32_t *totalMiB, uint32_t *freeMiB)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        (void)drive;
        LA_Logger *logger = slotLogger(slot);
        if (!logger)
            return 0;
        std::string where = logger->directory();
        if (where.empty())
            where = "/";
        struct statvfs vfs;
        if (::statvfs(where.c_str(), &vfs) != 0)
            return 0;
        const uint64_t total = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
        const uint64_t avail = static_cast<uint64_t>(vfs.f_bfree) * vfs.f_frsize;
        if (totalMiB)
            *totalMiB = static_cast<uint32_t>(total / 1048576);
        if (freeMiB)
            *freeMiB = static_cast<uint32_t>(avail / 1048576);
        return 1;
    });
}

ACQLINK_API int32_t laLogGetInfo(int32_t slot, void *header152)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        LA_Logger *logger = slotLogger(slot);
        if (!logger)
            return 0;
        LA_LOG_HEADER h;
        const uint32_t state = logger->info(&h);
        if (header152)
            std::memcpy(header152, &h, sizeof h);
        return static_cast<int32_t>(state);
    });
}

} // extern "C"
