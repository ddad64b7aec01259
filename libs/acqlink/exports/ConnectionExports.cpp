// Listing, connecting and releasing instruments and demo models.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/device/ModelTable.h"
#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/logger/LoggerSlots.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"
#include "libs/acqlink/readqueue/ReadSlots.h"

#include <chrono>
#include <cstring>
#include <memory>

using namespace acqlink;

namespace {

uint8_t connect(int32_t slot, int32_t index, int32_t family, int32_t fwType)
{
    PA_DevMng *m = rt().manager.get();
    if (!m)
        return 0;
    if (!PA_DevMng::validSlot(slot)) {
        diagError("Internal Error (1930)\r\n");
        return 0;
    }
    std::unique_ptr<PA_VModle> &cell = m->slots[static_cast<size_t>(slot)];
    if (cell) {
        diagError("Internal Error (1965)\r\n");
        return 0;
    }
    auto dev = std::make_unique<PA_VModle>(index, fwType, family);
    if (!dev->accepted()) {
        diagError("Internal Error (1946)\r\n");
        return 0;
    }
    cell = std::move(dev);
    return 1;
}

void copyText(void *out, const std::string &text)
{
    std::memcpy(out, text.c_str(), text.size() + 1);
}

} // namespace

extern "C" {

ACQLINK_API int32_t paDevQueryCnt(void)
{
    return guarded<int32_t>(0, []() -> int32_t {
        PA_USBList *l = rt().usbList.get();
        if (!rt().manager || !l)
            return 0;
        if (l->count() == 0)
            l->rescan();
        return l->count();
    });
}

ACQLINK_API int32_t paDevQueryCntReChk(void)
{
    return guarded<int32_t>(0, []() -> int32_t {
        PA_USBList *l = rt().usbList.get();
        return rt().manager && l ? l->rescan() : 0;
    });
}

ACQLINK_API int32_t paDevQueryID(int32_t kitIndex)
{
    return guarded<int32_t>(-1, [&]() -> int32_t {
        PA_USBList *l = rt().usbList.get();
        return rt().manager && l ? l->listIndexOfKit(kitIndex) : -1;
    });
}

ACQLINK_API uint8_t paDevGetModelInfo(int32_t index, int32_t item, void *out, int32_t family)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_USBList *l = rt().usbList.get();
        if (!rt().manager || !l || !out)
            return 0;
        // An index that names no entry answers nothing (never the entry selected before).
        if (!l->select(index))
            return 0;
        if (item == 5) {
            const int32_t gen = l->refreshGeneration(index, false);
            std::memcpy(out, &gen, sizeof gen);
            return 1;
        }
        if (item != 3 && item != 4 && item != 13 && item != 18 && item != 26)
            return 1;
        if ((item == 3 || item == 13 || item == 26) && !IsFamilyCode(family))
            return 0;
        PA_USBHandle handle;
        handle.listIndex = index;
        PA_EEPRecord rec(handle);
        const bool read = rec.readRecord();
        if (!read) {
            if (item == 4)
                static_cast<char *>(out)[0] = 0;
            return 0;
        }
        const ModelRow *row = findModel(family, rec.record.modelId);
        switch (item) {
        case 3:
            if (!row)
                return 0;
            copyText(out, row->name);
            return 1;
        case 4:
            std::memcpy(out, rec.record.identity, sizeof rec.record.identity);
            return 1;
        case 13:
            if (!row)
                return 0;
            std::memcpy(out, &row->flags, sizeof row->flags);
            return 1;
        case 18:
            std::memcpy(out, &rec.record.modelId, sizeof rec.record.modelId);
            return 1;
        default: {   // 26
            const int32_t bit = row ? (row->capability >> 1) & 1 : 0;
            std::memcpy(out, &bit, sizeof bit);
            return 1;
        }
        }
    });
}

ACQLINK_API uint8_t paConnectDev(int32_t slot, int32_t index, int32_t family)
{
    return guarded<uint8_t>(0, [&] { return connect(slot, index, family, 2); });
}

ACQLINK_API uint8_t paConnectDevLA(int32_t slot, int32_t index, int32_t family)
{
    return guarded<uint8_t>(0, [&] { return connect(slot, index, family, 1); });
}

ACQLINK_API uint8_t paDisConnectDev(int32_t slot, uint8_t reset)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_VModle *dev = slotDevice(slot);
        if (!dev)
            return 0;
        releaseReadSide(*dev);
        if (reset && !dev->isDemo() && rt().usbList) {
            std::lock_guard<std::recursive_timed_mutex> lock(dev->mutex);
            dev->usbHandle->release(*rt().usbList);
        }
        // A running logger writer still uses the device object.
        releaseSlotLogger(slot);
        rt().manager->slots[static_cast<size_t>(slot)].reset();
        return 1;
    });
}

ACQLINK_API int32_t paIsConnectDev(int32_t slot)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        PA_DevMng *m = rt().manager.get();
        if (!m)
            return 0;
        if (!PA_DevMng::validSlot(slot))
            return -2;
        PA_VModle *dev = m->device(slot);
        if (!dev)
            return -1;
        if (dev->isDemo())
            return 0;
        if (!dev->present)
            return -5;
        std::unique_lock<std::recursive_timed_mutex> lock(dev->mutex, std::defer_lock);
        if (!lock.try_lock_for(std::chrono::milliseconds(1)))
            return 0;   // busy counts as connected
        PA_USBList *l = rt().usbList.get();
        if (!l)
            return -4;
        const bool fast = l->refreshGeneration(dev->usbHandle->listIndex, true) >= 2;
        return fast && dev->usbHandle->sameDevice(*l) ? 0 : -4;
    });
}

ACQLINK_API uint8_t paIsDevUsed(int32_t index)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_DevMng *m = rt().manager.get();
        if (!m || index < 0)
            return 0;
        for (const auto &dev : m->slots)
            if (dev && (dev->usbHandle ? dev->usbHandle->listIndex == index : dev->demoIndex == index))
                return 1;
        return 0;
    });
}

ACQLINK_API uint32_t paQueryDemoModel(int32_t row, char *name, int32_t family)
{
    return guarded<uint32_t>(0, [&]() -> uint32_t {
        const ModelRow *r = modelRow(family, row);
        if (!r || r->modelId == 0)
            return 0;
        if (name)
            copyText(name, r->name);
        return r->modelId;
    });
}

ACQLINK_API uint8_t paSetDemoModel(int32_t slot, uint32_t modelId, int32_t family)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_VModle *dev = slotDevice(slot);
        if (!dev || !dev->isDemo())
            return 0;
        std::lock_guard<std::recursive_timed_mutex> lock(dev->mutex);
        if (!findModel(family, modelId))
            return 0;
        dev->family = family;
        dev->modelId = modelId;
        ensureFamilyClient(family, modelId);
        dev->buildModeTable(-1);
        return dev->download(ACQLINK_NO_MODE);
    });
}

// The mixed-signal work mode, read by the capture path of the device.
ACQLINK_API void paSetZUVWorkMode(int32_t slot, int32_t mode)
{
    guardedVoid([&] {
        if (PA_VModle *dev = slotDevice(slot))
            dev->workMode = mode;
    });
}

} // extern "C"
