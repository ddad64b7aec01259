#include "libs/acqlink/usb/UsbKit.h"

#include "libs/acqlink/acqlink.h"

namespace acqlink {

const std::vector<jxusb::VidPid> &analyserInterfaceIds()
{
    static const std::vector<jxusb::VidPid> ids = {
        {ACQLINK_VENDOR_ID, 0x0100}, {ACQLINK_VENDOR_ID, 0x0180}, {ACQLINK_VENDOR_ID, 0x0200},
        {ACQLINK_VENDOR_ID, 0x0300}, {ACQLINK_VENDOR_ID, 0x0380}, {ACQLINK_VENDOR_ID, 0x0381},
        {ACQLINK_VENDOR_ID, 0x0500}, {ACQLINK_BOOT_VENDOR_ID, ACQLINK_BOOT_PRODUCT_ID}};
    return ids;
}

UsbKit::UsbKit(uint64_t window)
{
    jxusb::registerInterfaceIds(ACQLINK_INTERFACE_GUID, analyserInterfaceIds());
    // The host's window stands for its wish to hear of arrivals and removals; on this platform
    // the host subscribes to the USB layer's listeners itself.
    (void)window;
}

UsbKit::~UsbKit()
{
    closeAll();
}

int UsbKit::deviceCount()
{
    jxusb::DeviceFilter filter;
    filter.interfaceGuid = ACQLINK_INTERFACE_GUID;
    present_ = jxusb::backend().enumerate(filter);
    return static_cast<int>(present_.size());
}

bool UsbKit::open(int index)
{
    if (index < 0 || index >= static_cast<int>(present_.size()))
        return false;
    auto it = opened_.find(index);
    if (it == opened_.end() || it->second.device->path() != present_[static_cast<size_t>(index)].path) {
        auto dev = jxusb::backend().open(present_[static_cast<size_t>(index)].path);
        if (!dev)
            return false;
        uint16_t vid, pid;
        if (!dev->descriptor(vid, pid))
            return false;   // a device whose descriptors cannot be read is not opened
        Opened o;
        o.device = std::move(dev);
        o.handle = nextHandle_++;
        opened_[index] = std::move(o);
    }
    current_ = index;
    return true;
}

void UsbKit::closeAll()
{
    opened_.clear();
}

void UsbKit::closeCurrent()
{
    opened_.erase(current_);
}

jxusb::Device *UsbKit::current()
{
    return device(current_);
}

jxusb::Device *UsbKit::device(int index)
{
    auto it = opened_.find(index);
    return it == opened_.end() ? nullptr : it->second.device.get();
}

int64_t UsbKit::handleOf(int index) const
{
    auto it = opened_.find(index);
    return it == opened_.end() ? -1 : it->second.handle;
}

std::string UsbKit::pathOf(int index) const
{
    if (index < 0 || index >= static_cast<int>(present_.size()))
        return std::string();
    return present_[static_cast<size_t>(index)].path;
}

} // namespace acqlink
