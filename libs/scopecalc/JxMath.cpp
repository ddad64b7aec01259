/*
 * Turns math entries into result records. For each entry, computeAll calls Compute, which checks
 * the operation and its sources, has SourceVolts fill one or two vectors with volts, and passes
 * them to Apply to append the output points. The vectors hold either the whole record or the
 * screen window, and both sources always use the same choice, so that points pair up by index. An
 * entry that can't be computed still yields a record, with valid left as constructed.
 */
#include "libs/scopecalc/JxMath.h"

#include "libs/scopecalc/CalWaveInputs.h"

#include <cmath>
#include <memory>

namespace {

// This is a range test, so the two-source operations must stay contiguous in the enum, from kAdd
// to kXY.
bool TwoSources(int op) { return op >= JxMath::kAdd && op <= JxMath::kXY; }

bool SourceOn(const CtrlPanelParam &s, const WAVE_DATA &w, int channel)
{
    // KnownChannel comes first, so the channel word is indexed only for a channel that it accepts.
    return calwave::KnownChannel(w, channel) && !(uint64_t(s.i64ChannelWord[channel]) & CtrlPanelParam::kChannelOff);
}

// Appends the operation's values for the points v1 (and v2); dt is the time between two points
// in seconds (the integral's step).
void Apply(int op, const std::vector<double> &v1, const std::vector<double> &v2, double dt, WAVE_CAL_DATA &r)
{
    // With two sources the shorter one sets the count, which keeps v2[i] in range: 1000 and 998
    // points give 998 results.
    const size_t n = TwoSources(op) ? std::min(v1.size(), v2.size()) : v1.size();
    r.values.reserve(int(n));
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const double a = v1[i];
        double y = 0;
        switch (op) {
        case JxMath::kAdd: y = a + v2[i]; break;
        case JxMath::kSubtract: y = a - v2[i]; break;
        case JxMath::kMultiply: y = a * v2[i]; break;
        case JxMath::kDivide: y = a / v2[i]; break;
        // XY stores the first source in times and the second in values, so the two lists grow
        // together.
        case JxMath::kXY: r.times.append(a); y = v2[i]; break;
        case JxMath::kAbsolute: y = std::fabs(a); break;
        // Negative input is clamped to zero here, whereas the logarithms pass on the infinity or
        // NaN that log gives for zero or negative input.
        case JxMath::kSquareRoot: y = std::sqrt(a < 0 ? 0.0 : a); break;
        case JxMath::kLog10: y = std::log10(a); break;
        case JxMath::kLn: y = std::log(a); break;
        case JxMath::kExponential: y = std::exp(a); break;
        // A running sum: with dt 0.5 and inputs 2, 2, 4 the values are 1, 2, 4.
        case JxMath::kIntegral: sum += a * dt; y = sum; break;
        }
        r.values.append(y);
    }
}

// The volts of one source: every sample of the record, or the 400 screen points.
void SourceVolts(WaveBase &wave, const WAVE_DATA &w, int channel, const CtrlPanelParam &s, bool screen,
                 std::vector<double> &out, int *pointsPerSample)
{
    const WaveScaleRecord c = calwave::ScaleOf(w, channel);
    if (screen) {
        calwave::ScreenWindow(wave, s, out, pointsPerSample);
        for (double &v : out)
            v = calwave::Volts(c, v);
        return;
    }
    const int n = wave.GetLength();
    // A negative length is treated as an empty record.
    out.resize(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        out[size_t(i)] = calwave::Volts(c, wave.GetSample(i));
}

} // namespace

JxMath::JxMath(GetCtrlParamFn getCtrlParam, ResultFn result, GetWaveDataFn getWaveData, ForceInitialFn forceInitial,
               GetMathSettingsFn getMathSettings, GetEnvPropertyFn getEnvProperty, ResultUpdateFn resultUpdate)
    : CalWaveWorker(1, getCtrlParam, result, getWaveData, forceInitial, getEnvProperty, resultUpdate),
      m_getMathSettings(getMathSettings)
{
}

JxMath::~JxMath()
{
    // The loop has to end while this object is still a JxMath, because computeAll is overridden
    // here.
    if (IsRunning())
        Stop(true);
}

QList<WAVE_CAL_DATA> JxMath::computeAll(bool screenWindow)
{
    QList<WAVE_CAL_DATA> results;
    // Entries that are off also get a record, so the results match listMathItem index for index.
    for (const MATH_CH_SETTING &entry : m_ctrlParam.listMathItem)
        results.append(Compute(entry, m_ctrlParam, m_waveData, screenWindow));
    return results;
}

WAVE_CAL_DATA JxMath::Compute(const MATH_CH_SETTING &entry, const CtrlPanelParam &s, const WAVE_DATA &w,
                              bool screenWindow)
{
    WAVE_CAL_DATA r;
    // The sources are filled in before any early return, so even an uncomputed record tells which
    // channels it belongs to.
    r.channel = entry.iSource1;
    r.source2 = entry.iSource2;
    if (!entry.bOn)
        return r;
    r.interpolate = screenWindow;
    const int op = entry.iOperation;
    if (op < 0 || op >= kOperationCount || !w.dataPresent)
        return r;
    // A source the acquisition lacks, or one that is off, computes nothing.
    if (!SourceOn(s, w, entry.iSource1) || (TwoSources(op) && !SourceOn(s, w, entry.iSource2)))
        return r;
    std::unique_ptr<WaveBase> a(w.CreateWave(entry.iSource1));
    std::unique_ptr<WaveBase> b(TwoSources(op) ? w.CreateWave(entry.iSource2) : nullptr);
    if (!a || (TwoSources(op) && !b))
        return r;
    std::vector<double> v1, v2;
    int perSample = 1;
    SourceVolts(*a, w, entry.iSource1, s, screenWindow, v1, &perSample);
    if (b)
        SourceVolts(*b, w, entry.iSource2, s, screenWindow, v2, nullptr);
    // Without a sample rate the step is 0, and an integral stays at zero for finite input.
    const double period = w.analogSampleRate > 0 ? 1.0 / double(w.analogSampleRate) : 0.0;
    // Screen points may be denser than samples: at 1,000,000 samples per second and 4 points per
    // sample, the step is 0.25 microseconds.
    Apply(op, v1, v2, screenWindow ? period / perSample : period, r);
    r.valid = true;
    return r;
}
