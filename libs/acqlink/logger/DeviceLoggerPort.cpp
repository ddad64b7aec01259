#include "libs/acqlink/logger/DeviceLoggerPort.h"

#include "libs/acqlink/acqlink.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/fw/ModeIds.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>

namespace acqlink {

namespace {
constexpr uint32_t kLoggerReadTimeoutMs = 3000;
constexpr uint32_t kDemoPauseMs = 200;
} // namespace

LoggerDeviceHooks &loggerDeviceHooks()
{
    static LoggerDeviceHooks hooks;
    return hooks;
}

bool isLaModeDevice(const PA_VModle &device) { return isLaModeId(device.family, device.protocolId); }

DeviceLoggerPort::DeviceLoggerPort(PA_VModle &device) : device_(device) {}

std::recursive_timed_mutex &DeviceLoggerPort::mutex() { return device_.mutex; }
bool DeviceLoggerPort::isReal() const { return !device_.isDemo(); }
bool DeviceLoggerPort::laMode() const { return isLaModeDevice(device_); }
uint32_t DeviceLoggerPort::protocolId() const { return device_.protocolId; }
uint32_t DeviceLoggerPort::modelId() const { return device_.modelId; }

void DeviceLoggerPort::prepare()
{
    PA_USBList *list = rt().usbList;
    if (device_.isDemo() || !list)
        return;
    device_.usbHandle->select(*list);
    device_.usbHandle->setReadTimeout(*list, kLoggerReadTimeoutMs);
}

bool DeviceLoggerPort::sendCommand(uint8_t command, uint16_t mode)
{
    if (loggerDeviceHooks().sendCommand)
        return loggerDeviceHooks().sendCommand(device_, command, mode);
    PA_USBList *list = rt().usbList;
    if (device_.isDemo())
        return true;
    if (!list || !device_.usbHandle->select(*list))
        return false;
    PA_CMD_BLOCK block;
    std::memset(&block, 0, sizeof block);
    block.tag = ACQLINK_CMD_TAG;
    block.command = command;
    if (command == 3) {
        const PA_USBEntry *e = list->selectedEntry();
        // Bit 4 tells the firmware the link is slower than USB 3.
        const uint16_t word = static_cast<uint16_t>(e && e->usbGeneration >= 3 ? mode & ~0x10u : mode | 0x10u);
        std::memcpy(block.params, &word, 2);   // block offset 21
    }
    return list->sendData(reinterpret_cast<const uint8_t *>(&block), sizeof block);
}

bool DeviceLoggerPort::sendMode(uint16_t mode)
{
    if (device_.isDemo() && mode == 0x80)
        demoStopped_ = true;
    return sendCommand(3, mode);
}
bool DeviceLoggerPort::sendStop() { return sendCommand(5, 0); }

// A demo model hands out the demo capture of its mode, a pause after each read.
int32_t DeviceLoggerPort::demoRead(uint8_t *buffer, int32_t length)
{
    if (demoStopped_)
        return 0;
    const int32_t n = std::min<int32_t>(length, static_cast<int32_t>(std::min<size_t>(device_.fwImage.size(), 0x7FFFFFFF)));
    if (n > 0)
        std::memcpy(buffer, device_.fwImage.data(), static_cast<size_t>(n));
    jxusb::sleepMs(kDemoPauseMs);
    return std::max(n, 0);
}

int32_t DeviceLoggerPort::read(uint8_t *buffer, int32_t length)
{
    if (!buffer || length <= 0)
        return 0;
    if (device_.isDemo())
        return demoRead(buffer, length);
    PA_USBList *list = rt().usbList;
    if (!list || !device_.usbHandle->select(*list))
        return 0;
    return list->receiveData(buffer, static_cast<size_t>(length), false);
}

int32_t DeviceLoggerPort::readStatusPiece(uint8_t *buffer1024)
{
    if (device_.isDemo())
        return demoRead(buffer1024, 1024);
    PA_USBList *list = rt().usbList;
    if (!list || !device_.usbHandle->select(*list))
        return 0;
    return list->receiveData(buffer1024, 1024, true);
}

void DeviceLoggerPort::drain()
{
    PA_USBList *list = rt().usbList;
    if (device_.isDemo() || !list || !device_.usbHandle->select(*list))
        return;
    list->drainInput();
}

bool DeviceLoggerPort::streamStart()
{
    if (loggerDeviceHooks().streamStart)
        return loggerDeviceHooks().streamStart(device_);
    return true;
}

int32_t DeviceLoggerPort::readChunk(uint8_t *buffer, int32_t length)
{
    PA_USBList *list = rt().usbList;
    if (device_.isDemo() || !list || !buffer || length <= 0 || !device_.usbHandle->select(*list))
        return 0;
    return list->receiveDirect(buffer, static_cast<size_t>(length), true);
}

void DeviceLoggerPort::streamStop()
{
    if (loggerDeviceHooks().streamStop)
        loggerDeviceHooks().streamStop(device_);
}

void DeviceLoggerPort::fullStop()
{
    if (loggerDeviceHooks().fullStop)
        loggerDeviceHooks().fullStop(device_);
}

} // namespace acqlink
