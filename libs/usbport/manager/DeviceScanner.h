// The scan that turns the listed interfaces into identified instruments: instruments in their
// controller's boot loader get their start-up image and are waited for; every new instrument is
// opened once (speed, store probe, identity record) and merged by path or by model id and serial
// text; instruments another process holds are taken from the registry's owner table unopened.
// It also holds the registered product group, which decides which model ids are handed out.
#pragma once

#include "libs/usbport/eeprom/DeviceStore.h"
#include "libs/usbport/manager/RegistryRecords.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace usbport {

struct ScanEntry
{
    DeviceIdentity identity;   // its device pointer is not used once the scan has moved on
    std::string path;
    bool present = false;
    int32_t eepromMode = -1;
    uint8_t flashFlag = 0;
    uint32_t productId = 0;
    uint32_t usbType = 0;      // 2 USB 2, 3 USB 3
};

// The start-up image resource for a product id; empty when the table has none.
std::vector<std::string> startupResources(uint32_t productId);
bool inStartupTable(uint32_t productId);
// Product ids that count as boot loaders under the controller vendor's id.
bool IsBootLoader(uint16_t vid, uint16_t pid);

class DeviceScanner
{
public:
    bool Register(uint32_t group);
    uint32_t RegisteredGroup() const { return group_; }
    bool Accepts(uint32_t modelId);
    void PreloadKnown(const OwnerRecord *owners, int count);
    int Scan();

    int count() const { return static_cast<int>(entries_.size()); }
    const ScanEntry &entry(int i) const { return entries_[static_cast<size_t>(i)]; }
    ScanEntry &entry(int i) { return entries_[static_cast<size_t>(i)]; }
    DeviceRecord record(int i) const;
    std::unique_ptr<UsbportDevice> OpenEntryDevice(int i);

private:
    void merge(const ScanEntry &current);

    std::vector<ScanEntry> entries_;
    std::array<int32_t, kMaxInterfaces> modeCache_;
    std::array<int32_t, kMaxInterfaces> flagCache_;
    std::set<std::string> known_;
    std::map<std::string, DeviceRecord> knownRecords_;
    uint32_t group_ = 13;

public:
    DeviceScanner();
};

} // namespace usbport
