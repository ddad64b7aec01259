// The analog inputs of the simulated oscilloscope: one signal per channel, a pure function of time
// plus seeded noise, so that every acquisition and every test that rebuilds it gets the same
// samples. The front end turns volts into ADC codes the way the instrument's gain, attenuator,
// offset DAC and resolution do; FillWaveData puts the same samples into a waveform record for
// tests that need no USB path.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

struct WAVE_DATA;

namespace sim {

enum class Waveform : int32_t
{
    Dc,
    Sine,
    Square,
    Triangle,
    RampUp,
    RampDown,
    Table, // the channel's table of (time, volts) points, joined by straight lines
};

// One corner of a Table signal: seconds from the start of the table's period, and volts.
struct TablePoint
{
    double time = 0.0;
    double volts = 0.0;
};

struct ChannelSignal
{
    Waveform kind = Waveform::Dc;
    double amplitude = 0.0;  // volts, peak (half of peak to peak)
    double offset = 0.0;     // volts added to the whole signal
    double frequency = 0.0;  // hertz; 0 gives the offset alone
    double phase = 0.0;      // radians at time 0
    double riseTime = 0.0;   // seconds, 10 % to 90 % of a square's edge; 0: ideal edges
    double ringing = 0.0;    // square: overshoot after each edge, as a part of the amplitude
    double noise = 0.0;      // volts RMS of Gaussian noise
    uint32_t noiseSeed = 1;
    // Table: points in rising time; the list repeats with the period of its last point's time
    // (a list whose last time is 0 or less plays once, holding its ends). Before the first point
    // and after the last the signal holds that point's volts; the offset is added as to the others.
    std::vector<TablePoint> table;
};

// A Table signal from its points: TableWave({{0, 0}, {1e-3, 0}, {2e-3, 3.3}, {10e-3, 3.3}}) is a rail
// that rises from 0 V to 3.3 V between 1 ms and 2 ms, every 10 ms.
inline ChannelSignal TableWave(std::vector<TablePoint> points)
{
    ChannelSignal s;
    s.kind = Waveform::Table;
    s.table = std::move(points);
    return s;
}

// A waveform in one line: Wave(Waveform::Sine, 0.3, 10e6) is a 0.3 V sine of 10 MHz.
inline ChannelSignal Wave(Waveform kind, double amplitude, double frequency, double offset = 0, double phase = 0)
{
    ChannelSignal s;
    s.kind = kind;
    s.amplitude = amplitude;
    s.frequency = frequency;
    s.offset = offset;
    s.phase = phase;
    return s;
}

class SignalModel
{
public:
    static constexpr int kChannels = 4;

    ChannelSignal &operator[](int channel) { return channels_[clamp(channel)]; }
    const ChannelSignal &operator[](int channel) const { return channels_[clamp(channel)]; }

    // The noiseless input of a channel at time t (seconds).
    double clean(int channel, double t) const;
    // Sample k at `rate` samples per second, noise included; `acquisition` varies the noise.
    double sample(int channel, int64_t k, double rate, uint64_t acquisition = 0) const;
    // The noise term alone (volts), a function of seed, channel, acquisition and index only.
    double noise(int channel, int64_t k, uint64_t acquisition) const;

private:
    static int clamp(int c) { return c < 0 ? 0 : c >= kChannels ? kChannels - 1 : c; }
    ChannelSignal channels_[kChannels];
};

// One channel's analog path as the instrument's registers set it.
struct FrontEnd
{
    double voltsPerDiv = 1.0;   // input volts per screen division (of ten over full scale)
    double shift = 0.0;         // input volts the offset DAC adds before the ADC
    int bits = 8;               // 8: codes 0-255; more: 16-bit codes with the low bits zero
    double gainError = 1.0;     // hidden calibration: the true gain over the nominal one
    double zeroError = 0.0;     // hidden calibration: codes (of 256) added at the ADC
};

// The ADC code of `volts`: 8-bit codes, or 16-bit codes for wider resolutions; clipped.
int32_t CodeOf(double volts, const FrontEnd &frontEnd);
// The same code before rounding and clipping (in 8-bit or 16-bit code units), and its quantisation
// with a dither offset u in [0, 1) of one step (an ADC's own noise on a steady input).
double CodeValueOf(double volts, const FrontEnd &frontEnd);
// Inline and free of reference-taking helpers: a steady block quantises thousands of codes each,
// and under the sanitizers an out-of-line call with addressable temporaries costs a stack frame
// apiece. The clamps compare as std::min and std::max do.
inline int32_t QuantiseCode(double value, int bits, double u)
{
    if (bits <= 8) {
        const double c = std::floor(value + u);
        const double high = 255.0 < c ? 255.0 : c;
        return int32_t(0.0 < high ? high : 0.0);
    }
    const double lsb = double(1 << (16 - (bits < 16 ? bits : 16)));
    const double c = std::floor(value / lsb + u) * lsb;
    const double top = 65536.0 - lsb;
    const double high = top < c ? top : c;
    return int32_t(0.0 < high ? high : 0.0);
}

// QuantiseCode of one value under many dithers, the same codes at the cost of an addition and
// two comparisons each: the floor (and the division by the step) is taken once, since the code
// of value + u, u in [0, 1), lies at the floor of the value or one or two steps above it; the
// three codes are scaled and clipped once too.
class SteadyQuantiser
{
public:
    SteadyQuantiser(double value, int bits)
        : value_(value), bits_(bits), lsb_(bits <= 8 ? 1.0 : double(1 << (16 - (bits < 16 ? bits : 16)))),
          scaled_(bits <= 8 ? value : value / lsb_), exact_(std::fabs(scaled_) < 4503599627370496.0),
          base_(exact_ ? std::floor(scaled_) : 0.0), one_(base_ + 1.0), two_(base_ + 2.0),
          codes_{clipped(base_), clipped(one_), clipped(two_)}
    {
    }
    int32_t operator()(double u) const
    {
        if (!exact_)   // NaN, infinite or beyond 2^52: the steps above the floor are not exact
            return QuantiseCode(value_, bits_, u);
        const double x = scaled_ + u;
        return codes_[int(x >= one_) + int(x >= two_)];
    }

private:
    int32_t clipped(double c) const
    {
        if (bits_ > 8)
            c *= lsb_;
        const double top = bits_ <= 8 ? 255.0 : 65536.0 - lsb_;
        const double high = top < c ? top : c;
        return int32_t(0.0 < high ? high : 0.0);
    }

    double value_;
    int bits_;
    double lsb_;
    double scaled_;
    bool exact_;
    double base_;
    double one_;
    double two_;
    int32_t codes_[3];
};

// A waveform record made straight from the model: one device, the channels of `mask` interleaved
// in the instrument's layout for their count and resolution, `samples` per channel at `rate`,
// volt/div in microvolts per channel and offsets in divisions, with matching channel scales.
struct WaveFill
{
    uint32_t mask = 1;
    int64_t samples = 1000;
    int64_t rate = 1000000000;
    int bits = 8;
    int32_t voltDiv[SignalModel::kChannels] = {1000000, 1000000, 1000000, 1000000};
    double offsetDiv[SignalModel::kChannels] = {0, 0, 0, 0};
    uint64_t acquisition = 0;
};
void FillWaveData(WAVE_DATA &w, const SignalModel &model, const WaveFill &fill);

} // namespace sim
