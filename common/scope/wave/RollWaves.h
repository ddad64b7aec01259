// Roll mode: the instrument streams tightly packed frames and the screen shows the newest
// sample at its right edge, so these views count back from the last sample.
#pragma once

#include "common/scope/wave/WaveBase.h"

// Where a value lies in each frame of a group of one or two frames (two when frames do not
// end on a byte boundary, so that each frame of a group starts at a fixed byte and bit).
struct RollGroup
{
    int framesPerGroup = 1;
    int bytesPerGroup = 0;
    int byte[2] = {};
    int bit[2] = {};
    int64_t length = 0; // frames in the buffer

    // The group for a value at `bitInFrame` of frames of `frameBits`, over a buffer of `size` bytes.
    static RollGroup At(int bitInFrame, int frameBits, int64_t size);
    // The 32-bit word holding frame i's value, shifted down to its first bit.
    uint32_t WordAt(const uint8_t *bytes, int64_t i) const;
};

// The screen conversions of roll mode over a sample period.
struct RollTimebase
{
    int64_t period = 0; // ps
    double rate = 0;
    int64_t horz = 0;
    int64_t skew = 0;

    RollTimebase(int64_t sampleRate, int64_t acqHorzPosition, int64_t skewPs);
    double TimeToIndex(int64_t time, int64_t length) const;
    double IndexToTime(int64_t index) const;
    double PixelToIndex(const CtrlPanelParam &param, int x, int width, int64_t length) const;
    double IndexToPixel(const CtrlPanelParam &param, double index, int width, int64_t length) const;
};

class ZD5TWaveRoll : public WaveBase
{
public:
    ZD5TWaveRoll(const WAVE_DATA *wave, int channel);

    int GetSample(int index) const override;
    int GetLength() const override { return int(m_group.length); }
    double TimeToIndex(int64_t time) const override { return m_timebase.TimeToIndex(time, m_group.length); }
    double IndexToTime(int64_t index) const override { return m_timebase.IndexToTime(index); }
    double PixelToIndex(const CtrlPanelParam &param, int x, int item, int width) const override;
    double IndexToPixel(const CtrlPanelParam &param, double index, int item, int width) const override;
    int GetRawSample(int index) const override { return GetSample(index); }

private:
    const uint8_t *m_bytes = nullptr;
    RollGroup m_group;
    uint32_t m_mask = 0;
    int m_leftShift = 0;
    RollTimebase m_timebase;
};
