// Settings exports of capture control: each writes the slot's parameter object (or a device
// member); the hardware sees it with the next parameter block.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/runtime/ExportGuard.h"

#include <cmath>
#include <cstring>

using namespace acqlink;

namespace {

// Runs `f` on the slot's device; false for a bad or empty slot.
template <typename F>
uint8_t withDevice(int32_t slot, F &&f)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_VModle *dev = slotDevice(slot);
        if (!dev)
            return 0;
        return f(*dev);
    });
}

template <typename F>
uint8_t withParam(int32_t slot, F &&f)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        if (!d.param)
            return 0;
        f(*d.param);
        return 1;
    });
}

uint32_t thresholdCode(int32_t value, bool newConverter, bool i2cPort)
{
    if (value > 10000)
        return static_cast<uint32_t>(value - 10000) & 0xFF;
    int64_t code;
    if (newConverter)
        code = static_cast<int64_t>(std::trunc((value / 1000.0 + 7.504) / 0.05448));
    else if (i2cPort)
        code = 0;
    else
        code = value / 50 + 128;
    return static_cast<uint32_t>(code < 0 ? 0 : code > 255 ? 255 : code);
}

bool newConverter(const PA_VModle &d) { return d.family == kFamilyRavolen && d.modelId >= 130; }

uint64_t maskArgument(const PA_VModle &d, uint64_t mask) { return d.protocolOption ? mask >> 32 : mask; }

} // namespace

extern "C" {

ACQLINK_API uint8_t paSetSampleRate(int32_t slot, uint64_t rate)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        const bool bounded = IsProtocolAnalyserFamily(d.family) || d.family == kFamilyZuv;
        if (rate == 0 || (bounded && rate > 4000000000ull))
            return 0;
        d.sampleRate = rate;
        const bool full = IsProtocolAnalyserFamily(d.family);
        if (!full && d.family == kFamilyZuv && d.isLaMode()) {
            d.param->SetSampleDivider(static_cast<uint32_t>(rate >> 32), static_cast<uint32_t>(rate));
            return 1;
        }
        if (rate > 200000000ull) {
            d.param->SetSampleDivider(0xFFFF, 0xFFFFFFFFu);
            return 1;
        }
        const uint64_t divider = 200000000ull / rate - 2;
        const uint32_t high = static_cast<uint32_t>(divider >> 32);
        d.param->SetSampleDivider(full ? high : high & 0xFFFF, static_cast<uint32_t>(divider));
        return 1;
    });
}

ACQLINK_API uint8_t paSetDSOSampleRate(int32_t slot, uint64_t rate)
{
    return withParam(slot, [&](cParamBase &p) { p.SetAnalogDivider(static_cast<uint32_t>(rate >> 32), static_cast<uint32_t>(rate)); });
}

ACQLINK_API uint8_t paSetTrigIn(int32_t slot, uint8_t enable)
{
    return withParam(slot, [&](cParamBase &p) { p.SetTrigIn(enable != 0); });
}

ACQLINK_API uint8_t paSetAutoRef(int32_t slot, uint8_t enable)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        d.autoRef = enable != 0;
        return 1;
    });
}

ACQLINK_API uint8_t paSetI2CThreshold(int32_t slot, int32_t value, int32_t, int32_t)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        if (d.family != kFamilyRavolen)
            return 1;
        d.param->SetExtPins(true);
        const bool nc = newConverter(d);
        const uint32_t code = thresholdCode(value, nc, true);
        if (nc) {
            d.param->SetLaThresholdCode(0, code);
        } else {
            d.param->SetLaThresholdCode(1, code);
            d.param->SetLaThresholdCode(1, code);
        }
        return 1;
    });
}

ACQLINK_API uint8_t paSetLAThreshold(int32_t slot, int32_t value)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        const bool nc = newConverter(d);
        const uint32_t code = thresholdCode(value, nc, false);
        if (nc) {
            d.param->SetLaThresholdCode(1, code);
        } else {
            d.param->SetLaThresholdCode(0, code);
            d.param->SetLaThresholdCode(1, code);
        }
        return 1;
    });
}

ACQLINK_API uint8_t paSetLAThresholdEx(int32_t slot, int32_t millivolts, int32_t group)
{
    return withParam(slot, [&](cParamBase &p) { p.SetGroupThreshold(group, millivolts); });
}

ACQLINK_API uint8_t paEnableExtPin(int32_t slot, uint8_t enable)
{
    return withParam(slot, [&](cParamBase &p) { p.SetExtPins(enable != 0); });
}

ACQLINK_API uint8_t paSelectExtPin(int32_t slot, int32_t selection)
{
    return withParam(slot, [&](cParamBase &p) { p.SetExtPinSelect(selection); });
}

ACQLINK_API uint8_t paEnableLAMode(int32_t slot, uint8_t enable)
{
    return withParam(slot, [&](cParamBase &p) { p.SetLaMode(enable != 0); });
}

ACQLINK_API uint8_t paEnablePureLAMode(int32_t slot, uint8_t enable)
{
    return withParam(slot, [&](cParamBase &p) {
        p.SetPureLaMode(enable != 0);
        p.SetLaMode(enable != 0);
    });
}

ACQLINK_API uint8_t paEnableNoPAMode(int32_t slot, uint8_t enable)
{
    return withParam(slot, [&](cParamBase &p) { p.SetNoPaMode(enable != 0); });
}

ACQLINK_API uint8_t paEnableCompress(int32_t slot, uint8_t enable)
{
    return withParam(slot, [&](cParamBase &p) { p.SetCompress(enable != 0); });
}

// Samples in the time-out: ms x rate / 1000 in 64 bits, so rates above 1 GS/s and times above
// 4294 ms stay exact; the count saturates at 32 bits.
ACQLINK_API uint8_t paSetTimeOutValue(int32_t slot, uint32_t milliseconds)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        if (milliseconds == 0) {
            d.timeoutSamples = 0x80000;
            return 1;
        }
        const unsigned __int128 samples = static_cast<unsigned __int128>(milliseconds) * d.sampleRate / 1000;
        d.timeoutSamples = samples > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(samples);
        return 1;
    });
}

ACQLINK_API uint8_t paSetBlockSize(int32_t slot, int32_t kilobytes)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        d.transferBlockSize = kilobytes != 0 ? kilobytes * 1024 : d.sampleRate < 10000 ? 1024 : 51200;
        return 1;
    });
}

ACQLINK_API uint8_t paSetChMask(int32_t slot, int32_t mask)
{
    return withParam(slot, [&](cParamBase &p) { p.SetChannelMask(static_cast<uint32_t>(mask)); });
}

ACQLINK_API uint8_t paSetChMaskLo(int32_t slot, uint64_t mask)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        const uint64_t m = maskArgument(d, mask);
        d.param->SetChannelMaskLo(static_cast<uint32_t>(m), static_cast<uint32_t>(m >> 32));
        return 1;
    });
}

ACQLINK_API uint8_t paSetChMaskHi(int32_t slot, uint64_t mask)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        const uint64_t m = maskArgument(d, mask);
        d.param->SetChannelMaskHi(static_cast<uint32_t>(m), static_cast<uint32_t>(m >> 32));
        return 1;
    });
}

ACQLINK_API uint8_t paSetPassCnt(int32_t slot, uint32_t passes)
{
    return withParam(slot, [&](cParamBase &p) { p.SetPassCount(passes - 1); });
}

ACQLINK_API uint8_t paSetStateMode(int32_t slot, uint8_t enable, uint8_t clock)
{
    withParam(slot, [&](cParamBase &p) {
        p.SetStateMode(enable != 0);
        p.SetStateClock(clock);
    });
    return 1;
}

ACQLINK_API uint8_t paSetStateModeEx(int32_t slot, uint8_t enable, const void *options)
{
    withParam(slot, [&](cParamBase &p) {
        p.SetStateMode(enable != 0);
        p.SetStateOptions(static_cast<const uint8_t *>(options), 36);
    });
    return 1;
}

ACQLINK_API uint8_t paSetVoltDetect(int32_t slot, uint8_t value)
{
    return withParam(slot, [&](cParamBase &p) { p.SetVoltDetect(value); });
}

ACQLINK_API uint8_t paSetFreqOut(int32_t slot, uint8_t value)
{
    return withParam(slot, [&](cParamBase &p) { p.SetFreqOut(value); });
}

ACQLINK_API uint8_t paSetTrigOutBehavior(int32_t slot, uint8_t pulse, int32_t value)
{
    return withParam(slot, [&](cParamBase &p) {
        p.SetTrigOut(pulse ? static_cast<uint32_t>(value) | 0x80000000u : static_cast<uint32_t>(value));
    });
}

ACQLINK_API uint8_t paSetGlitchFilter(int32_t slot, const uint8_t *channels, int32_t bytes, int32_t value)
{
    return withParam(slot, [&](cParamBase &p) { p.SetGlitch(channels, bytes, value); });
}

ACQLINK_API uint8_t paSetSchmittEnable(int32_t slot, uint8_t enable)
{
    return withParam(slot, [&](cParamBase &p) { p.SetSchmitt(enable != 0); });
}

ACQLINK_API uint8_t paSetTrigDelay(int32_t slot, int32_t delay)
{
    return withParam(slot, [&](cParamBase &p) { p.SetTrigDelay(delay); });
}

ACQLINK_API uint8_t paSetChannelDeskew(int32_t slot, const int32_t *values, int32_t count)
{
    return withParam(slot, [&](cParamBase &p) { p.SetDeskew(values, count); });
}

ACQLINK_API uint8_t paSetChWidth(int32_t slot, int32_t width)
{
    return withParam(slot, [&](cParamBase &p) {
        uint32_t w = static_cast<uint32_t>(width);
        uint8_t index = 7;
        for (uint8_t i = 0; i < 7; ++i) {
            w >>= 1;
            if (w & 1) {
                index = i;
                break;
            }
        }
        p.SetDdrParam2(index);
    });
}

ACQLINK_API uint8_t paSetSelI2CPort(int32_t slot, uint8_t port)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        if (d.family == kFamilyRavolen)
            d.param->SetI2cPort(port != 0);
        return 1;
    });
}

ACQLINK_API uint8_t paSetDDRParam(int32_t slot, int32_t type, int32_t value)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        cParamBase &p = *d.param;
        const bool low16 = (value & 0xFFFF) != 0;
        switch (type) {
        case 0: {
            const bool on = (value & 0xFF) != 0;
            d.ddrCapture = 0;
            d.longReadTimeout = 0;
            p.SetDdrCapture(on);
            p.SetDdrFlag(on);
            p.SetDdrValue(on ? 10 : 0);
            return 1;
        }
        case 1: return 1;
        case 2: p.SetDdrParam2(static_cast<uint8_t>(value)); return 1;
        case 3: p.SetDdrParam3(static_cast<uint8_t>(value)); return 1;
        case 4: p.SetDdrParam4(static_cast<uint16_t>(value)); return 1;
        case 5: p.SetDdrParam5(low16); return 1;
        case 6: d.ddrCapture = low16; return 1;
        case 7: d.longReadTimeout = low16; return 1;
        default: return 0;
        }
    });
}

ACQLINK_API uint8_t paSetGTXParam(int32_t slot, int32_t type, int32_t value)
{
    return withDevice(slot, [&](PA_VModle &d) -> uint8_t {
        cParamBase &p = *d.param;
        const uint32_t v = static_cast<uint32_t>(value);
        switch (type) {
        case 0: p.SetXcvrParam0(v); return 1;
        case 1: p.SetXcvrParam1(v & 0xFF); return 1;
        case 2: p.SetXcvrParam2(v & 0xFF); return 1;
        case 3: p.SetXcvrParam3(v & 0xFF); return 1;
        case 4: p.SetXcvrParam4(v & 0xFF); return 1;
        case 5: p.SetXcvrParam5(v & 0xFF); return 1;
        case 6: p.SetXcvrParam6(v); return 1;
        case 7: p.SetXcvrParam7(v & 0xFFFF); return 1;
        case 8: p.SetXcvrParam8(v & 0xFF); return 1;
        default: return 0;
        }
    });
}

} // extern "C"
