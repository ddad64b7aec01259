// The USB test-and-measurement instruments the kernel's usbtmc driver exposes: each bound
// interface is a character device /dev/usbtmcN, and sysfs names the USB device behind it.
#pragma once

#include <string>
#include <vector>

namespace jxvisa {

struct UsbTmcDevice
{
    std::string resource; // "USB0::0x0957::0x1755::MY12345678::INSTR"
    std::string path;     // the character device, "/dev/usbtmc0"
};

// The instruments now bound, ordered by their device number.
std::vector<UsbTmcDevice> ListUsbTmcDevices();

// Tests: the class folder ("/sys/class/usbmisc") and device folder ("/dev") the list reads.
void SetUsbTmcRoots(const std::string &classFolder, const std::string &deviceFolder);

} // namespace jxvisa
