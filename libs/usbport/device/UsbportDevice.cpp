#include "libs/usbport/device/UsbportDevice.h"

#include "common/controller/ControllerLoads.h"

#include <algorithm>

namespace usbport {

namespace {
constexpr uint32_t kControlTimeoutMs = 3000;
constexpr size_t kControlPiece = 65535;
constexpr uint32_t kShortWaitMs = 50;
} // namespace

std::vector<jxusb::DeviceInfo> listInterfaces(bool withBootLoaders)
{
    // The platform lists by vendor and product id; these are the products the instruments'
    // controllers show (the start-up table's ids).
    static const uint16_t kProducts[] = {0x00F3, 0x00BC, 0x0053, 0x0100, 0x0180, 0x0300,
                                         0x0380, 0x0381, 0x0500, 0x0190, 0x0600};
    jxusb::DeviceFilter filter;
    for (uint16_t pid : kProducts) {
        filter.ids.push_back({kVendorId, pid});
        filter.ids.push_back({kBootVendorId, pid});
    }
    std::vector<jxusb::DeviceInfo> all = jxusb::backend().enumerate(filter);
    std::vector<jxusb::DeviceInfo> out;
    for (const auto &d : all) {
        if (d.vid != kVendorId && !(withBootLoaders && d.vid == kBootVendorId))
            continue;
        if (out.size() == kMaxInterfaces)
            break;
        out.push_back(d);
        out.back().index = static_cast<int>(out.size()) - 1;
    }
    return out;
}

UsbportDevice::UsbportDevice(std::unique_ptr<jxusb::Device> device, uint16_t vid, uint16_t pid)
    : device_(std::move(device)), vid_(vid), pid_(pid), path_(device_->path())
{
}

std::unique_ptr<UsbportDevice> UsbportDevice::OpenAt(int slot, bool withBootLoaders)
{
    const auto list = listInterfaces(withBootLoaders);
    if (slot < 0 || slot >= static_cast<int>(list.size()))
        return nullptr;
    return OpenByPath(list[static_cast<size_t>(slot)].path);
}

std::unique_ptr<UsbportDevice> UsbportDevice::OpenByPath(const std::string &path)
{
    auto d = jxusb::backend().open(path);
    if (!d)
        return nullptr;
    uint16_t vid = 0, pid = 0;
    if (!d->descriptor(vid, pid))
        return nullptr;
    return std::unique_ptr<UsbportDevice>(new UsbportDevice(std::move(d), vid, pid));
}

uint32_t UsbportDevice::speedCode()
{
    switch (device_->speed()) {
    case jxusb::Speed::Super: return 4;
    case jxusb::Speed::High: return 2;
    default: return 0;
    }
}

bool UsbportDevice::vendorRequest(uint8_t request, bool in, uint16_t value, uint16_t index, uint8_t *data, size_t length)
{
    if (length == 0)
        return (in ? device_->controlIn(request, value, index, nullptr, 0, kControlTimeoutMs)
                   : device_->controlOut(request, value, index, nullptr, 0, kControlTimeoutMs))
               >= 0;
    for (size_t done = 0; done < length;) {
        const uint16_t piece = static_cast<uint16_t>(std::min(kControlPiece, length - done));
        const int r = in ? device_->controlIn(request, value, index, data + done, piece, kControlTimeoutMs)
                         : device_->controlOut(request, value, index, data + done, piece, kControlTimeoutMs);
        if (r != piece)
            return false;
        done += piece;
    }
    return true;
}

int UsbportDevice::bulkOut(const uint8_t *data, size_t length)
{
    return device_->bulkOut(data, length, kDefaultTimeoutMs);
}

int UsbportDevice::bulkIn(uint8_t *data, size_t length)
{
    return device_->bulkIn(data, length, readTimeoutMs_);
}

int UsbportDevice::bulkInShortWait(uint8_t *data, size_t length)
{
    return device_->bulkIn(data, length, kShortWaitMs);
}

bool UsbportDevice::resetPort()
{
    return device_->resetPort();
}

int32_t UsbportDevice::DownloadFirmware(const std::vector<uint8_t> &image, uint8_t request)
{
    return jxctl::downloadFirmware(*device_, image.data(), image.size(), request, kControlTimeoutMs);
}

} // namespace usbport
