// The device object of the USB kit the run time was written for: the analysers' devices of the
// driver interface, opened by enumeration index, one of them current.
#pragma once

#include "platform/usb/UsbBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace acqlink {

class UsbKit
{
public:
    explicit UsbKit(uint64_t window);
    ~UsbKit();

    int deviceCount();                 // present devices of the interface (re-enumerates)
    bool open(int index);              // opens device `index` and makes it current
    void closeAll();
    void closeCurrent();
    jxusb::Device *current();
    int currentIndex() const { return current_; }
    jxusb::Device *device(int index);  // an opened device, null when not open
    int64_t handleOf(int index) const; // OS handle of an opened device; -1 when not open
    std::string pathOf(int index) const;

private:
    struct Opened
    {
        std::unique_ptr<jxusb::Device> device;
        int64_t handle = -1;
    };
    std::vector<jxusb::DeviceInfo> present_;
    std::map<int, Opened> opened_;
    int current_ = -1;
    int64_t nextHandle_ = 0x1000;
};

// Ids the driver interface stands for (the analysers and the controller's boot loader).
const std::vector<jxusb::VidPid> &analyserInterfaceIds();

} // namespace acqlink
