/*
 * Adapts one device object to the interface that ReadQueue reads through, mostly by plain
 * forwarding. The mode, run, stop and stream-start calls lock the device mutex themselves, while
 * the two read calls leave that to the caller, as ReadQueue::readBlock does. The mutex has to be
 * recursive, because the queue thread sends mode words while it already holds it for a read.
 */
#include "libs/acqlink/readqueue/DeviceReadSource.h"

#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include <chrono>

namespace acqlink {

using Lock = std::lock_guard<std::recursive_timed_mutex>;

int32_t deviceLinkCheck(PA_VModle &d)
{
    if (d.isDemo())
        return 0;
    if (!d.present)
        return -5;
    // ReadQueue::take checks the link on the caller's thread while the queue thread may hold this
    // mutex for a whole read, so the wait is capped at 1 ms instead of stalling the take.
    std::unique_lock<std::recursive_timed_mutex> lock(d.mutex, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(1)))
        return 0;   // busy with a transfer: taken as usable
    PA_USBList *list = rt().usbList.get();
    if (!list || !d.usbHandle->sameDevice(*list))   // replaced, or no entry any more
        return -4;
    return 0;
}

std::recursive_timed_mutex &DeviceReadSource::mutex() { return device_.mutex; }
int32_t DeviceReadSource::family() const { return device_.family; }
bool DeviceReadSource::isDemo() const { return device_.isDemo(); }
bool DeviceReadSource::laMode() const { return device_.isLaMode(); }
uint32_t DeviceReadSource::protocolId() const { return device_.protocolId; }
uint32_t DeviceReadSource::modelId() const { return device_.modelId; }
uint64_t DeviceReadSource::sampleRate() const { return device_.sampleRate; }

void DeviceReadSource::prepare(uint32_t ms)
{
    PA_USBList *list = rt().usbList.get();
    if (device_.isDemo() || !list)
        return;
    device_.usbHandle->select(*list);
    device_.usbHandle->setReadTimeout(*list, ms);
}

bool DeviceReadSource::refreshPresent() { return device_.refreshPresent(); }
int32_t DeviceReadSource::linkCheck() { return deviceLinkCheck(device_); }
int32_t DeviceReadSource::read(uint8_t *buffer, int32_t length) { return device_.readFromDevice(buffer, length); }
int32_t DeviceReadSource::receiveDirect(uint8_t *buffer, int32_t length) { return device_.receiveDirect(buffer, length); }
uint16_t DeviceReadSource::modeWord() const { return device_.modeWord; }
void DeviceReadSource::setModeWord(uint16_t word) { device_.modeWord = word; }
bool DeviceReadSource::ddrCapture() const { return device_.ddrCapture != 0; }

bool DeviceReadSource::sendMode(uint16_t mode)
{
    Lock lock(device_.mutex);
    return device_.sendMode(mode);
}

bool DeviceReadSource::run()
{
    bool ok = true;
    {
        Lock lock(device_.mutex);
        if (!device_.isDemo())
            ok = device_.sendMode(device_.modeWord);
        // Set even when the mode word failed to go out; only the return value tells the caller
        // about that.
        device_.running = 1;
    }
    device_.refreshPresent();
    return ok;
}

bool DeviceReadSource::stop()
{
    device_.running = 0;
    // Raised before the mutex is requested: a queue thread holding the device sees it at its next
    // check and sends no further mode word. It stays set until clearStopped.
    device_.stopped = 1;
    if (device_.isDemo())
        return true;
    Lock lock(device_.mutex);
    // The result is that of the command alone; draining does not change it.
    const bool ok = device_.sendCommandBlock(5);
    if (!device_.ddrCapture)
        device_.drainInput();
    return ok;
}

bool DeviceReadSource::streamStart()
{
    Lock lock(device_.mutex);
    return device_.isStacked() ? device_.packetRun() : device_.StreamStart(0, true, true);
}

bool DeviceReadSource::stopped() const { return device_.stopped != 0; }
void DeviceReadSource::clearStopped() { device_.stopped = 0; }

void DeviceReadSource::wake()
{
    // Takes no lock, since the read to be interrupted runs with the device mutex held and waiting
    // for it would defeat the wake.
    PA_USBList *list = rt().usbList.get();
    if (!device_.isDemo() && list)
        device_.usbHandle->wake(*list);
}

void DeviceReadSource::setTransferBlockSize(int32_t bytes) { device_.transferBlockSize = bytes; }

void DeviceReadSource::setTrigInfo(const uint8_t *block)
{
    device_.setTrigInfo(block);
}

} // namespace acqlink
