/*
 * Gives two views of an analog channel's samples. ZD5TWave picks a packed layout from the
 * channel's code, bounds its length by what the buffer holds, and passes conversions to its
 * AnalogTimebase, clamping index results to that length. STD_Wave_16Bit reads plain 16-bit values
 * directly from the device buffer. Both find the device by dividing the channel number by the
 * channels per device.
 */
#include "common/scope/wave/AnalogWaves.h"

#include <algorithm>

namespace {

int deviceOf(const WAVE_DATA &wave, int channel)
{
    return wave.channelsPerDevice > 0 && channel >= 0 ? channel / wave.channelsPerDevice : -1;
}

int codeOf(const WAVE_DATA &wave, int channel)
{
    return channel >= 0 && channel < wave.analogCodes.size() ? wave.analogCodes[channel] : 0;
}

} // namespace

int BoundedLength(int64_t recordLength, uint32_t held)
{
    // A negative record length becomes 0.
    return int(std::clamp<int64_t>(recordLength, 0, int64_t(held)));
}

// m_device must stay declared before m_timebase, because the timebase's initializer reads it.
ZD5TWave::ZD5TWave(const WAVE_DATA *wave, int channel)
    : WaveBase(wave, channel), m_device(deviceOf(*wave, channel)), m_timebase(*wave, m_device)
{
    if (m_device < 0 || m_device >= kWaveDevices)
        return;
    const int position = channel % wave->channelsPerDevice;
    const AnalogSampleLayout layout =
        AnalogLayoutOf(codeOf(*wave, channel), LowerEnabledChannels(*wave, channel), position);
    m_samples = PackedChannel(*wave, m_device, layout);
    m_deviceOffset = uint32_t(uint64_t(wave->deviceOffset[m_device]));
    m_length = m_timebase.Valid() ? BoundedLength(wave->recordLength, m_samples.Held()) : 0;
}

double ZD5TWave::TimeToIndex(int64_t time) const
{
    return m_timebase.Valid() ? ClampIndex(m_timebase.TimeToIndex(time), m_length) : 0.0;
}

double ZD5TWave::IndexToTime(int64_t index) const { return m_timebase.IndexToTime(index); }

double ZD5TWave::PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const
{
    if (!m_timebase.Valid() || width <= 0)
        return 0.0;
    return ClampIndex(m_timebase.PixelToIndex(param, x, width), m_length);
}

double ZD5TWave::IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const
{
    return m_timebase.IndexToPixel(param, index, width);
}

STD_Wave_16Bit::STD_Wave_16Bit(const WAVE_DATA *wave, int channel) : WaveBase(wave, channel)
{
    const int device = deviceOf(*wave, channel);
    int64_t size = 0;
    const uint8_t *bytes = device >= 0 ? wave->DeviceBytes(device, &size) : nullptr;
    if (!bytes || size <= 0)
        return;
    // A device of 0 or more implies channelsPerDevice above 0. For 8000 bytes and 4 channels each
    // gets 1000 samples, and position 2 starts at byte 4000.
    const uint64_t length = (uint64_t(size) / 2) / uint64_t(wave->channelsPerDevice);
    m_length = int(std::min<uint64_t>(length, 0x7FFFFFFF));
    m_first = bytes + 2 * length * uint64_t(channel % wave->channelsPerDevice);
}

int STD_Wave_16Bit::GetSample(int index) const
{
    if (index < 0 || index >= m_length)
        return 0;
    const uint8_t *p = m_first + 2 * size_t(index);
    // Little-endian, then sign-extended: bytes FF FF give -1.
    return int(int16_t(uint16_t(p[0] | p[1] << 8)));
}
