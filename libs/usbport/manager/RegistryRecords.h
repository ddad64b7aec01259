// The records of the registry that every process using usbport shares (current layout), and the
// older layout that GetDeviceInfo still hands out. Little-endian, packed, sizes asserted.
#pragma once

#include <cstddef>
#include <cstdint>

namespace usbport {

#pragma pack(push, 1)

struct DeviceRecord
{
    uint8_t present;        // 1 = seen by the last scan
    uint8_t pad0[3];
    uint32_t productId;
    uint32_t usbType;       // 2 USB 2 high speed, 3 USB 3
    uint32_t modelId;       // 0 = not identified
    char serial[32];
    char path[256];
    int32_t eepromMode;     // -1 not yet known
    uint8_t flashFlag;      // 1 when the device's flag is non-zero
    uint8_t pad1[3];
};

struct OwnerRecord
{
    uint64_t processId;     // 0 = slot free
    uint32_t zero0;
    uint32_t released;      // 1 after the process disconnected the device
    // The owner's start time (clock ticks since boot, ProcessStartTime), so that a later process
    // given the same id is not taken for it; 0 where an earlier version wrote the record.
    uint64_t startTime;
    DeviceRecord device;
};

constexpr int kMaxProcesses = 16;
constexpr int kMaxRecords = 32;

struct DeviceRegistry
{
    uint32_t processCount;
    uint8_t pad0[4];
    uint64_t processIds[kMaxProcesses];
    uint32_t deviceCount;
    DeviceRecord devices[kMaxRecords];
    uint32_t ownerCount;    // highest used slot + 1
    OwnerRecord owners[kMaxRecords];
};

// The older layout: device records without the EEPROM mode and flash flag.
struct OldDeviceRecord
{
    uint8_t present;
    uint8_t pad0[3];
    uint32_t productId;
    uint32_t usbType;
    uint32_t modelId;
    char serial[32];
    char path[256];
};

struct OldOwnerRecord
{
    uint64_t processId;
    uint32_t zero0;
    uint32_t released;
    uint64_t startTime;     // as in the current layout
    OldDeviceRecord device;
};

struct OldDeviceRegistry
{
    uint32_t processCount;
    uint8_t pad0[4];
    uint64_t processIds[kMaxProcesses];
    uint32_t deviceCount;
    OldDeviceRecord devices[kMaxRecords];
    uint32_t ownerCount;
    OldOwnerRecord owners[kMaxRecords];
};

#pragma pack(pop)

static_assert(sizeof(DeviceRecord) == 312, "device record");
static_assert(sizeof(OwnerRecord) == 336, "owner record");
static_assert(sizeof(DeviceRegistry) == 20880, "registry");
static_assert(offsetof(DeviceRegistry, deviceCount) == 136 && offsetof(DeviceRegistry, ownerCount) == 10124, "registry");
static_assert(sizeof(OldDeviceRecord) == 304 && sizeof(OldOwnerRecord) == 328, "older records");
static_assert(sizeof(OldDeviceRegistry) == 20368, "older registry");
static_assert(offsetof(OldDeviceRegistry, ownerCount) == 9868 && offsetof(OldDeviceRegistry, owners) == 9872, "older registry");

OldDeviceRecord narrow(const DeviceRecord &r);
DeviceRecord widen(const OldDeviceRecord &r);

} // namespace usbport
