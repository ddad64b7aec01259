// Capture-control exports that talk to the instrument: commands, run, stop, status, reads,
// trigger position and state, forced trigger, channel activity and the tuning tables.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/capture/BlockBuilders.h"
#include "libs/acqlink/capture/CommandDelivery.h"
#include "libs/acqlink/capture/ProbeThresholds.h"
#include "libs/acqlink/capture/RegisterPackets.h"
#include "libs/acqlink/device/ModelTable.h"
#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/param/BlockBits.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"
#include "libs/acqlink/readqueue/ReadSlots.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>
#include <mutex>

using namespace acqlink;

namespace {

using Lock = std::lock_guard<std::recursive_timed_mutex>;

template <typename R, typename F>
R onDevice(int32_t slot, R failure, F &&f)
{
    return guarded<R>(failure, [&]() -> R {
        PA_VModle *dev = slotDevice(slot);
        if (!dev || !dev->param)
            return failure;
        return f(*dev);
    });
}

void setReadTimeout(PA_VModle &d, uint32_t ms)
{
    if (d.usbHandle && rt().usbList)
        d.usbHandle->setReadTimeout(*rt().usbList, ms);
}

uint8_t sendCommand(int32_t slot, int32_t command, const void *block, int32_t length, bool la)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        if (la && !block)
            return 0;
        if (command == 13) {
            if (!d.isLaMode() || !block || length <= 0)
                return 0;
            if (d.isDemo())
                return 1;
            Lock lock(d.mutex);
            if (length > 23)
                d.mixedSignalConfig(static_cast<const uint8_t *>(block), length);
            return 0;   // the configuration is applied but the export reports false
        }
        if (!block && !la && command == 6)
            return 0;   // handled by the threshold block (below)
        Lock lock(d.mutex);
        const int32_t h = la ? 24 : familyBlockSize(d.family);
        if (d.family == kFamilyUntabled || h == 0)
            return 0;
        if (d.family == kFamilyRavolen && !la) {
            uint32_t blocks = 0x80000;
            if (d.timeoutSamples != 0) {
                const uint32_t per = d.transferBlockSize ? static_cast<uint32_t>(d.transferBlockSize) / 4 : 5120;
                blocks = per ? d.timeoutSamples / per : 0x7FFFF;
                blocks = std::clamp<uint32_t>(blocks, 1, 0x7FFFF);
            }
            putU32(d.param->Block(), 52, blocks);
        }
        return deliverCommand(d, command, block, length, h) ? 1 : 0;
    });
}

// The per-group thresholds reach the instrument (paSendCmd 6 without a block).
uint8_t thresholdBlock(PA_VModle &d)
{
    Lock lock(d.mutex);
    if (d.family == kFamilyPetrasol || d.family == kFamilyQuorin) {
        writeProbeThresholds(d);
        return 1;
    }
    if (d.isStacked()) {
        writeStackedThresholds(d);
        return 1;
    }
    if (d.family == kFamilyZuv) {
        if (d.isLaMode()) {
            d.writeThresholdRegister();
            return 1;
        }
        for (int32_t g = 0; g < 2; ++g) {
            uint8_t b[1024] = {};
            if (!buildBlock(d, 6, b, sizeof b))
                return 0;
            const uint32_t code = static_cast<uint32_t>(d.param->GetGroupThreshold(g));
            putU32(b, 24, 0x8000051Eu);
            putU32(b, 28, 0x80000110u + static_cast<uint32_t>(g));
            putU32(b, 32, 0x80000100u | ((code >> 6) & 0xFF));
            putU32(b, 36, 0x80000300u | ((code << 2) & 0xFF));
            putU32(b, 40, 0x80000000u);
            d.writeToDevice(b, sizeof b);
        }
        return 1;
    }
    uint8_t zeros[1024] = {};
    return deliverCommand(d, 1, zeros, sizeof zeros, familyBlockSize(d.family)) ? 1 : 0;
}

} // namespace

extern "C" {

ACQLINK_API uint8_t paSendCmd(int32_t slot, int32_t command, const void *block, int32_t length)
{
    if (command == 6 && !block)
        return onDevice<uint8_t>(slot, 0, [](PA_VModle &d) { return thresholdBlock(d); });
    return sendCommand(slot, command, block, length, false);
}

ACQLINK_API uint8_t laSendCmd(int32_t slot, int32_t command, const void *block, int32_t length)
{
    return sendCommand(slot, command, block, length, true);
}

ACQLINK_API int32_t paRead(int32_t slot, void *buffer, int32_t length)
{
    return onDevice<int32_t>(slot, 0, [&](PA_VModle &d) {
        Lock lock(d.mutex);
        return d.readFromDevice(static_cast<uint8_t *>(buffer), length);
    });
}

ACQLINK_API uint8_t paWrite(int32_t slot, const void *buffer, int32_t length)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        Lock lock(d.mutex);
        if (!buffer || length <= 0)
            return 0;
        return d.writeToDevice(static_cast<const uint8_t *>(buffer), length) ? 1 : 0;
    });
}

ACQLINK_API uint8_t paRun(int32_t slot)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        bool ok = true;
        {
            Lock lock(d.mutex);
            if (!d.isDemo())
                ok = d.sendMode(d.modeWord);
            d.running = 1;
        }
        d.refreshPresent();
        return ok ? 1 : 0;
    });
}

ACQLINK_API uint8_t paStop(int32_t slot)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        d.running = 0;
        d.stopped = 1;
        wakeReadQueue(d); // a caller blocked on the read queue must see the stop
        if (d.isDemo())
            return 1;
        Lock lock(d.mutex);
        const bool ok = d.sendCommandBlock(5);
        if (!d.ddrCapture)
            d.drainInput();
        return ok ? 1 : 0;
    });
}

ACQLINK_API uint8_t laRun(int32_t slot)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        d.stopped = 0;
        d.clearTrigInfo();
        {
            Lock lock(d.mutex);
            if (d.isLaFamily4()) {
                d.packetRun();
            } else if (d.param->GetDdrCapture() && d.ddrCapture) {
                setReadTimeout(d, 3000);
                d.sendMode(d.modeWord);
            } else {
                setReadTimeout(d, d.longReadTimeout ? 3000 : 500);
                d.modeWord |= 2;
                d.sendMode(d.ddrCapture ? d.modeWord : 2);
            }
            d.streamStarted = 0;
            d.running = 1;
            d.statusBytes = 0;
        }
        return d.refreshPresent() ? 1 : 0;
    });
}

ACQLINK_API uint8_t laStop(int32_t slot)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        releaseReadStaging(d);
        {
            Lock lock(d.mutex);
            if (d.isLaFamily4()) {
                d.packetStop();
            } else {
                d.sendCommandBlock(5);
                if (!d.isDemo())
                    d.drainInput();
            }
            d.running = 0;
        }
        return d.refreshPresent() ? 1 : 0;
    });
}

ACQLINK_API uint8_t laStopEx(int32_t slot) { return laStop(slot); }

ACQLINK_API uint8_t laGetStatus(int32_t slot, uint32_t *status)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        uint32_t s = 0;
        if (d.running) {
            Lock lock(d.mutex);
            s = 0x80000000u;
            d.statusBytes = d.readFromDevice(d.statusBuffer, sizeof d.statusBuffer);
            if (d.statusBytes > 0)
                s |= 0x20000000u;
        }
        if (status)
            *status = s;
        return d.refreshPresent() ? 1 : 0;
    });
}

// The held status bytes come first, never more of them than the caller's buffer holds.
ACQLINK_API int32_t laRead(int32_t slot, void *buffer, int32_t length)
{
    return onDevice<int32_t>(slot, 0, [&](PA_VModle &d) -> int32_t {
        auto *out = static_cast<uint8_t *>(buffer);
        if (!d.running || !out || length <= 0)
            return 0;
        Lock lock(d.mutex);
        if (d.isLaFamily4()) {
            if (d.isStacked() && d.ddrCapture) {
                d.StreamStart(static_cast<uint32_t>(length) / 4, false, true);
            } else if (!d.streamStarted) {
                d.StreamStart(0, false, true);
                jxusb::sleepMs(100);
                d.streamStarted = 1;
            }
            return d.receiveDirect(out, length);
        }
        if (d.param->GetDdrCapture() && d.ddrCapture)
            return d.readFromDevice(out, length);
        d.sendMode(static_cast<uint16_t>(d.modeWord & 0x80));
        const int32_t held = std::min(d.statusBytes, length);
        int32_t got = 0;
        if (length > held)
            got = d.readFromDevice(out + held, length - held);
        std::memcpy(out, d.statusBuffer, static_cast<size_t>(held));
        d.statusBytes = 0;
        return held + got;
    });
}

ACQLINK_API int32_t laReadSRAM(int32_t slot, void *buffer, int32_t length)
{
    return onDevice<int32_t>(slot, 0, [&](PA_VModle &d) -> int32_t {
        if (!d.running)
            return 0;
        Lock lock(d.mutex);
        d.sendMode(static_cast<uint16_t>((d.modeWord & 0x80) | 1));
        return d.readFromDevice(static_cast<uint8_t *>(buffer), length);
    });
}

ACQLINK_API int32_t laReadFWInfo(int32_t slot, void *buffer, int32_t length)
{
    return onDevice<int32_t>(slot, 0, [&](PA_VModle &d) -> int32_t {
        Lock lock(d.mutex);
        d.sendMode(static_cast<uint16_t>((d.modeWord & 0x80) | 2));
        return d.readFromDevice(static_cast<uint8_t *>(buffer), length);
    });
}

ACQLINK_API uint8_t laSetTrigPos(int32_t slot, int32_t depth, int32_t percent, int32_t)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        cParamBase &p = *d.param;
        const uint64_t u = static_cast<uint64_t>(p.CountUnit());
        const uint64_t s = static_cast<uint64_t>(static_cast<uint32_t>(depth)) * 1048576u;
        const ModelRow *row = findModel(d.family, d.modelId);
        const bool full = row && static_cast<uint32_t>(depth) == row->memory;
        uint64_t pre = 0, post;
        if (percent < 1 || percent > 99) {
            post = full ? static_cast<uint64_t>((static_cast<double>(s / u)) * 0.99999) : s / u;
            d.modeWord = 0x80;
        } else {
            const uint64_t after = static_cast<uint64_t>(100 - percent) * s / 100;
            pre = s * static_cast<uint64_t>(percent) / 100 / u;
            post = full ? static_cast<uint64_t>(static_cast<double>(after / u) * 0.99999) : after / u;
            d.modeWord = 0;
        }
        p.SetTotalCount(static_cast<uint32_t>(pre + post));
        p.SetPreCount(static_cast<uint32_t>(pre ? pre - 1 : 0));
        p.SetPostCount(static_cast<uint32_t>(post ? post - 1 : 0));
        if (d.family == kFamilyLumarik || d.family == kFamilyZuv)
            return 1;
        Lock lock(d.mutex);
        if (!buildBlock(d, 1, nullptr, 0))
            return 0;
        if (d.isStacked() && d.isLaMode())
            return d.ConfigWrite(d.param->Block(), 24) ? 1 : 0;
        if (d.isDemo())
            return 1;
        PA_USBList *list = rt().usbList.get();
        std::lock_guard<std::recursive_mutex> listLock(list->listMutex);
        return d.usbHandle->select(*list) && list->sendExact(d.param->Block(), 24) ? 1 : 0;
    });
}

ACQLINK_API uint8_t laSetTrigPosEx(int32_t slot, uint64_t total, uint64_t preTrigger, int32_t)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        cParamBase &p = *d.param;
        const uint64_t u = static_cast<uint64_t>(p.CountUnit());
        const uint64_t pre = preTrigger / u;
        const uint64_t post = total > preTrigger ? (total - preTrigger) / u : 0;
        d.modeWord = preTrigger == 0 ? 0x80 : 0;
        p.SetTotalCount(static_cast<uint32_t>(pre + post));
        p.SetPreCount(static_cast<uint32_t>(pre ? pre - 1 : 0));
        p.SetPostCount(static_cast<uint32_t>(post ? post - 1 : 0));
        if (d.family == kFamilyLumarik)
            return 1;
        Lock lock(d.mutex);
        if (!buildBlock(d, 1, nullptr, 0))
            return 0;
        if (d.isStacked() && d.isLaMode())
            return d.ConfigWrite(d.param->Block(), 24) ? 1 : 0;
        if (d.isDemo())
            return 1;
        PA_USBList *list = rt().usbList.get();
        std::lock_guard<std::recursive_mutex> listLock(list->listMutex);
        return d.usbHandle->select(*list) && list->sendExact(d.param->Block(), 24) ? 1 : 0;
    });
}

ACQLINK_API uint8_t laSetTrigState(int32_t slot, uint8_t state)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        if (d.isLaFamily4()) {
            if (state) {
                Lock lock(d.mutex);
                d.SendCommandPacket(d.isStacked() ? PacketTrigger : PacketTriggerOrRun);
            }
        } else {
            d.modeWord = state ? 0x80 : 0;
        }
        return d.refreshPresent() ? 1 : 0;
    });
}

ACQLINK_API uint8_t laEnableForceTrig(int32_t slot)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        {
            Lock lock(d.mutex);
            if (d.isLaFamily4()) {
                d.SendCommandPacket(d.isStacked() ? PacketTrigger : PacketForceTrigger);
            } else {
                const uint16_t stored = d.modeWord;
                d.modeWord = 8;
                d.sendCommandBlock(3);
                d.modeWord = static_cast<uint16_t>((stored & ~0x10u) | (d.modeWord & 0x10u));
            }
        }
        return d.refreshPresent() ? 1 : 0;
    });
}

ACQLINK_API uint8_t laGetChActivity(int32_t slot, uint8_t *activity, int32_t channels)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        if (!activity || channels <= 0)
            return 0;
        const size_t bytes = (static_cast<size_t>(channels) * 2 + 7) / 8;
        Lock lock(d.mutex);
        if (d.isLaFamily4()) {
            if (d.protocolId == 19)
                return 0;
            d.RegSetBit(25u << 16);
            uint32_t words[8] = {};
            if (!d.isDemo() && !d.ReadWords(8, words, kAreaStatus))
                return 0;
            std::memset(activity, 0, bytes);
            for (int32_t c = 0; c < std::min(channels, 16); ++c) {
                const uint32_t code = (words[2] >> (c + 16)) & 1 ? 3 : (words[2] >> c) & 1 ? 2 : 1;
                activity[c / 4] |= static_cast<uint8_t>(code << (2 * c % 8));
            }
            return 1;
        }
        if (d.family == kFamilyRavolen)
            return 0;
        d.sendMode(static_cast<uint16_t>((d.modeWord & 0x80) | 2));
        uint8_t info[1024] = {};
        const int32_t n = d.readFromDevice(info, sizeof info);
        const uint8_t *half = info;
        if (n < 4 || getU32(info, 0) != ACQLINK_STATUS_TAG) {
            half = info + 512;
            if (n < 516 || getU32(info, 512) != ACQLINK_STATUS_TAG)
                return 0;
        }
        std::memcpy(activity, half + 96, std::min<size_t>(bytes, 32));
        return 1;
    });
}

// Tuning tables: three and eight items of two (channel, value) pairs; a channel may carry
// 0x10000, which also marks it. Channels index a 128-entry table, so 128 and above are refused.
ACQLINK_API uint8_t paTuningParam(int32_t slot, uint8_t flag, const void *tuning)
{
    return onDevice<uint8_t>(slot, 0, [&](PA_VModle &d) -> uint8_t {
        cParamBase &p = *d.param;
        p.SetTuneParam0(0);
        p.SetTuneParam1(0);
        p.SetTuneParam2(0);
        p.ClearTuning();
        if (!tuning)
            return 0;
        const auto *words = static_cast<const int32_t *>(tuning);
        if (words[0] == 0)
            return 1;
        if (flag)
            p.SetTuneParam2(1);
        bool ok = true;
        auto apply = [&](int32_t channel, int32_t value) {
            const int32_t c = channel & 0xFFFF;
            if (channel & 0x10000)
                p.SetTuneMark(c / 32, p.GetTuneMark(c / 32) | (1u << (c % 32)));
            const int32_t bit = c * 6;
            const uint32_t v = static_cast<uint32_t>(value) & 0x3F;
            const int32_t w = bit / 32, s = bit % 32;
            p.SetTuneValue(w, (p.GetTuneValue(w) & ~(0x3Fu << s)) | (v << s));
            if (s > 26) {
                const int32_t spill = s + 6 - 32;
                const uint32_t m = (1u << spill) - 1;
                p.SetTuneValue(w + 1, (p.GetTuneValue(w + 1) & ~m) | (v >> (6 - spill)));
            }
        };
        for (int32_t item = 0; item < 11; ++item) {
            const int32_t *it = words + 1 + 4 * item;
            int32_t a = it[0], b = it[2];
            if ((a & 0xFF) == 0xFF || (b & 0xFF) == 0xFF)
                continue;
            if (a < 0 || b < 0 || (a & ~0x10000) >= 128 || (b & ~0x10000) >= 128) {
                ok = false;
                continue;
            }
            if (d.sampleRate >= 2000000000ull && (a & 0xFFFF) >= 32) {
                a -= 32;
                b -= 32;
            }
            apply(a, it[1]);
            apply(b, it[3]);
        }
        if (!ok)
            p.ClearTuning();
        return ok ? 1 : 0;
    });
}

} // extern "C"
