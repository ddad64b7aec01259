#include "libs/acqlink/usb/PA_USBHandle.h"

#include "libs/acqlink/usb/PA_USBList.h"

#include "platform/usb/UsbClock.h"

#include <cstring>
#include <vector>

namespace acqlink {

bool PA_USBHandle::select(PA_USBList &list)
{
    std::lock_guard<std::recursive_mutex> lock(list.listMutex);
    if (!list.select(listIndex))
        return false;
    deviceHandle = list.entry(listIndex)->deviceHandle;
    return true;
}

bool PA_USBHandle::sameDevice(PA_USBList &list) const
{
    std::lock_guard<std::recursive_mutex> lock(list.listMutex);
    const PA_USBEntry *e = list.entry(listIndex);
    return e && deviceHandle != -1 && e->deviceHandle == deviceHandle;
}

bool PA_USBHandle::eepromTransfer(PA_USBList &list, uint8_t *buffer, size_t length, bool write, uint32_t address)
{
    std::lock_guard<std::recursive_mutex> lock(list.listMutex);
    if (!buffer || !select(list))
        return false;
    if (!altFlag) {
        if (!list.eepromRequest(write, address, buffer, length))
            return false;
        if (!write)
            return true;
        std::vector<uint8_t> back(length);
        return list.eepromRequest(false, address, back.data(), length) && std::memcmp(back.data(), buffer, length) == 0;
    }
    // Stacked models: pieces of 256 bytes; the byte address travels in the index.
    for (size_t off = 0; off < length; off += 256) {
        const size_t n = length - off < 256 ? length - off : 256;
        const uint32_t at = address + static_cast<uint32_t>(off);
        const uint32_t word = (at & 0xFFFFu) != 0 || at == 0 ? at << 16 : at;
        bool ok = false;
        for (int attempt = 0; attempt < 4 && !ok; ++attempt) {
            if (attempt)
                jxusb::sleepMs(10);
            ok = list.vendorRequest(write ? 0xB4 : 0xB3, !write, static_cast<uint16_t>(word),
                                    static_cast<uint16_t>(word >> 16), buffer + off, n)
                 && !(n >= 6 && std::memcmp(buffer + off, "EEP NG", 6) == 0);
        }
        if (!ok)
            return false;
    }
    return true;
}

bool PA_USBHandle::registerAccess(PA_USBList &list, uint8_t *data, int32_t length, int32_t port, int32_t reg, bool write)
{
    std::lock_guard<std::recursive_mutex> lock(list.listMutex);
    return select(list) && list.registerAccess(data, length, port, reg, write);
}

void PA_USBHandle::setReadTimeout(PA_USBList &list, uint32_t ms) { list.setReadTimeout(listIndex, ms); }

void PA_USBHandle::wake(PA_USBList &list) { list.wake(listIndex); }

void PA_USBHandle::release(PA_USBList &list)
{
    std::lock_guard<std::recursive_mutex> lock(list.listMutex);
    if (list.resetDevice(listIndex, false) || list.entry(listIndex))
        list.decrementCount();
}

} // namespace acqlink
