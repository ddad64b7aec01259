// The scope SDK's read-out: one device's acquisition as millivolts, microvolts or raw codes with
// their calibration, and the conversion of raw codes.
#include "libs/scopehw/sdk/SdkState.h"

#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/sdk/JxSegRollHelper.h"
#include "libs/scopehw/sdk/PointerCheck.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace scopesdk {
namespace {

// Steps 1 to 3 of every read: the device's acquisition and the mask of its channels without
// data; null (with the error set) when there is nothing to read.
const WAVE_DATA *HeldWaveform(int32_t device, uint32_t *channelMask, std::initializer_list<const void *> pointers)
{
    // The order of the tests decides the error: a bad device gives 28, a null pointer 1, missing
    // data 36 and an unwritable mask 48. The device check must come first, as it also clears the
    // old error.
    if (!DeviceIndexCheck(device))
        return nullptr;
    for (const void *p : pointers)
        if (!p) {
            Fail(1);
            return nullptr;
        }
    SdkState &s = Sdk();
    const WAVE_DATA *w = nullptr;
    {
        // The lock covers only the controller's read and is released with this block, before
        // StopAll.
        const auto lock = ControllerLock();
        w = s.ctrl->ReadWaveform(0);
    }
    if (!w || !w->dataPresent || w->bufferSizes.isEmpty()) {
        Fail(36);
        return nullptr;
    }
    // Reached only when there is data, so a read that finds none leaves the acquisition running.
    StopAll();
    if (!IsWritableRange(channelMask, sizeof *channelMask)) {
        Fail(48);
        return nullptr;
    }
    // Bits 0 to 3 are set for channels without data and bit 15 comes from flag33. With only the
    // first two channels stored and switched on, the mask is 0xC.
    uint32_t mask = w->flag33 ? 0x8000u : 0u;
    for (int k = 0; k < 4; ++k) {
        const int ch = 4 * device + k;
        const bool stored = ch < w->analogCodes.size() && w->analogCodes[ch] != 0;
        if (!stored || (s.context->flags[size_t(ch)] & kChannelOff))
            mask |= 1u << k;
    }
    *channelMask = mask;
    return w;
}

// The mask marks what is missing, so a clear bit means data.
bool HasData(uint32_t mask, int k)
{
    return !(mask >> k & 1u);
}

// For each channel of device d with data: its block of `block` values in buffer, checked
// writable (48) and cleared, handed to fill with the channel's view and the samples to take.
template <typename T, typename F>
bool ForEachBlock(const WAVE_DATA &w, int32_t device, uint32_t mask, T *buffer, int64_t block, F fill)
{
    // A channel keeps its place even when others are missing: with a block of 1000, k = 2 always
    // starts at 2000, and the block of a channel without data is not touched. A failure at a later
    // channel leaves the earlier blocks filled.
    for (int k = 0; k < 4; ++k) {
        if (!HasData(mask, k))
            continue;
        const int ch = 4 * device + k;
        T *out = buffer + k * block;
        if (!IsWritableRange(out, size_t(block) * sizeof(T)))
            return Fail(48);
        // Clearing first means that a record shorter than the block, or a channel without a view,
        // reads as zeros to the end.
        std::memset(out, 0, size_t(block) * sizeof(T));
        std::unique_ptr<WaveBase> view(w.CreateWave(ch));
        if (view)
            fill(k, ch, out, *view, std::min<int64_t>(block, view->GetLength()));
    }
    return true;
}

// Reads device d's acquisition as doubles, milli or micro volts.
bool ReadVolts(int32_t device, uint32_t *channelMask, double *buffer, const double *probe, bool milli)
{
    // The scale is applied per sample and the set channel offset added once per channel, both
    // multiplied by the probe factor.
    const WAVE_DATA *w = HeldWaveform(device, channelMask, {channelMask, buffer, probe});
    if (!w)
        return false;
    // All four probe factors must be readable, even for channels without data.
    if (!IsReadableRange(probe, 4 * sizeof(double)))
        return Fail(1);
    const SdkContext &c = *Sdk().context;
    const double S = milli ? 1000.0 : 1000000.0;
    return ForEachBlock(*w, device, *channelMask, buffer, c.recordLength,
                        [&](int k, int ch, double *out, const WaveBase &view, int64_t n) {
                            // The record's scale is in volts and the context's offset in
                            // microvolts, hence the different factors. At 0.001 volts per code,
                            // 100 codes above zeroCode with an offset of 5000 and a probe factor
                            // of 1 give 100 + 5 = 105 in millivolts, or 105000 in microvolts.
                            const WaveScaleRecord &r = w->scaleRecords[ch];
                            const double p = probe[k], o = double(c.offset[size_t(ch)]);
                            const double C = milli ? p * o / 1000.0 : p * o;
                            for (int64_t j = 0; j < n; ++j)
                                out[j] = r.voltsPerCode * S * p * (view.GetSample(int(j)) - r.zeroCode)
                                         + r.offset * S * p + C;
                        });
}

// Clamps before the cast, because converting a double outside the int32_t range is undefined in
// C++. A NaN, the one value unequal to itself, becomes 0.
int32_t Saturate32(double v)
{
    if (!(v == v))
        return 0;
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

} // namespace

// Hands out the codes unscaled, with the centre, offset and gain that uDsoSDKRawToDbl_mvuv needs
// to convert them. The block is blockLength samples, or the context's record length when that is 0
// or less.
bool ReadRaw(int32_t device, uint32_t *channelMask, uint16_t *buffer, double *centres, double *offsets,
             double *gains, int32_t *triggerPosition, int64_t blockLength)
{
    const WAVE_DATA *w = HeldWaveform(device, channelMask, {channelMask, buffer, centres, offsets, gains});
    if (!w)
        return false;
    // 32 bytes are four doubles, one per channel. Entries of channels without data are checked but
    // not written.
    if (!IsWritableRange(centres, 32) || !IsWritableRange(offsets, 32) || !IsWritableRange(gains, 32))
        return Fail(48);
    const int64_t L = Sdk().context->recordLength;
    // The trigger position is optional; null skips it.
    if (triggerPosition) {
        if (!IsWritableRange(triggerPosition, sizeof *triggerPosition))
            return Fail(48);
        // Picoseconds per sample, 1000 at a rate of 1e9; an unset rate gives 0 instead of a
        // division by zero.
        const double P = w->analogSampleRate > 0 ? 1e12 / double(w->analogSampleRate) : 0.0;
        // The trigger sample counted from the record's first sample (the device buffer's trigger
        // index less its trigger offset), as the codes handed out are counted.
        const int d = device < kWaveDevices ? device : 0;
        const int64_t t = w->deviceStart[d] - w->deviceOffset[d];
        // A fine offset counts from one sample earlier. With 1000 samples, a trigger at 600 and
        // 1000 ps per sample, no fine offset gives 100000, and a fine offset of 250 gives 99 *
        // 1000 + 250 = 99250.
        const int64_t f = w->trigFineOffset;
        // Beyond ±2.147 ms a 32-bit picosecond count cannot hold it: the nearest end, not a wrap.
        *triggerPosition = Saturate32(f != 0 ? double(t - L / 2 - 1) * P + double(f) : double(t - L / 2) * P);
    }
    return ForEachBlock(*w, device, *channelMask, buffer, blockLength > 0 ? blockLength : L,
                        [&](int k, int ch, uint16_t *out, const WaveBase &view, int64_t n) {
                            const WaveScaleRecord &r = w->scaleRecords[ch];
                            centres[k] = r.zeroCode;
                            offsets[k] = r.offset;
                            gains[k] = r.voltsPerCode;
                            for (int64_t j = 0; j < n; ++j)
                                out[j] = uint16_t(view.GetSample(int(j)));
                        });
}

} // namespace scopesdk

using namespace scopesdk;

extern "C" {

// Any milli value but 0 selects millivolts. The buffer is laid out as four blocks of the context's
// record length.
int32_t uDsoSDKReadDbl_mvuv(int32_t device, uint32_t *channelMask, double *buffer, const double *probe, int32_t milli)
{
    return Export<int32_t>(0, [=] { return ReadVolts(device, channelMask, buffer, probe, milli != 0); });
}

int32_t uDsoSDKReadDbl_mv(int32_t device, uint32_t *channelMask, double *buffer, const double *probe)
{
    return uDsoSDKReadDbl_mvuv(device, channelMask, buffer, probe, 1);
}

int32_t uDsoSDKReadDbl_uv(int32_t device, uint32_t *channelMask, double *buffer, const double *probe)
{
    return uDsoSDKReadDbl_mvuv(device, channelMask, buffer, probe, 0);
}

int32_t uDsoSDKReadExRaw(int32_t device, uint32_t *channelMask, uint16_t *buffer, double *centres, double *offsets,
                         double *gains, int32_t *triggerPosition)
{
    return Export<int32_t>(0, [=] {
        return ReadRaw(device, channelMask, buffer, centres, offsets, gains, triggerPosition, 0);
    });
}

// Needs no device, only the values that uDsoSDKReadExRaw gave for the channel.
int32_t uDsoSDKRawToDbl_mvuv(const uint16_t *raw, double *out, int32_t count, double centre, double offset,
                             double gain, double channelOffset, double probe, int32_t milli)
{
    return Export<int32_t>(0, [=] {
        // A negative count is refused first, as its cast to size_t would turn into a huge length.
        if (count < 0 || !IsWritableRange(out, size_t(count) * sizeof(double))
            || !IsReadableRange(raw, size_t(count) * sizeof(uint16_t)))
            return Fail(1);
        // Here channelOffset is added before scaling, so it is in volts like offset. Code 2148
        // with centre 2048, gain 0.001, channelOffset 0.005 and probe 1 gives (0.1 + 0.005) * 1000
        // = 105 millivolts.
        const double f = probe * (milli ? 1000.0 : 1000000.0);
        for (int32_t j = 0; j < count; ++j)
            out[j] = ((double(raw[j]) - centre) * gain + offset + channelOffset) * f;
        return true;
    });
}

int32_t uDsoSDKRawToDbl_mv(const uint16_t *raw, double *out, int32_t count, double centre, double offset,
                           double gain, double channelOffset, double probe)
{
    return uDsoSDKRawToDbl_mvuv(raw, out, count, centre, offset, gain, channelOffset, probe, 1);
}

int32_t uDsoSDKRawToDbl_uv(const uint16_t *raw, double *out, int32_t count, double centre, double offset,
                           double gain, double channelOffset, double probe)
{
    return uDsoSDKRawToDbl_mvuv(raw, out, count, centre, offset, gain, channelOffset, probe, 0);
}

// Serves both kinds of capture: a segmented one through the helper, with its timeout, and a plain
// one through ReadRaw, where timeoutMs plays no part.
int32_t uDsoSDKFetchWaveform(int32_t device, int32_t segment, int32_t count, uint16_t *buffer, int32_t timeoutMs)
{
    return Export<int32_t>(0, [=] {
        if (!DeviceIndexCheck(device))
            return false;
        if (!buffer)
            return Fail(1);
        SdkContext &c = *Sdk().context;
        if (c.segmentCount != 1) {
            // The helper is made by a capture, so a segment count set without one has nothing to
            // fetch yet.
            if (!c.segRoll)
                return Fail(36);
            // Room for count samples of four channels: a count of 1000 needs 4000 values. A
            // negative count is taken as 0 before the cast.
            const size_t channels = size_t(std::max(count, 0)) * 4;
            if (!IsWritableRange(buffer, channels * sizeof(uint16_t)))
                return Fail(48);
            int32_t status = 0;
            const bool ok = c.segRoll->Fetch(device, segment, count, buffer, timeoutMs, &status);
            // The helper's two failures get error numbers of their own; otherwise its plain result
            // is passed on.
            if (status == JxSegRollHelper::WriteFailed)
                return Fail(49);
            if (status == JxSegRollHelper::ReadFailed)
                return Fail(50);
            return ok;
        }
        // A plain capture holds a single segment, number 0.
        if (segment != 0)
            return Fail(36);
        uint32_t mask = 0;
        // ReadRaw refuses null arrays, so the calibration goes into local ones and is dropped.
        double centres[4], offsets[4], gains[4];
        return ReadRaw(device, &mask, buffer, centres, offsets, gains, nullptr, count > 0 ? count : 0);
    });
}

} // extern "C"
