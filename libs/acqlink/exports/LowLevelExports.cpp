// Low-level device functions on the USB list, for outside hosts.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/eeprom/PA_EEPRecord.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBHandle.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include <cstring>

using namespace acqlink;

namespace {

PA_USBList *list() { return rt().usbList.get(); }

int32_t findDevices(uint64_t window)
{
    RuntimeState &s = rt();
    // Connected instruments keep using the list they were found in: it is scanned again.
    if (s.usbList && s.manager && s.manager->holdsInstrument())
        return s.usbList->rescan();
    return makeUsbList(window);
}

} // namespace

extern "C" {

ACQLINK_API int32_t DevFind(void)
{
    return guarded<int32_t>(0, [] { return findDevices(0); });
}

ACQLINK_API int32_t DevFindExt(uint64_t window)
{
    return guarded<int32_t>(0, [&] { return findDevices(window); });
}

ACQLINK_API int32_t GetDevCnt(void)
{
    return guarded<int32_t>(0, [] { return list() ? list()->rescan() : 0; });
}

ACQLINK_API int64_t GetDevHandle(int32_t index)
{
    return guarded<int64_t>(-1, [&]() -> int64_t {
        PA_USBList *l = list();
        if (!l)
            return -1;
        std::lock_guard<std::recursive_mutex> lock(l->listMutex);
        const PA_USBEntry *e = l->entry(index);
        return e ? e->deviceHandle : -1;
    });
}

ACQLINK_API uint16_t GetDevVID(int32_t index)
{
    return guarded<uint16_t>(0, [&]() -> uint16_t {
        const PA_USBEntry *e = list() ? list()->entry(index) : nullptr;
        return e ? e->vid : 0;
    });
}

ACQLINK_API uint16_t GetDevPID(int32_t index)
{
    return guarded<uint16_t>(0, [&]() -> uint16_t {
        const PA_USBEntry *e = list() ? list()->entry(index) : nullptr;
        return e ? e->pid : 0;
    });
}

ACQLINK_API int32_t GetDevUSBType(int32_t index)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        PA_USBList *l = list();
        if (!l)
            return 0;
        return l->refreshGeneration(index == -1 ? l->selected : index, false);
    });
}

ACQLINK_API int32_t DevSelect(int32_t index)
{
    return guarded<int32_t>(0, [&] { return list() && list()->select(index) ? 1 : 0; });
}

ACQLINK_API int32_t GetDevSelect(void)
{
    return list() ? list()->selected : 0;
}

ACQLINK_API int32_t GetDevID(int32_t kitIndex)
{
    return guarded<int32_t>(-1, [&] { return list() ? list()->listIndexOfKit(kitIndex) : -1; });
}

ACQLINK_API int32_t DevClose(int32_t index)
{
    return guarded<int32_t>(1, [&] {
        if (PA_USBList *l = list()) {
            std::lock_guard<std::recursive_mutex> lock(l->listMutex);
            if (l->select(index))
                l->kit.closeCurrent();
        }
        return 1;
    });
}

ACQLINK_API uint8_t DevPowerOn(int32_t index)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_USBList *l = list();
        if (!l || !l->entry(index))
            return 0;
        return l->refreshGeneration(index, false) >= 2;
    });
}

ACQLINK_API uint8_t DevReset(int32_t index, uint8_t flag)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t { return list() && list()->resetDevice(index, flag != 0); });
}

ACQLINK_API uint8_t LoadCtrlA(int32_t mode, const void *fileOrBuffer, int32_t length)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t { return list() && list()->loadCtrlA(mode, fileOrBuffer, length); });
}

ACQLINK_API uint8_t LoadCtrlB(int32_t mode, const void *fileOrBuffer, int32_t length)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t { return list() && list()->loadCtrlB(mode, fileOrBuffer, length); });
}

ACQLINK_API uint8_t RWCtrlC(int32_t type, void *buffer, int32_t length, int32_t port, int32_t reg, uint8_t write)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        if (type != 8)
            return 1;
        PA_USBList *l = list();
        return l && l->registerAccess(static_cast<uint8_t *>(buffer), length, port, reg, write != 0);
    });
}

ACQLINK_API uint8_t SendData(const void *buffer, int32_t length)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        if (!list() || !buffer || length <= 0)
            return 0;
        return list()->sendData(static_cast<const uint8_t *>(buffer), static_cast<size_t>(length));
    });
}

ACQLINK_API int32_t ReceiveData(void *buffer, int32_t length)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        if (!list() || !buffer || length <= 0)
            return 0;
        return list()->receiveData(static_cast<uint8_t *>(buffer), static_cast<size_t>(length), false);
    });
}

ACQLINK_API uint8_t SendCMD(int32_t command)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        if (!list())
            return 0;
        PA_CMD_BLOCK block;
        std::memset(&block, 0, sizeof block);
        block.tag = ACQLINK_CMD_TAG;
        block.command = static_cast<uint8_t>(command);
        return list()->sendData(reinterpret_cast<const uint8_t *>(&block), sizeof block);
    });
}

// The calibration words A-D of the selected instrument's identity record go into bytes 24-39.
ACQLINK_API uint8_t SendParam(void *block, int32_t length)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_USBList *l = list();
        if (!l || !block || length < 40)
            return 0;
        PA_USBHandle handle;
        handle.listIndex = l->selected;
        PA_EEPRecord rec(handle);
        uint32_t words[4] = {0, 0, 0, 0};
        if (rec.readRecord()) {
            words[0] = rec.record.calA;
            words[1] = rec.record.calB;
            words[2] = rec.record.calC;
            words[3] = rec.record.calD;
        }
        auto *p = static_cast<uint8_t *>(block);
        std::memcpy(p + 24, words, sizeof words);
        return l->sendData(p, static_cast<size_t>(length));
    });
}

ACQLINK_API uint8_t SPI_ReadWrite(int32_t type, int32_t writeLength, int32_t readLength, const uint8_t *writeData,
                                  uint8_t *readBuffer, int32_t *outCount)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_USBList *l = list();
        return l && l->spiReadWrite(type, writeLength, readLength, writeData, readBuffer, outCount);
    });
}

} // extern "C"
