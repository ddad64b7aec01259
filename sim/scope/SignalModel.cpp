/*
 * Evaluates each channel's signal at a given instant and turns the volts into ADC codes. Every
 * sample is computed afresh from its index, rate and acquisition number with no state carried
 * over, so samples can be asked for in any order and repeat exactly. FillWaveData runs that path
 * for a whole record: sample adds clean and noise, CodeOf scales, rounds and clips, and the codes
 * go interleaved into one buffer. CodeValueOf uses CodeOf's scaling but leaves out rounding and
 * clipping.
 */
#include "sim/scope/SignalModel.h"

#include "common/scope/wave/WaveRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

namespace {

constexpr double kTwoPi = 6.283185307179586476925;

uint64_t mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double unit(uint64_t x)
{
    // The added half keeps the result above 0, so the logarithm in noise stays finite.
    return (double(x >> 11) + 0.5) * (1.0 / 9007199254740992.0);
}

// The square wave around its edges: a linear edge whose 10-90 % part lasts the rise time, then
// a decaying overshoot (period four rise times, decay two) after it.
double square(const ChannelSignal &s, double u)
{
    const double A = s.amplitude;
    const double half = 0.5 / s.frequency;
    const double sign = u < 0.5 ? 1.0 : -1.0;
    if (s.riseTime <= 0.0)
        return sign * A;
    // Dividing by 0.8 stretches the 10-90 % time to the full ramp: 0.8 ns gives 1 ns. Capped at
    // half a period, slow edges meet and leave a triangle.
    const double D = std::min(s.riseTime / 0.8, half);
    const double since = std::fmod(u, 0.5) / s.frequency;
    const double until = half - since;
    // Each ramp is centred on its edge: this half climbs from 0 to the level, the other falls back
    // to 0 before the next edge, so crossings stay at u = 0 and 0.5.
    if (since < D / 2)
        return sign * A * (2.0 * since / D);
    if (until < D / 2)
        return sign * A * (2.0 * until / D);
    const double after = since - D / 2;
    const double ring = s.ringing * A * std::exp(-after / (2.0 * s.riseTime)) * std::sin(kTwoPi * after / (4.0 * s.riseTime));
    return sign * (A + ring);
}

// The table's volts at t: the list repeats with its last point's time as the period.
double table(const std::vector<TablePoint> &points, double t)
{
    if (points.empty())
        return 0.0;
    const double period = points.back().time;
    if (period > 0.0) {
        // fmod keeps the sign of t, so times before zero need one period added.
        t = std::fmod(t, period);
        if (t < 0.0)
            t += period;
    }
    // Past this test t lies after the first point, so the search may start at the second and the
    // point before its result always exists.
    if (!(t > points.front().time))
        return points.front().volts;
    // The first point at or after t, found by halving: a table of bus traffic holds thousands
    // of corners and every sample of an acquisition looks one up.
    const auto after = std::lower_bound(points.begin() + 1, points.end(), t,
                                        [](const TablePoint &p, double time) { return p.time < time; });
    if (after == points.end())
        return points.back().volts;
    const TablePoint &a = *(after - 1), &b = *after;
    const double span = b.time - a.time;
    return span > 0.0 ? a.volts + (b.volts - a.volts) * (t - a.time) / span : b.volts;
}

} // namespace

double SignalModel::clean(int channel, double t) const
{
    const ChannelSignal &s = (*this)[channel];
    // Tables come before the frequency test, since TableWave leaves frequency at 0.
    if (s.kind == Waveform::Table)
        return s.offset + table(s.table, t);
    if (s.kind == Waveform::Dc || !(s.frequency > 0.0))
        return s.offset;
    if (s.kind == Waveform::Sine)
        return s.offset + s.amplitude * std::sin(kTwoPi * s.frequency * t + s.phase);
    double cycles = s.frequency * t + s.phase / kTwoPi;
    double u = cycles - std::floor(cycles);
    // A tiny negative cycles, such as -1e-20, has floor -1 and the difference rounds to exactly
    // 1.0.
    if (u >= 1.0)
        u = 0.0;
    double v = 0.0;
    switch (s.kind) {
    case Waveform::Square: v = square(s, u); break;
    // Starts at its positive peak at u = 0 and reaches the negative one at 0.5.
    case Waveform::Triangle: v = s.amplitude * (2.0 * std::fabs(2.0 * u - 1.0) - 1.0); break;
    case Waveform::RampUp: v = s.amplitude * (2.0 * u - 1.0); break;
    case Waveform::RampDown: v = s.amplitude * (1.0 - 2.0 * u); break;
    default: break;
    }
    return s.offset + v;
}

double SignalModel::noise(int channel, int64_t k, uint64_t acquisition) const
{
    const ChannelSignal &s = (*this)[channel];
    if (!(s.noise > 0.0))
        return 0.0;
    // The clamped channel fits below the shifted seed, so the two never overlap. Mixing between
    // the steps keeps acquisition and index from cancelling each other.
    const uint64_t key = mix(mix(mix(uint64_t(s.noiseSeed) << 8 | uint64_t(clamp(channel))) ^ acquisition) ^ uint64_t(k));
    const double a = unit(key), b = unit(mix(key));
    // Box-Muller: two uniform values give one Gaussian value of unit RMS, scaled to the channel's
    // noise.
    return s.noise * std::sqrt(-2.0 * std::log(a)) * std::cos(kTwoPi * b);
}

double SignalModel::sample(int channel, int64_t k, double rate, uint64_t acquisition) const
{
    const double t = rate > 0.0 ? double(k) / rate : 0.0;
    return clean(channel, t) + noise(channel, k, acquisition);
}

double CodeValueOf(double volts, const FrontEnd &f)
{
    // 256 codes over ten divisions make 25.6 per division: 1 V at 1 V/div without shift or errors
    // gives 153.6.
    const double counts = f.voltsPerDiv != 0.0 ? (volts + f.shift) / f.voltsPerDiv * 25.6 * f.gainError + f.zeroError : 0.0;
    return f.bits <= 8 ? 128.0 + counts : 32768.0 + counts * 256.0;
}

int32_t CodeOf(double volts, const FrontEnd &f)
{
    const double counts = f.voltsPerDiv != 0.0 ? (volts + f.shift) / f.voltsPerDiv * 25.6 * f.gainError + f.zeroError : 0.0;
    if (f.bits <= 8) {
        const double c = std::nearbyint(128.0 + counts);
        return int32_t(std::max(0.0, std::min(c, 255.0)));
    }
    // At 12 bits the step is 16, so codes are multiples of 16 and the highest is 65520.
    const double lsb = double(1 << (16 - std::min(f.bits, 16)));
    const double c = std::nearbyint((32768.0 + counts * 256.0) / lsb) * lsb;
    return int32_t(std::max(0.0, std::min(c, 65536.0 - lsb)));
}

void FillWaveData(WAVE_DATA &w, const SignalModel &model, const WaveFill &fill)
{
    std::vector<int> on;
    for (int c = 0; c < SignalModel::kChannels; ++c)
        if ((fill.mask >> c) & 1u)
            on.push_back(c);
    const int n = int(on.size());
    // Three channels still occupy four lanes.
    const int lanes = n >= 3 ? 4 : std::max(n, 1);
    const bool wide = fill.bits > 8;
    const int width = wide ? 2 : 1;
    const int64_t samples = std::max<int64_t>(fill.samples, 0);
    const int64_t bytes = n ? samples * lanes * width : 0;

    w = WAVE_DATA();
    w.recordLength = samples;
    w.i64Item4 = samples;
    w.analogSampleRate = fill.rate;
    w.channelsPerDevice = SignalModel::kChannels;
    WaveBuffer buffer = MakeWaveBuffer(bytes);
    w.buffers = {buffer};
    w.bufferSizes = {buffer ? bytes : 0};
    FrontEnd fe[SignalModel::kChannels];
    for (int c = 0; c < SignalModel::kChannels; ++c) {
        const double V = double(fill.voltDiv[c]);
        fe[c].voltsPerDiv = V / 1e6;
        fe[c].shift = V * fill.offsetDiv[c] / 1e6;
        fe[c].bits = fill.bits;
        WaveScaleRecord s;
        s.zeroCode = wide ? 32768.0 : 128.0;
        s.voltsPerCode = V * 10.0 / (wide ? 65536.0 : 256.0) / 1e6;
        // Opposite in sign to the shift, so (code - zeroCode) * voltsPerCode + offset returns the
        // input volts. At 1 V/div and 2 divisions, 1 V becomes code 205, which reads back as about
        // 1.008 V.
        s.offset = -V * fill.offsetDiv[c] / 1e6;
        s.probeFactor = 1.0;
        w.scaleRecords.append(s);
        const bool enabled = (fill.mask >> c) & 1u;
        w.analogCodes.append(!enabled ? 0 : (wide ? 53 : 50) + (n == 1 ? 0 : n == 2 ? 1 : 2));
    }
    if (!buffer)
        return;
    uint8_t *out = buffer->data();
    const double mid = wide ? 32768.0 : 128.0;
    for (int64_t k = 0; k < samples; ++k)
        for (int s = 0; s < lanes; ++s) {
            // With four lanes the lane number is the channel number, and a disabled channel's lane
            // is filled with mid-scale; with fewer, the lanes follow the enabled channels in
            // rising order.
            const int c = n >= 3 ? s : on[size_t(s)];
            const bool enabled = (fill.mask >> c) & 1u;
            const int32_t code = enabled ? CodeOf(model.sample(c, k, double(fill.rate), fill.acquisition), fe[c]) : int32_t(mid);
            if (wide) {
                *out++ = uint8_t(code);
                *out++ = uint8_t(code >> 8);
            } else {
                *out++ = uint8_t(code);
            }
        }
    w.deviceStart[0] = samples / 2;
    w.dataPresent = true;
}

} // namespace sim
