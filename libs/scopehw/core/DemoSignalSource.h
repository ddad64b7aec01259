// The demo instrument's signal generator: writes a block in the instrument's 8-bit interleaved
// form, closed by the trailer a real block carries, so the normal read path takes it unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace scopehw {

class DemoSignalSource
{
public:
    enum Wave { Sine = 0, Square = 1, Triangle = 2, RisingRamp = 3, FallingRamp = 4, Constant = 5 };

    explicit DemoSignalSource(int channelCount);

    bool SetFrequency(int channel, int64_t hertz);
    bool SetAmplitude(int channel, int64_t value);   // the unit of volt/div (microvolts)
    bool SetWaveType(int channel, int32_t type);
    bool SetOffset(int channel, int64_t value);
    bool SetEnabled(int channel, bool on);

    // length bytes into buffer: length / 4 - 4 rows, then the 16-byte trailer. voltPerDiv and
    // position (divisions) are indexed by channel number; channels lists the interleaved ones.
    // False for a buffer under 32 bytes (its trailer would start before it) or no channel.
    bool Generate(uint8_t *buffer, int64_t length, const int32_t *voltPerDiv, const double *position,
                  int fullScale, const std::vector<int> &channels, int64_t sampleRate) const;

    // The value of a channel at t nanoseconds, before scaling.
    double Value(int channel, int64_t t) const;

    // The random phase (rand() by default); tests put a fixed one here.
    static void SetRandomSource(std::function<int()> source);

private:
    std::vector<bool> enabled_;
    std::vector<int32_t> type_;
    std::vector<int64_t> frequency_, amplitude_, offset_;
};

} // namespace scopehw
