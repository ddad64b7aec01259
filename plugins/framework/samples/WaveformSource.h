#pragma once
// What the decoders need of an oscilloscope waveform when a decode runs on analog data: the
// object whose address the host puts at _PLUGINCFG offset 176. The scope analysis library
// implements it; tests use a double.

#include "common/plugin/PluginContract.h"

#include <cstdint>

class WaveformSource
{
public:
    enum class SampleType : int32_t {
        kInt8,   // one byte per point: unsigned in data mode 2, signed in data mode 1
        kInt16,  // signed 16-bit points
        kDouble, // volts as doubles
    };

    virtual ~WaveformSource() = default;
    // Point index of a time in seconds from the waveform's time origin.
    virtual int64_t TimeToIndex(double seconds) const = 0;
    virtual bool ChannelValid(int32_t channel) const = 0;
    // Points of a record (record 1 is the one the decoders read); 0 when it has none.
    virtual int64_t PointCount(int32_t record) const = 0;
    // Seconds between two points.
    virtual double PointInterval() const = 0;
    virtual SampleType Type() const = 0;
    // PointCount(1) points of a channel, laid out as Type() says.
    virtual const void *ChannelData(int32_t channel) const = 0;
    virtual double Offset(int32_t channel) const = 0;
    virtual double Scale(int32_t channel) const = 0;
    virtual double Position(int32_t channel) const = 0;
};

// The source a decode runs on (the address at offset 176), or null when it runs on logic data.
inline WaveformSource *WaveformSourceOf(const _PLUGINCFG *cfg)
{
    return cfg ? reinterpret_cast<WaveformSource *>(uintptr_t(cfg->u64Reserved176)) : nullptr;
}
