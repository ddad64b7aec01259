#include "libs/acqlink/device/PA_DevMng.h"

#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/logger/LoggerSlots.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

namespace acqlink {

PA_DevMng::PA_DevMng(uint64_t window)
{
    // Start-up images for instruments that still run their boot loader.
    std::vector<uint8_t> startup0 = fetchStartupImage(0);
    std::vector<uint8_t> startup1 = fetchStartupImage(1);
    RuntimeState &s = rt();
    if (!s.viewerMode) {
        delete s.usbList;
        s.usbList = nullptr;
        s.usbList = new PA_USBList(window, std::move(startup0), std::move(startup1));
        if (s.usbList->count() == 0)
            s.usbList->rescan();
        deviceCount = s.usbList->count();
    }
}

PA_DevMng::~PA_DevMng()
{
    // Logger writers use the device objects: stop them first.
    releaseAllSlotLoggers();
    for (auto &slot : slots) {
        delete slot;
        slot = nullptr;
    }
}

PA_VModle *PA_DevMng::device(int32_t slot) const
{
    return validSlot(slot) ? slots[static_cast<size_t>(slot)] : nullptr;
}

PA_VModle *slotDevice(int32_t slot)
{
    PA_DevMng *m = rt().manager;
    return m ? m->device(slot) : nullptr;
}

} // namespace acqlink
