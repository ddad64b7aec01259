#include "libs/acqlink/logger/DeviceLoggerPort.h"

#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

namespace acqlink {

namespace {
constexpr uint32_t kLoggerReadTimeoutMs = 3000;
using Lock = std::lock_guard<std::recursive_timed_mutex>;
} // namespace

DeviceLoggerPort::DeviceLoggerPort(PA_VModle &device) : device_(device) {}

std::recursive_timed_mutex &DeviceLoggerPort::mutex() { return device_.mutex; }
bool DeviceLoggerPort::isReal() const { return !device_.isDemo(); }
bool DeviceLoggerPort::laMode() const { return device_.isLaMode(); }
uint32_t DeviceLoggerPort::protocolId() const { return device_.protocolId; }
uint32_t DeviceLoggerPort::modelId() const { return device_.modelId; }
uint16_t DeviceLoggerPort::modeWord() const { return device_.modeWord; }

void DeviceLoggerPort::setModeWord(uint16_t word)
{
    Lock lock(device_.mutex);
    device_.modeWord = word;
}

void DeviceLoggerPort::prepare()
{
    PA_USBList *list = rt().usbList.get();
    if (device_.isDemo() || !list)
        return;
    Lock lock(device_.mutex);
    device_.usbHandle->select(*list);
    device_.usbHandle->setReadTimeout(*list, kLoggerReadTimeoutMs);
}

bool DeviceLoggerPort::sendMode(uint16_t mode)
{
    Lock lock(device_.mutex);
    if (device_.isDemo() && mode == 0x80)
        demoStopped_ = true;
    return device_.sendMode(mode);
}

bool DeviceLoggerPort::sendStop()
{
    Lock lock(device_.mutex);
    return device_.sendCommandBlock(5);
}

int32_t DeviceLoggerPort::read(uint8_t *buffer, int32_t length)
{
    Lock lock(device_.mutex);
    if (device_.isDemo() && demoStopped_)
        return 0;
    return device_.readFromDevice(buffer, length);
}

// The status request's reads use the direct flag.
int32_t DeviceLoggerPort::readStatusPiece(uint8_t *buffer1024)
{
    Lock lock(device_.mutex);
    if (device_.isDemo())
        return demoStopped_ ? 0 : device_.readFromDevice(buffer1024, 1024);
    PA_USBList *list = rt().usbList.get();
    if (!list || !device_.usbHandle->select(*list))
        return 0;
    return list->receiveData(buffer1024, 1024, true);
}

void DeviceLoggerPort::drain()
{
    Lock lock(device_.mutex);
    device_.drainInput();
}

bool DeviceLoggerPort::streamStart()
{
    Lock lock(device_.mutex);
    return device_.isStacked() ? device_.packetRun() : device_.StreamStart(0, true, true);
}

int32_t DeviceLoggerPort::readChunk(uint8_t *buffer, int32_t length)
{
    Lock lock(device_.mutex);
    if (device_.isDemo())
        return 0;
    return device_.receiveDirect(buffer, length);
}

void DeviceLoggerPort::streamStop()
{
    Lock lock(device_.mutex);
    device_.BridgeCommand(0x88, true);
}

void DeviceLoggerPort::fullStop()
{
    Lock lock(device_.mutex);
    device_.fullStop();
}

} // namespace acqlink
