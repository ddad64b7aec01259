#include "libs/acqlink/device/PA_DevMng.h"

#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/logger/LoggerSlots.h"
#include "libs/acqlink/runtime/Runtime.h"

namespace acqlink {

PA_DevMng::PA_DevMng(uint64_t window)
{
    // Start-up images for instruments that still run their boot loader.
    std::vector<uint8_t> startup0 = fetchStartupImage(0);
    std::vector<uint8_t> startup1 = fetchStartupImage(1);
    if (!rt().viewerMode)
        deviceCount = makeUsbList(window, std::move(startup0), std::move(startup1));
}

PA_DevMng::~PA_DevMng()
{
    // Logger writers use the device objects: stop them first.
    releaseAllSlotLoggers();
    for (auto &slot : slots)
        slot.reset();
}

PA_VModle *PA_DevMng::device(int32_t slot) const
{
    return validSlot(slot) ? slots[static_cast<size_t>(slot)].get() : nullptr;
}

bool PA_DevMng::holdsInstrument() const
{
    for (const auto &dev : slots)
        if (dev && !dev->isDemo())
            return true;
    return false;
}

PA_VModle *slotDevice(int32_t slot)
{
    PA_DevMng *m = rt().manager.get();
    return m ? m->device(slot) : nullptr;
}

} // namespace acqlink
