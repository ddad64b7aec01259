#include "libs/usbport/manager/DeviceScanner.h"

#include "libs/usbport/device/DeviceChannel.h"
#include "libs/usbport/startup/StartupImages.h"
#include "platform/usb/UsbClock.h"

#include <cstdio>
#include <cstring>

namespace usbport {

namespace {

struct StartupRow
{
    uint32_t productId;
    const char *resource;
};

// Searched in this order; the same ids decide which instruments count in the identification.
const StartupRow kStartupTable[] = {
    {0x00F3, ":/Binary/res/Binary/Win/LA_Startup.bin"},  {0x00BC, ":/Binary/res/Binary/Win/LA_Startup.bin"},
    {0x0053, ":/Binary/res/Binary/Win/LA_Startup.bin"},  {0x0100, ":/Binary/res/Binary/Win/LA_Startup.bin"},
    {0x0180, ":/Binary/res/Binary/Win/LA_Startup.bin"},  {0x0300, ":/Binary/res/Binary/Win/TD_Startup.bin"},
    {0x0380, ":/Binary/res/Binary/Win/DG_Startup.bin"},  {0x0381, ":/Binary/res/Binary/Win/DGP_Startup.bin"},
    {0x0500, ":/Binary/res/Binary/Win/ZUV_Startup.bin"}, {0x0190, ":/Binary/res/Binary/Win/LA_Startup.bin"},
    {0x0600, ":/Binary/res/Binary/Win/ARM_Startup.bin"},
};

struct GroupRow
{
    uint32_t productId;
    uint32_t group;
    uint32_t models[20];   // ends at the first 0
};

// Only the oscilloscopes' row (0x0500, 9) is fixed; the other families' ids are ours.
const GroupRow kGroups[] = {
    {0x0180, 0, {100, 101, 102, 103}},
    {0x0180, 1, {110, 111, 112}},
    {0x0180, 2, {120, 121, 122}},
    {0x0180, 3, {130, 131}},
    {0x0300, 7, {300, 301}},
    {0x0380, 6, {380, 381}},
    {0x0381, 6, {385, 386}},
    {0x0381, 6, {387}},
    {0x0500, 4, {400, 401, 402, 403}},
    {0x0500, 9, {500, 501, 502, 503, 504, 550, 552, 551, 554, 553}},
    {0x0180, 11, {600, 601}},
    {0x0600, 11, {610, 611}},
    {0x0500, 12, {700, 701}},
};

const GroupRow *groupRow(uint32_t group)
{
    for (const auto &r : kGroups)
        if (r.group == group)
            return &r;
    return nullptr;
}

bool inGroup(const GroupRow *row, uint32_t modelId)
{
    if (!row)
        return false;
    for (uint32_t m : row->models) {
        if (m == 0)
            return false;
        if (m == modelId)
            return true;
    }
    return false;
}

std::vector<uint8_t> readResource(const char *path, bool &opened)
{
    std::vector<uint8_t> bytes;
    opened = startupImage(path, bytes);
    return bytes;
}

uint32_t usbTypeOf(UsbportDevice &dev)
{
    const uint32_t code = dev.speedCode();
    return code > 3 ? 3 : code;
}

constexpr uint8_t kDownloadRequest = 0xA0;
constexpr int kSettleRounds = 8;
} // namespace

std::vector<std::string> startupResources(uint32_t productId)
{
    std::vector<std::string> out;
    for (const auto &r : kStartupTable)
        if (r.productId == productId)
            out.emplace_back(r.resource);
    return out;
}

bool inStartupTable(uint32_t productId)
{
    return !startupResources(productId).empty();
}

bool IsBootLoader(uint16_t vid, uint16_t pid)
{
    return vid == kBootVendorId && inStartupTable(pid);
}

DeviceScanner::DeviceScanner()
{
    modeCache_.fill(-1);
    flagCache_.fill(-1);
}

bool DeviceScanner::Register(uint32_t group)
{
    if (!groupRow(group))
        return false;
    group_ = group;
    return true;
}

bool DeviceScanner::Accepts(uint32_t modelId)
{
    if (group_ == 13)
        return true;
    if (inGroup(groupRow(group_), modelId))
        return true;
    if (group_ == 1 && inGroup(groupRow(2), modelId)) {
        group_ = 2;
        return true;
    }
    return false;
}

void DeviceScanner::PreloadKnown(const OwnerRecord *owners, int count)
{
    known_.clear();
    knownRecords_.clear();
    for (int i = 0; i < count; ++i) {
        const OwnerRecord &o = owners[i];
        char path[256];
        std::memcpy(path, o.device.path, sizeof path);
        path[255] = 0;
        if (o.processId == 0 || path[0] == 0)
            continue;
        known_.insert(path);
        knownRecords_[path] = o.device;
    }
}

void DeviceScanner::merge(const ScanEntry &current)
{
    for (auto &e : entries_) {
        const bool samePath = e.path == current.path;
        const bool sameInstrument = e.identity.record.modelId == current.identity.record.modelId
                                    && std::memcmp(e.identity.record.identity, current.identity.record.identity, 32) == 0;
        if (samePath || sameInstrument) {
            e.present = true;
            e.usbType = current.usbType;
            e.path = current.path;
            e.identity = current.identity;
            e.eepromMode = current.eepromMode;
            e.flashFlag = current.flashFlag;
            return;
        }
    }
    entries_.push_back(current);
}

int DeviceScanner::Scan()
{
    std::vector<jxusb::DeviceInfo> ifaces = listInterfaces(true);
    const size_t n0 = ifaces.size();
    if (n0 == 0) {
        for (auto &e : entries_)
            e.present = false;
        return count();
    }
    int downloads = 0;
    for (size_t k = n0; k-- > 0;) {
        if (known_.count(ifaces[k].path))
            continue;
        auto dev = UsbportDevice::OpenByPath(ifaces[k].path);
        if (!dev || (dev->vendorId() != kVendorId && dev->vendorId() != kBootVendorId))
            continue;
        if (!IsBootLoader(dev->vendorId(), dev->productId()))
            continue;
        for (const std::string &resource : startupResources(dev->productId())) {
            bool opened = false;
            const std::vector<uint8_t> image = readResource(resource.c_str(), opened);
            if (!opened) {
                std::fprintf(stderr, "Failed to load file: %s\n", resource.c_str());
                continue;
            }
            if (dev->DownloadFirmware(image, kDownloadRequest) == 1)
                dev->resetPort();
            ++downloads;
            break;
        }
    }
    if (downloads > 0)
        jxusb::sleepMs(1000);
    ifaces = listInterfaces(true);
    for (int round = 0; round < kSettleRounds && ifaces.size() != n0; ++round) {
        jxusb::sleepMs(1000);
        ifaces = listInterfaces(true);
    }
    for (auto &e : entries_)
        e.present = false;
    for (size_t k = ifaces.size(); k-- > 0;) {
        ScanEntry current;
        const std::string &path = ifaces[k].path;
        auto known = knownRecords_.find(path);
        if (known != knownRecords_.end()) {
            const DeviceRecord &r = known->second;
            if (r.productId < 256 || !inStartupTable(r.productId))
                continue;
            current.identity.record.modelId = r.modelId;
            std::memcpy(current.identity.record.identity, r.serial, 32);
            current.path = path;
            current.productId = r.productId;
            current.usbType = r.usbType > 3 ? 3 : r.usbType;
            current.eepromMode = r.eepromMode;
            current.flashFlag = r.flashFlag;
            current.present = true;
            merge(current);
            continue;
        }
        auto dev = UsbportDevice::OpenByPath(path);
        if (!dev || dev->vendorId() != kVendorId || dev->productId() < 256 || !inStartupTable(dev->productId()))
            continue;
        current.productId = dev->productId();
        current.usbType = usbTypeOf(*dev);
        current.path = path;
        current.present = true;
        dev->flashFlag = flagCache_[k];
        DeviceChannel channel(std::move(dev));
        UsbportDevice &d = channel.device();
        ProbeEepNg(d, &channel, true);
        flagCache_[k] = d.flashFlag;
        d.eepromMode = modeCache_[k];
        DeviceIdentity identity;
        identity.device = &d;
        identity.mode = d.eepromMode;
        if (!identity.ReadIdentity())
            continue;
        identity.device = nullptr;
        current.identity = identity;
        modeCache_[k] = d.eepromMode;
        flagCache_[k] = d.flashFlag;
        current.eepromMode = d.eepromMode;
        current.flashFlag = d.flashFlag == 1 ? 1 : 0;
        merge(current);
    }
    known_.clear();
    knownRecords_.clear();
    return count();
}

DeviceRecord DeviceScanner::record(int i) const
{
    const ScanEntry &e = entry(i);
    DeviceRecord r{};
    r.present = e.present ? 1 : 0;
    r.productId = e.productId;
    r.usbType = e.usbType;
    r.modelId = e.identity.record.modelId;
    std::memcpy(r.serial, e.identity.record.identity, sizeof r.serial);
    std::strncpy(r.path, e.path.c_str(), sizeof r.path - 1);
    r.eepromMode = e.eepromMode;
    r.flashFlag = e.flashFlag;
    return r;
}

std::unique_ptr<UsbportDevice> DeviceScanner::OpenEntryDevice(int i)
{
    if (i < 0 || i >= count())
        return nullptr;
    const auto ifaces = listInterfaces(true);
    for (size_t k = 0; k < ifaces.size(); ++k) {
        if (ifaces[k].path != entry(i).path)
            continue;
        auto dev = UsbportDevice::OpenByPath(ifaces[k].path);
        if (dev) {
            dev->flashFlag = flagCache_[k];
            dev->eepromMode = modeCache_[k];
        }
        return dev;
    }
    return nullptr;
}

} // namespace usbport
