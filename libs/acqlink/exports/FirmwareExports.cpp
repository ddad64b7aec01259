// Protocol (firmware mode) selection, deferred downloads and the unique-id check.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/fw/ModeIds.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"

using namespace acqlink;

namespace {

bool downloadNormalised(PA_VModle &dev, uint32_t mode)
{
    std::lock_guard<std::recursive_timed_mutex> lock(dev.mutex);
    return dev.download(normaliseModeId(mode, dev.family, dev.modelId));
}

uint8_t selectExtended(int32_t slot, uint32_t mode, uint64_t rate, uint8_t option, bool channelOption)
{
    PA_VModle *dev = slotDevice(slot);
    if (!dev)
        return 0;
    PA_DevMng &m = *rt().manager;
    dev->protocolOption = 0;
    const uint32_t remapped = remapModeId(mode, rate, option, dev->protocolOption);
    m.lastProtocolId = remapped;
    m.lastSlot = static_cast<uint32_t>(slot);
    if (!m.downloadEnabled)
        return 1;
    return downloadNormalised(*dev, channelOption ? channelOptionModeId(remapped) : remapped);
}

} // namespace

extern "C" {

ACQLINK_API uint8_t CheckID(int32_t uniqueId)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t { return checkUniqueId(static_cast<uint32_t>(uniqueId)); });
}

ACQLINK_API uint8_t paSelectProtocol(int32_t slot, uint32_t modeId)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_VModle *dev = slotDevice(slot);
        if (!dev)
            return 0;
        PA_DevMng &m = *rt().manager;
        m.lastSlot = static_cast<uint32_t>(slot);
        m.lastProtocolId = modeId;
        dev->protocolOption = 0;
        if (!m.downloadEnabled) {
            dev->protocolId = modeId;
            return 1;
        }
        return downloadNormalised(*dev, modeId);
    });
}

ACQLINK_API uint8_t paSelectProtocolEx(int32_t slot, uint32_t modeId, uint64_t sampleRate, uint8_t option)
{
    return guarded<uint8_t>(0, [&] { return selectExtended(slot, modeId, sampleRate, option, false); });
}

ACQLINK_API uint8_t paSelectProtocolOC(int32_t slot, uint32_t modeId, uint64_t sampleRate, uint8_t option,
                                       uint8_t channelOption)
{
    return guarded<uint8_t>(0, [&] { return selectExtended(slot, modeId, sampleRate, option, channelOption != 0); });
}

ACQLINK_API uint8_t paEnableDL_FW(uint8_t on)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_DevMng *m = rt().manager.get();
        if (!m)
            return 0;
        if (m->downloadEnabled) {
            if (on)
                return 0;
            m->downloadEnabled = 0;
            return 1;
        }
        if (!on)
            return 1;
        if (m->lastSlot == 0x80000000u)
            return 0;
        m->downloadEnabled = 1;
        PA_VModle *dev = m->device(static_cast<int32_t>(m->lastSlot));
        if (!dev)
            return 0;
        return downloadNormalised(*dev, m->lastProtocolId);
    });
}

} // extern "C"
