// The analog views of normal acquisitions.
#pragma once

#include "common/scope/wave/AnalogTimebase.h"
#include "common/scope/wave/PackedChannel.h"
#include "common/scope/wave/WaveBase.h"

// A channel packed by its code (50 to 79, and the 4-byte layout for the others that reach it).
class ZD5TWave : public WaveBase
{
public:
    ZD5TWave(const WAVE_DATA *wave, int channel);

    int GetSample(int index) const override { return m_samples.Read(uint32_t(index) + m_deviceOffset); }
    int GetLength() const override { return m_length; }
    double TimeToIndex(int64_t time) const override;
    double IndexToTime(int64_t index) const override;
    double PixelToIndex(const CtrlPanelParam &param, int x, int item, int width) const override;
    double IndexToPixel(const CtrlPanelParam &param, double index, int item, int width) const override;
    int GetRawSample(int index) const override { return m_samples.Read(uint32_t(index)); }

    int Device() const { return m_device; }

protected:
    int m_device = 0;
    uint32_t m_deviceOffset = 0; // low 32 bits of the device's offset
    int m_length = 0;
    PackedChannel m_samples;
    AnalogTimebase m_timebase;
};

// 16-bit signed samples stored channel after channel in the device buffer.
class STD_Wave_16Bit : public WaveBase
{
public:
    STD_Wave_16Bit(const WAVE_DATA *wave, int channel);

    int GetSample(int index) const override;
    int GetLength() const override { return m_length; }

private:
    const uint8_t *m_first = nullptr;
    int m_length = 0;
};

// A channel without data: every read and conversion gives 0.
class STD_Wave_Empty : public WaveBase
{
public:
    using WaveBase::WaveBase;
    int GetSample(int) const override { return 0; }
    int GetLength() const override { return 0; }
};

// The view's length: the record length, bounded by what the buffer holds.
int BoundedLength(int64_t recordLength, uint32_t held);
