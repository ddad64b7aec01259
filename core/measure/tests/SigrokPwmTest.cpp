// Digital periods, frequencies, duty cycles and pulse widths against sigrok-cli's PWM decoder
// (per-cycle period and duty) on generated captures and on the clock lines of real SPI
// recordings; channel-to-channel delays and phase against the edge times the generator keeps.
#include "core/measure/tests/MeasFixtures.h"
#include "core/format/TimeFormat.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/sigrok/SigrokSession.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace meastest;

namespace {

// A number with a unit as the measurement texts write it, in ps, Hz or plain (percent).
double ParseText(const QString &text)
{
    // The number and its unit must touch and fill the whole text; an empty text or one with a
    // space does not match and gives -1.
    static const QRegularExpression re(QStringLiteral("^(-?[0-9.]+)([a-zA-Z%]*)$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return -1;
    const double x = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    // Times become ps and percentages fractions: "2.5us" gives 2500000 and "30.000%" gives 0.3.
    const struct { const char *unit; double factor; } units[] = {
        {"ps", 1}, {"ns", 1e3}, {"us", 1e6}, {"ms", 1e9}, {"s", 1e12},
        {"Hz", 1}, {"KHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9}, {"%", 0.01}};
    // The whole unit is compared, case included, so "ms" cannot be taken for "s". A number with no
    // listed unit is returned unscaled.
    for (const auto &u : units)
        if (unit == QLatin1String(u.unit))
            return x * u.factor;
    return x;
}

// The changes of a one-byte-per-sample logic record as capture entries, T ps a sample.
std::unique_ptr<CaptureLists> ListsOf(const QByteArray &samples, int unit, int channelBits, uint64_t T)
{
    // `unit` is the number of bytes per sample. Only changes are stored: samples 0 0 1 1 0 at T =
    // 10000 become entries at 0, 20000 and 40000 ps.
    auto lists = std::make_unique<CaptureLists>();
    lists->UseRamLists();
    lists->SetChannelBits(uint16_t(channelBits));
    const int bytes = channelBits / 8;
    std::vector<uint8_t> value(size_t(bytes), 0);
    for (int64_t i = 0; i * unit < samples.size(); ++i) {
        // When the channels need more bytes than a sample has, the surplus bytes stay 0.
        std::fill(value.begin(), value.end(), 0);
        for (int b = 0; b < std::min(unit, bytes); ++b)
            value[size_t(b)] = uint8_t(samples[int(i * unit + b)]);
        // The first sample is always stored, as it sets the level from time 0; later ones only if
        // a byte that was copied differs from the sample before.
        if (i == 0 || std::memcmp(value.data(), samples.constData() + (i - 1) * unit, size_t(std::min(unit, bytes))) != 0)
            lists->AppendEntry(uint64_t(i) * T, value.data());
    }
    // Has to follow the last AppendEntry, before the lists are handed to a reader.
    lists->PrepareForRead();
    return lists;
}

// sigrok's per-cycle periods (samples) and duty fractions for one polarity.
struct Cycles
{
    // Parallel lists: index k is the same cycle in both.
    std::vector<double> period, duty;
};

// Takes both values from the duty annotations, which end in '%' and span one whole cycle, so
// period and duty cannot get out of step. Active-high cycles run rise to rise, active-low ones
// fall to fall.
Cycles PwmCycles(const QStringList &input, const QString &channel, bool activeLow)
{
    Cycles c;
    const QString decoder = QStringLiteral("pwm:data=%1%2").arg(channel, activeLow ? ":polarity=active-low" : "");
    const SigrokResult r = RunSigrokDecoder(input, decoder, QString());
    // An ASSERT cannot be used in a function that returns a value; after a failed run the caller's
    // size checks stop the comparison.
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    for (const SigrokAnnotation &a : r.annotations)
        if (a.text.endsWith('%')) {
            c.period.push_back(double(a.end - a.start));
            c.duty.push_back(a.text.chopped(1).toDouble() / 100);
        }
    return c;
}

struct Stats
{
    double avg = 0, max = 0, min = 0;
};

// Needs at least one value, since the extremes are read through iterators that an empty list would
// leave at its end.
Stats StatsOf(const std::vector<double> &v)
{
    Stats s;
    s.avg = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    s.max = *std::max_element(v.begin(), v.end());
    s.min = *std::min_element(v.begin(), v.end());
    return s;
}

// Compares the worker's periods, frequencies, duties and widths with sigrok's cycles, within one
// sample; `extremesOnly` for captures whose ends cut cycles in ways the two count differently.
void CompareWithPwm(Worker &w, const QStringList &input, const QString &channel, int32_t ch, uint64_t T,
                    uint64_t end, bool extremesOnly)
{
    const Cycles high = PwmCycles(input, channel, false), low = PwmCycles(input, channel, true);
    ASSERT_GT(high.period.size(), 3u);
    ASSERT_GT(low.period.size(), 3u);
    // Periods run rise to rise and fall to fall; the positive duty of a fall-to-fall window is
    // its high part.
    std::vector<double> periods = high.period, duty = high.duty, highWidths, lowWidths;
    periods.insert(periods.end(), low.period.begin(), low.period.end());
    // For active-low cycles sigrok gives the low share, so 0.3 becomes a high share of 0.7.
    for (double d : low.duty)
        duty.push_back(1 - d);
    // Rounding returns to whole samples after the percentage text cut decimals: 0.333333 of 9
    // samples is 2.999997, hence 3.
    for (size_t k = 0; k < high.period.size(); ++k)
        highWidths.push_back(std::round(high.duty[k] * high.period[k]));
    for (size_t k = 0; k < low.period.size(); ++k)
        lowWidths.push_back(std::round(low.duty[k] * low.period[k]));
    // One sample of error shifts a duty by 1 / period, most in the shortest cycle: with 6 samples
    // that is about 0.167, the tolerance used for the duties.
    const double minPeriod = StatsOf(periods).min;

    // Results are brought back to the unit of `expected`. With `reciprocal` a frequency becomes a
    // period in samples: 50 MHz at T = 10000 is 20000 ps, or 2 samples.
    auto check = [&](int32_t type, const std::vector<double> &expected, double tolerance, double scale,
                     bool reciprocal) {
        SCOPED_TRACE(type);
        const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(type, ch, ch, 0, end));
        // A failed ASSERT leaves only this lambda, so the remaining measurement types are still
        // checked.
        ASSERT_EQ(r.valid, 1);
        const Stats e = StatsOf(expected);
        auto got = [&](const QString &t) {
            const double x = ParseText(t);
            return reciprocal ? 1e12 / x / double(T) : x / scale;
        };
        // The average frequency is compared as the reciprocal of the mean period, not as a mean of
        // frequencies: periods of 2 and 8 samples must give 5, where averaging the frequencies
        // would give 3.2.
        if (!extremesOnly) {
            EXPECT_NEAR(got(r.textAvg), e.avg, tolerance) << r.textAvg.toStdString();
        }
        // A frequency's maximum is the shortest period.
        EXPECT_NEAR(got(reciprocal ? r.textMin : r.textMax), e.max, tolerance) << r.textMax.toStdString();
        EXPECT_NEAR(got(reciprocal ? r.textMax : r.textMin), e.min, tolerance) << r.textMin.toStdString();
    };
    check(kMeasPeriodTime, periods, 1, double(T), false);
    check(kMeasFrequency, periods, 1, double(T), true);
    std::vector<double> negative;
    for (double d : duty)
        negative.push_back(1 - d);
    check(kMeasPosDuty, duty, 1 / minPeriod, 1, false);
    check(kMeasNegDuty, negative, 1 / minPeriod, 1, false);
    check(kMeasPosPulseWidth, highWidths, 1, double(T), false);
    check(kMeasNegPulseWidth, lowWidths, 1, double(T), false);
}

} // namespace

TEST(SigrokPwm, GeneratedPwmAgreesWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    constexpr uint64_t T = 10000; // 100 MHz
    std::mt19937 rng(44);
    std::uniform_int_distribution<int> width(3, 60);
    QByteArray samples;
    // Starting low puts the first rise inside the record.
    samples.append(5, char(0));
    for (int k = 0; k < 2000; ++k) {
        samples.append(width(rng), char(1));
        samples.append(width(rng), char(0));
    }
    // Lengthens the last low pulse, so the closing cycle may exceed the 120 samples that the
    // random widths allow.
    samples.append(20, char(0));
    samples.append(4, char(1)); // ends with a rise, so the last full cycle closes
    // The folder is deleted when this object goes out of scope, so it has to outlive the
    // comparison that reads the file.
    QTemporaryDir dir;
    const QString path = dir.filePath("pwm.raw");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(samples);
    // Closing flushes the buffered data, so that sigrok-cli reads the complete record.
    f.close();
    Worker w;
    w.SetDigital(ListsOf(samples, 1, 8, T));
    // The rate must match T, as 1e12 ps / 100000000 Hz = 10000 ps. The range ends at the time of
    // the last sample.
    CompareWithPwm(w, SigrokRawInput(path, 100000000), "0", 0, T, uint64_t(samples.size() - 1) * T, false);
}

TEST(SigrokPwm, SpiClockLinesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const struct { const char *file; const char *probe; } recordings[] = {
        {"adxl345/adxl345_axis.sr", "0"},
        {"allmodes/spi_0x5a6b_cpol0_cpha1_trigger_none_ok.sr", "CLK"},
        {"allmodes/spi_0x35_cpol1_cpha1_trigger_clk_rising_ok.sr", "CLK"},
    };
    for (const auto &rec : recordings) {
        SCOPED_TRACE(rec.file);
        const QString path = SigrokDumpsFolder("spi") + "/" + rec.file;
        JX_REQUIRE_OR_SKIP(QFile::exists(path), "the SPI recordings are not in place");
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
        // The index serves as the worker's channel number, while sigrok is given the probe's name.
        const int probe = session.Probe(rec.probe);
        ASSERT_GE(probe, 0);
        // The division drops fractions, 24 MHz giving 41666 ps. Entry times and the conversion
        // back to samples use the same T, so the loss cancels out.
        const uint64_t T = 1000000000000ull / session.sampleRate;
        Worker w;
        const int bits = std::max(8, session.unitSize * 8);
        w.SetDigital(ListsOf(session.samples, session.unitSize, bits, T));
        CompareWithPwm(w, {"-i", path}, rec.probe, probe, T, uint64_t(session.SampleCount() - 1) * T, true);
    }
}

TEST(GeneratedDelays, ChannelDelaysAndPhaseMatchTheGeneratorsEdges)
{
    // B follows each edge of A after its own delay of 1-4 samples; pulses last 6-40 samples.
    constexpr uint64_t T = 10000;
    std::mt19937 rng(15);
    // The longest delay is shorter than the shortest pulse, so each B edge comes before A's next
    // edge and edges can be paired by index.
    std::uniform_int_distribution<int> width(6, 40), delay(1, 4);
    std::vector<std::pair<uint64_t, uint8_t>> changes; // (sample, channel bit 0 = A, 1 = B)
    std::vector<uint64_t> aRise, aFall, bRise, bFall;
    uint64_t t = 10;
    for (int k = 0; k < 500; ++k) {
        aRise.push_back(t);
        bRise.push_back(t + uint64_t(delay(rng)));
        t += uint64_t(width(rng));
        aFall.push_back(t);
        bFall.push_back(t + uint64_t(delay(rng)));
        t += uint64_t(width(rng));
    }
    std::vector<std::pair<uint64_t, int>> events; // (sample, +1 set bit / -1 clear bit) as bit codes
    for (uint64_t s : aRise) events.emplace_back(s, 1);
    for (uint64_t s : aFall) events.emplace_back(s, -1);
    for (uint64_t s : bRise) events.emplace_back(s, 2);
    for (uint64_t s : bFall) events.emplace_back(s, -2);
    std::sort(events.begin(), events.end());
    uint8_t level = 0;
    changes.emplace_back(0, 0);
    // Events count samples, while `changes` holds times in ps. An event at the time of the last
    // entry updates that entry, so the times stay strictly increasing.
    for (const auto &e : events) {
        // The sign picks set or clear and the size is the bit mask: -2 on level 3 leaves 1.
        level = e.second > 0 ? uint8_t(level | e.second) : uint8_t(level & ~(-e.second));
        if (changes.back().first == e.first * T)
            changes.back().second = level;
        else
            changes.emplace_back(e.first * T, level);
    }
    Worker w;
    w.SetDigital(DigitalCapture(changes));
    // The last B fall is at least 2 samples before t, so the range holds every edge.
    const uint64_t end = (t + 10) * T;
    // Pairs from[k] with to[k + shift] and stops when either list runs out. A's fall k is followed
    // by B's rise k + 1, so fall to rise uses shift 1 and has 499 pairs instead of 500.
    auto delays = [](const std::vector<uint64_t> &from, const std::vector<uint64_t> &to, size_t shift) {
        std::vector<double> d;
        for (size_t k = 0; k + shift < to.size() && k < from.size(); ++k)
            d.push_back(double(to[k + shift]) - double(from[k]));
        return d;
    };
    const struct { int32_t type; std::vector<double> d; } rows[] = {
        {kMeasRiseToRise, delays(aRise, bRise, 0)},
        {kMeasFallToFall, delays(aFall, bFall, 0)},
        {kMeasRiseToFall, delays(aRise, bFall, 0)},
        {kMeasFallToRise, delays(aFall, bRise, 1)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(row.type, 0, 1, 0, end));
        ASSERT_EQ(r.valid, 1);
        const Stats s = StatsOf(row.d);
        // The texts are compared exactly, so the average is built in whole ps with a truncating
        // division: 7 samples over 3 pairs are 70000 / 3 = 23333 ps.
        uint64_t sum = 0;
        for (double d : row.d)
            sum += uint64_t(d) * T;
        EXPECT_EQ(r.textAvg, FormatTimeValue(double(sum / row.d.size()), 3, false));
        EXPECT_EQ(r.textMax, FormatTimeValue(s.max * double(T), 3, false));
        EXPECT_EQ(r.textMin, FormatTimeValue(s.min * double(T), 3, false));
    }
    const LA_RUNTIME_MEAS_VAR phase = w.Compute(Request(kMeasPhaseDelay, 0, 1, 0, end));
    ASSERT_EQ(phase.valid, 1);
    const std::vector<double> rr = delays(aRise, bRise, 0);
    // 500 rises span 499 periods. Average and maximum are both divided by this mean period, not by
    // the period in which a delay falls: 2 samples of 46 give 4.348%.
    const double P = double(aRise.back() - aRise.front()) / double(aRise.size() - 1);
    EXPECT_EQ(phase.textAvg, QString::asprintf("%.3f%%", StatsOf(rr).avg / P * 100));
    EXPECT_EQ(phase.textMax, QString::asprintf("%.3f%%", StatsOf(rr).max / P * 100));
}
