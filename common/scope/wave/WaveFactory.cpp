// The record's buffers and the factories that pick a view for a channel's code.
#include "common/scope/wave/AnalogWaves.h"
#include "common/scope/wave/CalWaves.h"
#include "common/scope/wave/LogicWaves.h"
#include "common/scope/wave/RollWaves.h"

#include <new>

WaveBuffer MakeWaveBuffer(int64_t size)
{
    if (size < 0 || size > int64_t(SIZE_MAX / 2))
        return nullptr;
    try {
        // The padding is added here, so callers pass sample bytes only. A size of 0 still gives a
        // non-null buffer, made of padding alone.
        return std::make_shared<std::vector<uint8_t>>(size_t(size + kWaveBufferPadding), uint8_t(0));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

const uint8_t *WAVE_DATA::DeviceBytes(int device, int64_t *size) const
{
    *size = 0;
    // Buffers and sizes are separate lists, so the device must lie within both.
    if (device < 0 || device >= buffers.size() || device >= bufferSizes.size())
        return nullptr;
    const WaveBuffer &buffer = buffers[device];
    const int64_t stated = bufferSizes[device];
    if (!buffer || stated <= 0)
        return nullptr;
    // A stated size beyond what the buffer holds is cut to the buffer.
    const int64_t held = int64_t(buffer->size()) - kWaveBufferPadding;
    *size = stated < held ? stated : held;
    // A 58-byte vector stated as 100 yields 50: padding is not counted as samples, so wide loads
    // at the last sample stay inside the vector.
    return *size > 0 ? buffer->data() : nullptr;
}

namespace {

// Views allocate tables of their own; running out of memory means no view, never a throw.
template <class View, class... Args>
View *make(Args &&...args)
{
    try {
        // If the constructor throws, the new expression frees the object's memory itself, so
        // nothing leaks when null is returned.
        return new View(std::forward<Args>(args)...);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// Decides which codes reach the packed views. A new packed format has to be added here as well as
// to the layout tables, or CreateWave gives it the empty view.
bool packedAnalog(int code) { return (code >= 50 && code <= 79) || code == 86 || (code >= 88 && code <= 91); }

} // namespace

WaveBase *WAVE_DATA::CreateWave(int channel) const
{
    // A channel out of range reads as code 0, which no branch below takes, so it gets the empty
    // view and not null.
    const int code = channel >= 0 && channel < analogCodes.size() ? analogCodes[channel] : 0;
    if (analogCodes.isEmpty())
        return make<STD_Wave_Empty>(this, channel);
    if (code == 1 || code == 2)
        return make<STD_Wave_16Bit>(this, channel);
    if (packedAnalog(code)) {
        if (flags & kWaveRollFlag)
            return make<ZD5TWaveRoll>(this, channel);
        return make<ZD5TWave>(this, channel);
    }
    if (code == 84)
        return make<MathWave>(this, channel);
    if (code == 85)
        return make<FFTWave>(this, channel);
    return make<STD_Wave_Empty>(this, channel);
}

WaveBase *WAVE_DATA::CreateCalWave(int channel, int code) const
{
    // The code comes from the caller and not from analogCodes, so a computed view can be made
    // whatever the channel's own code is. Null can mean another code as well as lack of memory.
    if (code == 84)
        return make<MathWave>(this, channel);
    if (code == 85)
        return make<FFTWave>(this, channel);
    return nullptr;
}

LaWaveBase *WAVE_DATA::CreateLaChWave(int digitalChannel) const
{
    // The channel number is passed on unchecked; only the record's roll flag picks the class.
    if (flags & kWaveRollFlag)
        return make<ZD5TLaChWaveRoll>(this, digitalChannel);
    return make<ZD5TLaChWave>(this, digitalChannel);
}

LaBusWaveBase *WAVE_DATA::CreateLaBusWave(const QList<int> &digitalChannels) const
{
    // An empty channel list is passed on too, as nothing but the roll flag is tested here.
    if (flags & kWaveRollFlag)
        return make<ZD5TLaBusWaveRoll>(this, digitalChannels);
    return make<ZD5TLaBusWave>(this, digitalChannels);
}
