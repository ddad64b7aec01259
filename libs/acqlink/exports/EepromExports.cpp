// The instruments' EEPROM records: calibration reads and record-level access.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/eeprom/PA_EEPRecord.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include "platform/usb/UsbClock.h"

#include <cstring>
#include <memory>

using namespace acqlink;

namespace {

constexpr uint32_t kAnalogCalAddress = 0x8000000u;
constexpr uint32_t kStackedCalAddress = 4096;
constexpr int32_t kAnalogCalSize = 512;
constexpr int32_t kStackedCalSize = 6144;

void setCopies(PA_EEP_IDENTITY &r, uint32_t a, uint32_t b)
{
    for (auto &c : r.copy) {
        c.calA = a;
        c.calB = b;
    }
}

uint8_t recordAccess(int32_t type, void *buffer, int32_t length, bool write)
{
    PA_USBList *l = rt().usbList.get();
    if (type == 9) {
        rt().dgFamily = static_cast<int32_t>(reinterpret_cast<intptr_t>(buffer));
        return 1;
    }
    if (type < 0 || type > 6)
        return 1;
    if (!l || !buffer)
        return 0;
    PA_USBHandle handle;
    handle.listIndex = l->selected;
    if (type == 0) {
        if (length <= 0)
            return 0;
        return handle.eepromTransfer(*l, static_cast<uint8_t *>(buffer), static_cast<size_t>(length), write, 0);
    }
    PA_EEPRecord rec(handle);
    if (!rec.readRecord()) {
        if (!write)
            static_cast<uint8_t *>(buffer)[0] = 0;
        return 0;
    }
    PA_EEP_IDENTITY &r = rec.record;
    switch (type) {
    case 1:
        if (!write) {
            std::memcpy(buffer, &r.modelId, 4);
            return 1;
        }
        std::memcpy(&r.modelId, buffer, 4);
        for (auto &c : r.copy)
            c.modelId = r.modelId;
        return rec.writeRecord();
    case 2:
        if (!write) {
            std::memcpy(buffer, r.identity, sizeof r.identity);
            return 1;
        }
        std::memcpy(r.identity, buffer, sizeof r.identity);
        for (auto &c : r.copy)
            std::memcpy(c.identity, r.identity, sizeof c.identity);
        return rec.writeRecord();
    case 3: {
        uint32_t *w = static_cast<uint32_t *>(buffer);
        if (!write) {
            const uint32_t words[4] = {r.calA, r.calB, r.calC, r.calD};
            std::memcpy(buffer, words, sizeof words);
            return 1;
        }
        uint32_t words[4];
        std::memcpy(words, w, sizeof words);
        r.calA = words[0];
        r.calB = words[1];
        r.calC = words[2];
        r.calD = words[3];
        setCopies(r, words[0], words[1]);
        return rec.writeRecord();
    }
    case 4: {
        // Calibration words from the auxiliary read of a temporary device object; a failed read
        // writes nothing, so the record stays intact.
        auto dev = std::make_unique<PA_VModle>(l->selected, 2, rt().dgFamily);
        if (!dev->auxiliaryRead())
            return 0;
        r.calA = dev->param->GetCalWordAB(0);
        r.calB = dev->param->GetCalWordAB(1);
        r.calC = dev->param->GetCalWordCD(0);
        r.calD = dev->param->GetCalWordCD(1);
        dev.reset();
        setCopies(r, r.calA, r.calB);
        const bool ok = rec.writeRecord();
        jxusb::sleepMs(1000);
        return ok;
    }
    default: {   // 5 and 6: a 31-byte block behind a kind byte
        const uint8_t kind = type == 5 ? 19 : 35;
        if (!write) {
            if (r.portData[0] == kind)
                std::memcpy(buffer, r.portData + 1, 31);
            return 1;
        }
        r.portData[0] = kind;
        std::memcpy(r.portData + 1, buffer, 31);
        return rec.writeRecord();
    }
    }
}

} // namespace

extern "C" {

ACQLINK_API uint8_t laReadEEPAnalogCabInfo(int32_t slot, void *buffer, int32_t size)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_VModle *dev = slotDevice(slot);
        if (!dev || !dev->eepRecord || !buffer || size < kAnalogCalSize)
            return 0;
        PA_EEPRecord &rec = *dev->eepRecord;
        if (rec.analogCal.empty()) {
            if (size > 1024 || !rt().usbList)
                return 0;
            std::vector<uint8_t> cal(kAnalogCalSize);
            std::lock_guard<std::recursive_timed_mutex> lock(dev->mutex);
            const bool ok = dev->usbHandle->eepromTransfer(*rt().usbList, cal.data(), cal.size(), false, kAnalogCalAddress)
                            || dev->usbHandle->eepromTransfer(*rt().usbList, cal.data(), cal.size(), false, kAnalogCalAddress);
            if (!ok)
                return 0;
            rec.analogCal = std::move(cal);
        }
        std::memcpy(buffer, rec.analogCal.data(), kAnalogCalSize);
        return 1;
    });
}

ACQLINK_API uint8_t laReadEEPZD5TCabInfo(int32_t slot, void *buffer, int32_t size)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_VModle *dev = slotDevice(slot);
        if (!dev || !dev->eepRecord || !buffer || size < kStackedCalSize || !rt().usbList)
            return 0;
        std::lock_guard<std::recursive_timed_mutex> lock(dev->mutex);
        auto *p = static_cast<uint8_t *>(buffer);
        return dev->usbHandle->eepromTransfer(*rt().usbList, p, kStackedCalSize, false, kStackedCalAddress)
               || dev->usbHandle->eepromTransfer(*rt().usbList, p, kStackedCalSize, false, kStackedCalAddress);
    });
}

ACQLINK_API uint8_t RWCtrlB(int32_t type, void *buffer, int32_t length, uint8_t write)
{
    return guarded<uint8_t>(0, [&] { return recordAccess(type, buffer, length, write != 0); });
}

} // extern "C"
