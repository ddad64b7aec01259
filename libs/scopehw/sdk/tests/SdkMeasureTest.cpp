// The SDK's measurements on 12-bit codes of the simulated scope's inputs (the SDK's sources
// linked in): the exports against numpy's textbook measurements of the same samples, and the
// table walk's rules on the engine itself.
#include "libs/scopehw/sdk/JxSDKMeasurement.h"
#include "libs/scopehw/sdk/SdkState.h"
#include "libs/scopehw/sdk/tests/SdkMeasureSignals.h"
#include "libs/scopehw/tests/CalibratedScope.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using scopesdk::Sdk;
using sim::Waveform;
using namespace sdkmeas;

// 1 mV per code, zero at code 0: results in volts.
SdkMeasureRecord Record(const int16_t *ch0, const int16_t *ch1 = nullptr)
{
    // Value-initialising clears every field not set below, and samples[1] stays null when only one
    // channel is given.
    SdkMeasureRecord r{};
    r.sampleRate = int64_t(kRate);
    for (int c = 0; c < 2; ++c) {
        r.gain[c] = kLsb;
        r.voltDivFactor[c] = 1;
    }
    r.samples[0] = ch0;
    r.samples[1] = ch1;
    return r;
}

// numpy's measurements of each channel's codes, with their known plateaus.
QJsonArray Reference(const std::vector<std::vector<int16_t>> &channels, const std::vector<double> &levels)
{
    // The directory must outlive the script run below, because its destructor deletes the codes
    // file.
    QTemporaryDir dir;
    QFile f(dir.filePath("codes.bin"));
    f.open(QIODevice::WriteOnly);
    // The channels go into the file back to back as raw 16-bit codes with no header or count, so
    // their order must match the order of the levels, which the callers pass as top then base for
    // each channel.
    for (const auto &x : channels)
        f.write(reinterpret_cast<const char *>(x.data()), qint64(x.size() * sizeof(int16_t)));
    // Closing flushes the codes, so the script reads a complete file.
    f.close();
    QStringList args{f.fileName(), QString::number(kRate)};
    for (double v : levels)
        args << QString::number(v);
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopehw/sdk/tests/sdk_measure_ref.py", args);
    // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
    // After a failed run the caller may get an empty array, whose lookups read as 0.
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).array();
}

// Every id on one signal through uDsoSDKMeasurement.
struct Measured
{
    // Indexed by the short id, 0 to 30. The zeros matter, as they are what a slot shows when
    // nothing was written to it.
    int32_t valid[31] = {};
    double value[31] = {};
};

// Asks for ids 0 to 29 in one call, as 2500 to 2529 with -1 ending the list. Id 30 is left out on
// purpose, so its slot keeps the initial 0.
Measured MeasureAll(const SdkMeasureRecord &record, int end = kPoints)
{
    std::vector<int32_t> types;
    for (int k = 0; k < 30; ++k)
        types.push_back(2500 + k);   // the long form of each id
    types.push_back(-1);
    Measured m;
    EXPECT_TRUE(uDsoSDKMeasurement(types.data(), 0, end, &record, nullptr, m.valid, m.value))
        << uDsoSDKGetErrorCode();
    return m;
}

// One input with what is known of it beforehand. The plateaus follow from the amplitude at 1 mV
// per code: 1.5 V gives 1500 and -1500.
struct SignalCase
{
    const char *name;
    sim::ChannelSignal signal;
    double top, base;   // plateaus in codes
    // What the histogram's levels support: 0 none (a ramp's codes are all equally common),
    // 1 the peaks (rise, fall and edge counts), 2 plateaus (also top, base and the shoots).
    int levels;
};

TEST_F(SdkMeasure, AgreesWithNumpyOnCleanAndNoisySignals)
{
    // Noise is added only to the sine and the square, with the same plateaus as their clean forms,
    // so both variants must meet the same tolerances.
    const SignalCase cases[] = {
        {"clean sine", Signal(Waveform::Sine, 1.5, 100e3, -70), 1500, -1500, 1},
        {"noisy sine", Signal(Waveform::Sine, 1.5, 100e3, -70, 0, 0, 0.002), 1500, -1500, 1},
        {"square", Signal(Waveform::Square, 1.0, 100e3, -70, 100e-9, 0.1), 1000, -1000, 2},
        {"noisy square", Signal(Waveform::Square, 1.0, 100e3, -70, 100e-9, 0.1, 0.002), 1000, -1000, 2},
        {"trapezoid", Signal(Waveform::Square, 1.0, 100e3, -70, 1e-6), 1000, -1000, 2},
        {"ramp", Signal(Waveform::RampUp, 1.2, 100e3, -70), 1200, -1200, 0},
    };
    for (const SignalCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int16_t> x = Codes(c.signal);
        const QJsonObject ref = Reference({x}, {c.top, c.base})[0].toObject();
        const Measured m = MeasureAll(Record(x.data()));
        auto v = [&](int id) { return m.value[id]; };
        // The script measures in codes and the export in volts, so levels are scaled by kLsb
        // before they are compared. Ratios, times and counts are taken from the reference
        // directly.
        auto volts = [&](const char *key) { return ref[key].toDouble() * kLsb; };
        for (int id : {0, 1, 2, 3, 8, 9, 10, 11, 26})
            EXPECT_TRUE(m.valid[id]) << "id " << id;
        // The tolerance is relative, one part in a thousand: about 100 Hz at 100 kHz.
        EXPECT_NEAR(v(0), ref["frequency"].toDouble(), 1e-3 * ref["frequency"].toDouble());
        EXPECT_NEAR(v(1), ref["period"].toDouble(), 1e-3 * ref["period"].toDouble());
        EXPECT_NEAR(v(26), ref["frequency"].toDouble(), 1e-3 * ref["frequency"].toDouble());
        EXPECT_NEAR(v(2), volts("max"), 1e-9);
        EXPECT_NEAR(v(3), volts("min"), 1e-9);
        EXPECT_NEAR(v(9), volts("mean"), 1e-9);
        EXPECT_NEAR(v(6), volts("max") - volts("min"), 1e-9);
        EXPECT_NEAR(v(8), volts("rms"), 2 * kLsb);   // whole millivolts
        EXPECT_NEAR(v(10), ref["duty_high"].toDouble(), 0.5);
        EXPECT_NEAR(v(11), ref["duty_low"].toDouble(), 0.5);
        if (c.levels >= 1) {
            for (int id : {14, 15, 27, 28, 29})
                EXPECT_TRUE(m.valid[id]) << "id " << id;
            // The export gives seconds and the reference samples; multiplying by the rate makes
            // the tolerance one sample.
            EXPECT_NEAR(v(14) * kRate, ref["rise"].toDouble(), 1.0);
            EXPECT_NEAR(v(15) * kRate, ref["fall"].toDouble(), 1.0);
            EXPECT_EQ(v(27), ref["edges_rise"].toDouble());
            EXPECT_EQ(v(28), ref["edges_fall"].toDouble());
            EXPECT_EQ(v(29), v(27) + v(28));
        }
        if (c.levels == 2) {
            // The slack above one code keeps a result that is exactly one code off from failing on
            // floating-point rounding.
            EXPECT_NEAR(v(4), c.top * kLsb, 1.01 * kLsb);   // one code
            EXPECT_NEAR(v(5), c.base * kLsb, 1.01 * kLsb);
            // An amplitude is the difference of two levels that may each be one code off, hence
            // two codes.
            EXPECT_NEAR(v(7), (c.top - c.base) * kLsb, 2 * kLsb);
            EXPECT_NEAR(v(16), ref["overshoot"].toDouble(), 0.5);
            EXPECT_NEAR(v(17), ref["undershoot"].toDouble(), 0.5);
            EXPECT_NEAR(v(23), ref["preshoot_rise"].toDouble(), 0.5);
            EXPECT_NEAR(v(24), ref["preshoot_fall"].toDouble(), 0.5);
        }
        EXPECT_FALSE(m.valid[30]) << "the period spread is the all-cycles run's";
    }
}

TEST_F(SdkMeasure, PhaseAndDelayBetweenTwoChannelsAgreeWithNumpy)
{
    for (double noise : {0.0, 0.002}) {
        SCOPED_TRACE(noise);
        const std::vector<int16_t> a = Codes(Signal(Waveform::Sine, 1.5, 100e3, -70, 0, 0, noise));
        // The second sine starts 37 degrees further back, at -107 against -70, and has a different
        // amplitude, so the result can't depend on equal levels. A lagging second channel must
        // read as a positive phase.
        const std::vector<int16_t> b = Codes(Signal(Waveform::Sine, 1.2, 100e3, -70 - 37, 0, 0, noise));
        const QJsonObject ref = Reference({a, b}, {1500, -1500, 1200, -1200})[0].toObject();
        const Measured m = MeasureAll(Record(a.data(), b.data()));
        ASSERT_TRUE(m.valid[21] && m.valid[25]);
        // Checked against the angle the signals were built with as well as numpy, so a sign
        // mistake shared by both measurements would still show.
        EXPECT_NEAR(m.value[25], 37.0, 1.0);
        EXPECT_NEAR(m.value[25], ref["phase"].toDouble(), 1.0);
        // Seconds turned into samples, with three samples allowed.
        EXPECT_NEAR(m.value[21] * kRate, ref["delay"].toDouble(), 3.0);
    }
}

TEST_F(SdkMeasure, FlatSignalGivesLevelsAndNoFrequency)
{
    // Without noise each sample is the same code, so maximum, minimum, top, base and mean must all
    // collapse to 0.5 V.
    const std::vector<int16_t> x = Codes(sim::Wave(Waveform::Dc, 0, 0, 0.5));
    const Measured m = MeasureAll(Record(x.data()));
    for (int id : {2, 3, 4, 5, 9, 18}) {
        EXPECT_TRUE(m.valid[id]) << id;
        EXPECT_NEAR(m.value[id], 0.5, 1e-9) << id;
    }
    // A flat line has no crossings, so whatever needs an edge or a cycle must be marked invalid
    // and not reported as 0.
    for (int id : {0, 1, 10, 14, 15, 16, 26, 27})
        EXPECT_FALSE(m.valid[id]) << id;
}

TEST_F(SdkMeasure, ExportsCheckTheirArguments)
{
    const std::vector<int16_t> x = Codes(Signal(Waveform::Sine, 1.5, 100e3, -70));
    const SdkMeasureRecord record = Record(x.data());
    int32_t valid[31] = {};
    double values[31] = {};
    // {0, -1} gives one result.
    const int32_t one[] = {0, -1};
    // A marker in a slot that isn't asked for: it must still be 123 after the call.
    values[1] = 123;
    ASSERT_TRUE(uDsoSDKMeasurement(one, 0, kPoints, &record, nullptr, valid, values));
    EXPECT_TRUE(valid[0]);
    EXPECT_NEAR(values[0], 100e3, 100);
    EXPECT_EQ(values[1], 123);
    struct Case
    {
        const int32_t *types;
        int32_t start, end;
        const SdkMeasureRecord *record;
        int32_t error;
    };
    // The highest id is 30, so 31 is the first one out of range; 2531 is its long form, refused
    // below with the same code.
    const int32_t bad[] = {31, -1};
    const uint8_t stop = 1;
    // A missing list or record gives 1, an unknown id 18, and a range whose start equals its end
    // 19.
    for (const Case &c : {Case{nullptr, 0, kPoints, &record, 1}, Case{one, 0, kPoints, nullptr, 1},
                          Case{bad, 0, kPoints, &record, 18}, Case{one, 10, 10, &record, 19}}) {
        EXPECT_FALSE(uDsoSDKMeasurement(c.types, c.start, c.end, c.record, nullptr, valid, values));
        EXPECT_EQ(uDsoSDKGetErrorCode(), c.error);
    }
    // The stop flag is already set when the call starts, so the run ends as stopped, with a code
    // of its own.
    EXPECT_FALSE(uDsoSDKMeasurement(one, 0, kPoints, &record, &stop, valid, values));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 20);

    // The step-by-step form gives the same frequency.
    ASSERT_TRUE(uDsoSDKMeasExInit(0, 0, 0, 0, 0, kLsb, 1, int64_t(kRate), 0, x.data()));
    ASSERT_TRUE(uDsoSDKMeasExAddType(2500));
    // A refused type must not disturb the selection made before it: the start below still delivers
    // id 0.
    EXPECT_FALSE(uDsoSDKMeasExAddType(2531));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 18);
    ASSERT_TRUE(uDsoSDKMeasExStart(0, kPoints, nullptr));
    EXPECT_TRUE(uDsoSDKMeasExGetResult(0));
    // The short id 0 and the long 2500 name the same result. Exact equality is meant, since both
    // forms get the same samples and scale.
    EXPECT_EQ(uDsoSDKMeasExGetValue(2500), values[0]);
    EXPECT_FALSE(uDsoSDKMeasExGetResult(8)) << "not asked for";
    // A start beyond the end is refused like the empty range above.
    EXPECT_FALSE(uDsoSDKMeasExStart(5, 2, nullptr));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 19);
    EXPECT_TRUE(uDsoSDKMeasExFreeResource());
    // Freeing drops the selected types but not the set-up, so a start still succeeds and merely
    // has nothing to report.
    ASSERT_TRUE(uDsoSDKMeasExStart(0, kPoints, nullptr));
    EXPECT_FALSE(uDsoSDKMeasExGetResult(0)) << "the selections went";

    // Without an initialised SDK: error 28.
    ASSERT_TRUE(uDsoSDKShutdown());
    EXPECT_FALSE(uDsoSDKMeasurement(one, 0, kPoints, &record, nullptr, valid, values));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 28);
    // Leaves the SDK initialised again, with its one scope, as the test found it.
    ASSERT_EQ(uDsoSDKInit(), 1);
}

} // namespace
