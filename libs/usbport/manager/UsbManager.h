// The process's one USB manager: its scanner, its list of instruments (the index n of every
// export), and the registry in shared memory that all processes using the library see (the
// processes attached, the last scan's device records, the owner table of connected devices).
// Calls that touch the list or the registry are serialised; transfers on connected devices are not.
#pragma once

#include "libs/usbport/device/DeviceChannel.h"
#include "libs/usbport/manager/DeviceScanner.h"
#include "libs/usbport/manager/RegistryRecords.h"

#include "platform/os/SharedSegment.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace usbport {

struct DeviceEntry
{
    std::unique_ptr<DeviceChannel> channel;   // null while not connected
    DeviceRecord record{};                    // copied when the entry was made
};

class UsbManager
{
public:
    UsbManager();
    ~UsbManager();

    // The registry keys, with the prefix of USBPORT_KEY_PREFIX (keeps parallel test runs apart).
    static std::string registryKey();
    static std::string olderRegistryKey();

    bool attached() const { return data_ != nullptr; }
    bool RegisterProcess();
    void UnregisterProcess();
    int RefreshRegistry();
    uint32_t TakeSnapshot(DeviceRegistry &out);
    uint32_t DeviceInfo(void *out);
    int DeviceCount();
    bool Connect(uint32_t n, bool open);
    bool ReadOwner(uint32_t n, OwnerRecord &out);
    bool WriteOwner(uint32_t n, const OwnerRecord &record);

    DeviceScanner &scanner() { return scanner_; }
    std::recursive_mutex &listMutex() { return mutex_; }
    DeviceEntry *entry(uint32_t n);
    uint32_t fpgaSelector = 0;

private:
    void migrateOlder();
    DeviceRegistry *registry() { return static_cast<DeviceRegistry *>(data_); }
    int ownerSlotFor(const DeviceRecord &record);
    void freeDeadProcesses();

    std::recursive_mutex mutex_;
    jxos::SharedSegment shared_;
    void *data_ = nullptr;
    DeviceScanner scanner_;
    std::unique_ptr<DeviceRegistry> copy_;
    std::vector<DeviceEntry> list_;
};

} // namespace usbport
