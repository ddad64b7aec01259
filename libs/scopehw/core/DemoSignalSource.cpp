/*
 * Synthesises sample blocks from wave settings kept per channel. The setters store one value each
 * and refuse a channel out of range. Generate draws a random start time, steps it at the sample
 * rate, asks Value for each listed channel's level at that instant and scales it to an 8-bit code.
 * The random source is shared by all generators and locked; the settings belong to one object and
 * have no lock.
 */
#include "libs/scopehw/core/DemoSignalSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace scopehw {

namespace {

std::mutex g_randomMutex;
std::function<int()> g_random;

int64_t randomPhase()
{
    // The source runs with the lock held, so it must not call SetRandomSource, which takes the
    // same non-recursive mutex.
    std::lock_guard<std::mutex> lock(g_randomMutex);
    const int64_t r = g_random ? g_random() : std::rand();
    // Widening to 64 bits first keeps the product from overflowing, and a start time of zero or
    // more keeps t % P in Value from going negative.
    return std::llabs(r * 1000);
}

} // namespace

void DemoSignalSource::SetRandomSource(std::function<int()> source)
{
    std::lock_guard<std::mutex> lock(g_randomMutex);
    g_random = std::move(source);
}

DemoSignalSource::DemoSignalSource(int channelCount)
    : enabled_(std::max(channelCount, 0), true), type_(enabled_.size(), 0), frequency_(enabled_.size(), 0),
      amplitude_(enabled_.size(), 0), offset_(enabled_.size(), 0)
{
}

template <typename T, typename V> bool store(std::vector<T> &list, int c, V value)
{
    if (c < 0 || size_t(c) >= list.size())
        return false;
    list[size_t(c)] = value;
    return true;
}

bool DemoSignalSource::SetFrequency(int c, int64_t v) { return store(frequency_, c, v); }
bool DemoSignalSource::SetAmplitude(int c, int64_t v) { return store(amplitude_, c, v); }
bool DemoSignalSource::SetWaveType(int c, int32_t v) { return store(type_, c, v); }
bool DemoSignalSource::SetOffset(int c, int64_t v) { return store(offset_, c, v); }

// The enabled flag is checked against the wave-type list, as the source always did.
bool DemoSignalSource::SetEnabled(int c, bool on)
{
    if (c < 0 || size_t(c) >= type_.size())
        return false;
    enabled_[size_t(c)] = on;
    return true;
}

double DemoSignalSource::Value(int c, int64_t t) const
{
    if (c < 0 || size_t(c) >= type_.size() || !enabled_[c])
        return 0.0;
    const double A = double(amplitude_[c]);
    const double O = double(offset_[c]);
    const int64_t F = frequency_[c];
    const int type = type_[c];
    if (type == Constant)
        return O;
    if (type < Sine || type > Constant)
        return 0.0;
    // No period (0 Hz, or above 1 GHz at nanosecond steps): the level is the offset.
    const int64_t P = F > 0 ? 1000000000LL / F : 0;
    if (P <= 0)
        return O;
    const int64_t r = t % P;
    switch (type) {
    // The sine uses F itself; the other shapes follow P, which is cut to whole nanoseconds (300
    // MHz gives P = 3).
    case Sine: return A * std::sin(2.0 * M_PI * double(F) * double(t) / 1e9) + O;
    case Square: return 2 * r < P ? -A + O : A + O;
    // With A = 100, O = 0 and P = 1000, r = 250 gives x = 100 and the peak 100, r = 750 gives 200
    // - 300 = -100, and r = 900 gives 360 - 400 = -40.
    case Triangle: {
        const double x = double(r) * 4.0 * A / double(P);
        if (r < P / 4)
            return O + x;
        if (r > 3 * P / 4)
            return O + x - 4.0 * A;
        return O + 2.0 * A - x;
    }
    case RisingRamp: return O - A + double(r) * 2.0 * A / double(P);
    default: return O + A - double(r) * 2.0 * A / double(P);
    }
}

bool DemoSignalSource::Generate(uint8_t *buffer, int64_t length, const int32_t *voltPerDiv, const double *position,
                                int fullScale, const std::vector<int> &channels, int64_t sampleRate) const
{
    if (!buffer || length < 32 || channels.empty() || fullScale <= 0)
        return false;
    int64_t t = randomPhase();
    const int64_t step = sampleRate > 0 ? 1000000000LL / sampleRate : 0;
    const int64_t rows = length / 4 - 4;
    // One, two or four channels give four, two or one instants, so a row stays four bytes.
    const int instants = 4 / int(channels.size());
    const double full = double(fullScale);
    uint8_t *out = buffer;
    for (int64_t row = 0; row < rows; ++row) {
        for (int i = 0; i < instants; ++i) {
            for (int c : channels) {
                const double v = Value(c, t);
                const int32_t vd = voltPerDiv[c];
                // A volt/div of 0 leaves only the position's level.
                const double signal = vd != 0 ? v / double(vd) / 10.0 * full : 0.0;
                // Ten divisions span the full scale: at 256, a signal of two divisions with
                // position 0 gives 51.2 + 128 + 1, cut to 180. Five divisions would give 257,
                // which the clamp holds at 255.
                const double code = std::trunc(signal + position[c] / 10.0 * full + double(fullScale / 2) + 1);
                *out++ = static_cast<uint8_t>(std::max(0.0, std::min({code, full - 1, 255.0})));
            }
            // Time moves on only after every listed channel is written, so interleaved samples
            // share one instant.
            t += step;
        }
    }
    const uint32_t trailer[4] = {0x00100010u, 0xF00D0000u, 0x00080D0Cu, 0x55AA00FFu};
    std::memcpy(out, trailer, sizeof trailer);
    return true;
}

} // namespace scopehw
