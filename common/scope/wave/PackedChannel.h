// One analog channel's samples in a device buffer packed by its sample-format code: the byte
// address of sample j from shifts and masks, and the number of samples the buffer holds, so
// that no read leaves it.
#pragma once

#include "common/scope/wave/SampleFormats.h"

#include <cstdint>

struct WAVE_DATA;

class PackedChannel
{
public:
    PackedChannel() = default;
    // The channel's device buffer under `layout`.
    PackedChannel(const WAVE_DATA &wave, int device, const AnalogSampleLayout &layout);

    // Sample j of the buffer (0 when the buffer does not hold it).
    int Read(uint32_t j) const
    {
        if (j >= m_held)
            return 0;
        const uint32_t address =
            ((j & m_sampleMask) << m_stepShift) + ((j >> m_sampleShift) << m_frameShift) + m_offset;
        return int(Load32(m_bytes + address) & m_valueMask);
    }
    uint32_t Held() const { return m_held; }

private:
    static uint32_t Load32(const uint8_t *p);

    const uint8_t *m_bytes = nullptr;
    uint32_t m_held = 0;
    uint32_t m_sampleMask = 0;  // samples per frame - 1
    int m_sampleShift = 0;      // log2 samples per frame
    int m_stepShift = 0;
    int m_frameShift = 0;
    uint32_t m_offset = 0;
    uint32_t m_valueMask = 0xFF;
};

// Lower-numbered analog channels (over all devices) whose code is above 0.
int LowerEnabledChannels(const WAVE_DATA &wave, int channel);
