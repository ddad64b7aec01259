/*
 * Reduces a sample-format layout to shifts and a mask, so that finding a sample's address takes no
 * multiplication, and works out once how many samples the buffer holds, so that one comparison
 * guards each read.
 */
#include "common/scope/wave/PackedChannel.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"

#include <algorithm>

namespace {

int log2Of(int v)
{
    int s = 0;
    while ((1 << (s + 1)) <= v)
        ++s;
    return s;
}

} // namespace

uint32_t PackedChannel::Load32(const uint8_t *p) { return LoadLe32(p); }

PackedChannel::PackedChannel(const WAVE_DATA &wave, int device, const AnalogSampleLayout &layout)
{
    int64_t size = 0;
    m_bytes = wave.DeviceBytes(device, &size);
    m_sampleMask = uint32_t(layout.samplesPerFrame - 1);
    m_sampleShift = log2Of(layout.samplesPerFrame);
    m_stepShift = log2Of(layout.step);
    m_frameShift = log2Of(layout.frameBytes);
    m_offset = uint32_t(layout.offset);
    m_valueMask = layout.width == 16 ? 0xFFFF : 0xFF;
    const int64_t bytes = layout.width / 8;
    const int64_t room = size - layout.offset - bytes; // the last sample's address within a frame 0 start
    // A buffer too short for one sample must stop here with m_held at 0: the divisions below round
    // towards zero and could still count a sample.
    if (!m_bytes || room < 0)
        return;
    // Whole frames up to the last one whose first sample fits, then the samples of that frame.
    const int64_t lastFrame = room / layout.frameBytes;
    // With 4-byte frames, 2 samples 2 bytes apart, offset 1, 8-bit samples and 10 bytes, room is
    // 8, the last frame is 2 and it holds 1 sample. That makes 5 held, the fifth at byte 9.
    const int64_t inLast = std::min<int64_t>(layout.samplesPerFrame,
                                             (room - lastFrame * layout.frameBytes) / layout.step + 1);
    m_held = uint32_t(std::min<int64_t>(lastFrame * layout.samplesPerFrame + inLast, 0x7FFFFFFF));
}

int LowerEnabledChannels(const WAVE_DATA &wave, int channel)
{
    int e = 0;
    for (int k = 0; k < channel && k < wave.analogCodes.size(); ++k)
        if (wave.analogCodes[k] > 0)
            ++e;
    return e;
}
