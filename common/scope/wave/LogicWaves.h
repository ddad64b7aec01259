// Views of the digital channels an oscilloscope delivers beside its analog samples (carried in
// the first device's buffer): one channel as bits, or several read together as one value.
#pragma once

#include "common/scope/wave/RollWaves.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

class CtrlPanelParam;
struct WAVE_DATA;

class LaWaveBase
{
public:
    virtual ~LaWaveBase() = default;
    virtual bool GetBit(int64_t index) const = 0;
    virtual int64_t GetLength() const = 0;
    virtual double TimeToIndex(int64_t time) const = 0;
    virtual double IndexToTime(int64_t index) const = 0;
    virtual double PixelToIndex(const CtrlPanelParam &param, int x, int item, int width) const = 0;
    virtual double IndexToPixel(const CtrlPanelParam &param, double index, int item, int width) const = 0;
};

class LaBusWaveBase
{
public:
    virtual ~LaBusWaveBase() = default;
    virtual int64_t GetValue(int64_t index) const = 0; // bit n: channel n (normal) or list entry n (roll)
    virtual int64_t GetLength() const = 0;
    virtual double TimeToIndex(int64_t time) const = 0;
    virtual double IndexToTime(int64_t index) const = 0;
    virtual double PixelToIndex(const CtrlPanelParam &param, int x, int item, int width) const = 0;
    virtual double IndexToPixel(const CtrlPanelParam &param, double index, int item, int width) const = 0;
};

// The digital half of normal frames: sub-sample i's 64-bit word, its time axis and length.
class DigitalFrames
{
public:
    DigitalFrames(const WAVE_DATA &wave, int code);

    bool Valid() const { return m_length > 0; }
    int SubSamples() const { return m_sub; }
    int SubSampleBits() const { return m_subBits; }
    int64_t Length() const { return m_length; }
    uint64_t Word(int64_t i) const
    {
        return LoadLe64(m_bytes + m_dataStart + (uint64_t(i) & ~uint64_t(m_sub - 1)) * m_bytesPerSub);
    }

    // Clamped against `length`, the calling view's.
    double TimeToIndex(int64_t time, bool withOrigin, int64_t length) const;
    double IndexToTime(int64_t index, bool withOrigin) const;
    double PixelToIndex(const CtrlPanelParam &param, int x, int width, int64_t length) const;
    double IndexToPixel(const CtrlPanelParam &param, double index, int width) const;

private:
    int64_t screenStart(const CtrlPanelParam &param) const;

    const WAVE_DATA &m_wave;
    const uint8_t *m_bytes = nullptr;
    int m_sub = 1;          // sub-samples per frame
    int m_subBits = 0;      // bits of each sub-sample
    uint64_t m_bytesPerSub = 0; // frame bytes / sub-samples: i & ~(c - 1) times this is the frame
    uint64_t m_dataStart = 0;
    int64_t m_periodD = 0;
    int64_t m_origin = 0;   // of the sub-sample index
    int64_t m_origin2 = 0;  // of the screen conversions
    int64_t m_length = 0;
};

class ZD5TLaChWave : public LaWaveBase
{
public:
    ZD5TLaChWave(const WAVE_DATA *wave, int channel);
    bool GetBit(int64_t index) const override;
    int64_t GetLength() const override { return m_length; }
    double TimeToIndex(int64_t time) const override;
    double IndexToTime(int64_t index) const override { return m_frames.IndexToTime(index, true); }
    double PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const override;
    double IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const override;

private:
    DigitalFrames m_frames;
    std::vector<uint64_t> m_masks;
    int64_t m_length = 0;
};

class ZD5TLaBusWave : public LaBusWaveBase
{
public:
    ZD5TLaBusWave(const WAVE_DATA *wave, const QList<int> &channels);
    int64_t GetValue(int64_t index) const override;
    int64_t GetLength() const override { return m_length; }
    double TimeToIndex(int64_t time) const override;
    double IndexToTime(int64_t index) const override { return m_frames.IndexToTime(index, true); }
    double PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const override;
    double IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const override;

private:
    DigitalFrames m_frames;
    std::vector<uint64_t> m_masks;
    std::vector<int> m_shifts;
    int64_t m_length = 0;
};

class ZD5TLaChWaveRoll : public LaWaveBase
{
public:
    ZD5TLaChWaveRoll(const WAVE_DATA *wave, int channel);
    bool GetBit(int64_t index) const override;
    int64_t GetLength() const override { return m_group.length; }
    double TimeToIndex(int64_t time) const override { return m_timebase.TimeToIndex(time, m_group.length); }
    double IndexToTime(int64_t index) const override { return m_timebase.IndexToTime(index); }
    double PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const override;
    double IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const override;

private:
    const uint8_t *m_bytes = nullptr;
    RollGroup m_group;
    RollTimebase m_timebase;
};

class ZD5TLaBusWaveRoll : public LaBusWaveBase
{
public:
    ZD5TLaBusWaveRoll(const WAVE_DATA *wave, const QList<int> &channels);
    int64_t GetValue(int64_t index) const override;
    int64_t GetLength() const override { return m_group.length; }
    // Normal-view formulas: origin 0 for times, the analog record's origin on the screen.
    double TimeToIndex(int64_t time) const override { return m_frames.TimeToIndex(time, false, m_group.length); }
    double IndexToTime(int64_t index) const override { return m_frames.IndexToTime(index, false); }
    double PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const override;
    double IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const override;

private:
    const uint8_t *m_bytes = nullptr;
    RollGroup m_group;
    std::unique_ptr<uint32_t[]> m_table; // 16 digital bits -> the listed channels' bits
    DigitalFrames m_frames;              // time axis only
};
