// The command sender and the plain transfers of a device object.
#include "libs/acqlink/capture/BlockBuilders.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/fw/ModeIds.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>

namespace acqlink {

bool PA_VModle::isStacked() const { return isStackedModel(family, modelId); }

bool PA_VModle::isLaMode() const { return isLaModeId(family, protocolId); }

// Devices for which isLaFamily4 holds get no block from here: command 5 becomes a full stop and
// other commands succeed without a transfer.
bool PA_VModle::sendCommandBlock(int32_t command)
{
    if (isLaFamily4())
        return command == 5 ? fullStop() : true;
    // The entry's speed is read under the list lock: a rescan or a link check may rewrite it.
    PA_USBList *list = usbHandle ? rt().usbList.get() : nullptr;
    std::unique_lock<std::recursive_mutex> lock;
    // Held until the function returns, so the entry, the selection and the transfer belong
    // together. The mutex is recursive, so a caller may already own it.
    if (list)
        lock = std::unique_lock<std::recursive_mutex>(list->listMutex);
    const PA_USBEntry *e = list ? list->entry(usbHandle->listIndex) : nullptr;
    const bool usb3 = e && e->usbGeneration == 3;
    // Bit 4 is cleared for generation 3 and set otherwise, also when no entry is found: mode
    // 0x0002 goes out as 0x0012. This must precede buildBlock, which copies modeWord into command
    // 3.
    modeWord = static_cast<uint16_t>(usb3 ? (modeWord & ~0x10u) : (modeWord | 0x10u));
    uint8_t block[1024] = {};
    if (!buildBlock(*this, command, block, sizeof block))
        return false;
    // Tested after the build, so a demo device still reports a refused command and has its blocks
    // and modeWord updated.
    if (isDemo())
        return true;
    return list && usbHandle->select(*list) && list->sendData(block, sizeof block);
}

bool PA_VModle::sendMode(uint16_t mode)
{
    const uint16_t stored = modeWord;
    // The mode replaces modeWord just for this send, because the builders read it from the device
    // object. With ddrCapture set, mode 2 becomes 0x0A.
    modeWord = static_cast<uint16_t>(mode | (ddrCapture ? 0x08 : 0));
    const bool ok = sendCommandBlock(3);
    // The sender keeps bit 4 in step with the USB generation; the rest is restored.
    modeWord = static_cast<uint16_t>((stored & ~0x10u) | (modeWord & 0x10u));
    return ok;
}

bool PA_VModle::writeToDevice(const uint8_t *data, int32_t length)
{
    if (!data || length < 1)
        return false;
    if (isDemo())
        return true;
    bool sent = false;
    // onSelectedDevice reports only that the transfer was run, so the transfer's own result has to
    // be checked as well.
    return onSelectedDevice([&](PA_USBList &list) { sent = list.sendData(data, static_cast<size_t>(length)); }) && sent;
}

int32_t PA_VModle::readFromDevice(uint8_t *buffer, int32_t length)
{
    if (!buffer || length <= 0)
        return 0;
    // A demo device answers with the start of its firmware image, cut to the requested length,
    // after a 200 ms wait. Once stopped, or without an image, it returns 0.
    if (isDemo()) {
        if (stopped || fwImage.empty())
            return 0;
        const int32_t n = std::min<int32_t>(length, static_cast<int32_t>(fwImage.size()));
        std::memcpy(buffer, fwImage.data(), static_cast<size_t>(n));
        jxusb::sleepMs(200);
        return n;
    }
    const bool direct = family == kFamilyPetrasol || family == kFamilyQuorin || family == kFamilyGeneratorPetrasol;
    int32_t n = 0;
    // n stays 0 if the device cannot be selected, so the caller sees that the same way as an empty
    // read.
    onSelectedDevice([&](PA_USBList &list) { n = list.receiveData(buffer, static_cast<size_t>(length), direct); });
    return n;
}

int32_t PA_VModle::receiveDirect(uint8_t *buffer, int32_t length)
{
    if (isDemo() || !buffer || length <= 0)
        return 0;
    int32_t n = 0;
    onSelectedDevice([&](PA_USBList &list) { n = list.receiveDirect(buffer, static_cast<size_t>(length), false); });
    return n;
}

bool PA_VModle::drainInput()
{
    if (isDemo())
        return true;
    return onSelectedDevice([](PA_USBList &list) { list.drainInput(); });
}

// Selects the device and runs the transfer under one hold of the list lock, so no other user of
// that lock can select another device in between. usbHandle must be set, which is why the callers
// deal with demo devices first.
bool PA_VModle::onSelectedDevice(const std::function<void(PA_USBList &)> &transfer)
{
    PA_USBList *list = rt().usbList.get();
    if (!list)
        return false;
    std::lock_guard<std::recursive_mutex> lock(list->listMutex);
    if (!usbHandle->select(*list))
        return false;
    transfer(*list);
    return true;
}

} // namespace acqlink
