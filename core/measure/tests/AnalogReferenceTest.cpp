// Every analog measurement against numpy: analog_reference.py generates two channels of 12-bit
// codes with known period, duty, edge times, overshoot, preshoot, noise and delay, and computes
// the standard quantities itself. Stated tolerances: levels 1 code, interpolated times 0.1
// sample interval, other times 1 sample interval.
#include "core/measure/tests/MeasFixtures.h"
#include "core/format/UnitFormat.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace meastest;

namespace {

// The script's figures for times are in samples, so the table multiplies them by T: a delay of
// 12.5 samples is compared as 12,500 ps.
constexpr double T = 1000; // sample interval, ps

// Reads pairs of bytes, low byte first, on a host of either byte order. An unreadable file gives
// an empty vector and an odd last byte is dropped; the count check in SetUp is what reports a
// missing or short file for channel A.
std::vector<int16_t> ReadCodes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    std::vector<int16_t> codes(size_t(bytes.size()) / 2);
    // The casts to uint8_t matter because QByteArray yields char, which may be signed: a low byte
    // of 0xC0 would otherwise extend its sign and overwrite the high byte. Bytes 0x34, 0x08 give
    // 0x0834, which is 2100.
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = int16_t(uint8_t(bytes[int(2 * i)]) | (uint8_t(bytes[int(2 * i + 1)]) << 8));
    return codes;
}

class AnalogReference : public ::testing::Test
{
protected:
    // The script runs once for the suite, and the tests share its directory and parsed results
    // through the static pointers. The directory has to live until the teardown because SetUp
    // reads the code files again for each test.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("core/measure/tests/analog_reference.py", {s_dir->path()});
        // A failed ASSERT leaves only this function, so s_expected is still null when SetUp looks
        // at it.
        ASSERT_TRUE(run.ok()) << run;
        QFile f(s_dir->path() + "/expected.json");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Text that isn't valid JSON parses to an empty object, not an error, which is why SetUp
        // tests for emptiness as well as for null.
        s_expected = new QJsonObject(QJsonDocument::fromJson(f.readAll()).object());
    }
    static void TearDownTestSuite()
    {
        delete s_expected;
        delete s_dir;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_expected && !s_expected->isEmpty());
        // The order sets the channel numbers: a.i16 becomes the record Ask names as A0, and b.i16
        // the one it names as A1.
        w.SetAnalog({AnalogRecord(ReadCodes(s_dir->path() + "/a.i16"), int64_t(T)),
                     AnalogRecord(ReadCodes(s_dir->path() + "/b.i16"), int64_t(T))});
        ASSERT_EQ(w.analog[0].sampleCount, Get("n"));
    }
    // A key the script did not write reads as 0. The function is static so that its address fits
    // the plain function pointer that Case::expected takes.
    static double Get(const char *key) { return (*s_expected)[key].toDouble(); }
    // A request over the whole record with the levels the report sends by default for the type.
    LA_RUNTIME_MEAS_VAR Ask(int32_t type) const
    {
        // The range ends on the last sample's own time, not one interval later: 1000 samples would
        // end at 999,000 ps.
        LA_RUNTIME_MEAS_VAR r = Request(type, A0, A1, 0, uint64_t((Get("n") - 1) * T));
        // Kind 1 needs a level on side A alone, while kind 0 needs one on each side. For other
        // kinds the request keeps the levels it was built with.
        const int kind = MeasThresholdKind(type);
        if (kind == 1) {
            r.thresModeA = 1;
            r.thresA1 = r.thresA2 = 0.5;
        } else if (kind == 0) {
            r.thresModeA = r.thresModeB = 1;
            r.thresA1 = r.thresA2 = 0.9;
            r.thresB1 = r.thresB2 = 0.1;
        }
        return r;
    }

    Worker w;
    static QTemporaryDir *s_dir;
    static QJsonObject *s_expected;
};

QTemporaryDir *AnalogReference::s_dir = nullptr;
QJsonObject *AnalogReference::s_expected = nullptr;

struct Case
{
    int32_t type;
    std::function<double(const LA_RUNTIME_MEAS_VAR &)> measured; // from the result record
    std::function<double(double (*)(const char *))> expected;    // from numpy's results
    double tolerance;
    // Runs after Ask has filled in the default levels, so what it sets wins. Rows without it keep
    // the defaults.
    std::function<void(LA_RUNTIME_MEAS_VAR &)> setUp = nullptr;
};

double Value(const LA_RUNTIME_MEAS_VAR &r) { return r.value; }

} // namespace

TEST_F(AnalogReference, EveryAnalogTypeAgreesWithNumpy)
{
    const double code = 1, sample = T, fine = 0.1 * T, uV = 1000;
    // Codes fall as the voltage rises, so top minus base is negative and needs fabs. Dividing by
    // the swing turns one code into a share of the amplitude: 0.002 for a swing of 500 codes.
    const double swing = std::fabs(Get("top") - Get("base"));
    auto midLevels = [](LA_RUNTIME_MEAS_VAR &r) { r.thresModeA = r.thresModeB = 0; };
    // Inverts the fixture's conversion and gives microvolts: code 918 is (2048 - 918) * 1000 =
    // 1,130,000 uV. One code is therefore 1000 uV, the tolerance of the rows that use it.
    auto uv = [](double c) { return (2048 - c) * 1000; };
    // With the negative scale the highest voltage is the smallest code, so the V Max. rows expect
    // minCode. The kMeas level rows compare codes, which makes their peak-to-peak and amplitude
    // negative; the kChk rows compare microvolts, where both are positive. Frequency is turned
    // back into a period so that its tolerance is a time.
    const Case cases[] = {
        {kMeasAFrequency, [](auto &r) { return 1e12 / r.value; }, [](auto g) { return g("modelPeriod") * T; }, sample},
        {kMeasAPeriod, Value, [](auto g) { return g("modelPeriod") * T; }, sample},
        {kMeasAVMax, Value, [](auto g) { return g("minCode"); }, code},
        {kMeasAVMin, Value, [](auto g) { return g("maxCode"); }, code},
        {kMeasAVHigh, Value, [](auto g) { return g("top"); }, code},
        {kMeasAVLow, Value, [](auto g) { return g("base"); }, code},
        {kMeasAVPeakToPeak, Value, [](auto g) { return g("minCode") - g("maxCode"); }, code},
        {kMeasAVAmplitude, Value, [](auto g) { return g("top") - g("base"); }, code},
        {kMeasAVRms, Value, [](auto g) { return g("rmsVolts"); }, 0.001},
        {kMeasAVMean, Value, [](auto g) { return g("mean"); }, code},
        {kMeasAVMid, Value, [](auto g) { return (g("minCode") + g("maxCode")) / 2; }, code},
        {kMeasAHighDuty, Value, [](auto g) { return g("high") / g("period"); }, 1 / 200.0},
        {kMeasALowDuty, Value, [](auto g) { return g("low") / g("period"); }, 1 / 200.0},
        {kMeasAHighPeriod, Value, [](auto g) { return g("high") * T; }, sample},
        {kMeasALowPeriod, Value, [](auto g) { return g("low") * T; }, sample},
        {kMeasARiseTime, Value, [](auto g) { return g("rise") * T; }, fine},
        {kMeasAFallTime, Value, [](auto g) { return g("fall") * T; }, fine},
        {kMeasAPosOvershoot, Value, [](auto g) { return g("posOver"); }, code / swing},
        {kMeasANegOvershoot, Value, [](auto g) { return g("negOver"); }, code / swing},
        {kMeasARisingPreshoot, Value, [](auto g) { return g("risePre"); }, code / swing},
        {kMeasAFallingPreshoot, Value, [](auto g) { return g("fallPre"); }, code / swing},
        {kMeasARiseToRise, Value, [](auto g) { return g("delayRR") * T; }, fine, midLevels},
        {kMeasAFallToFall, Value, [](auto g) { return g("delayFF") * T; }, fine, midLevels},
        {kMeasARiseToFall, Value, [](auto g) { return g("delayRF") * T; }, fine, midLevels},
        {kMeasAFallToRise, Value, [](auto g) { return g("delayFR") * T; }, fine, midLevels},
        {kMeasAPhaseDelay, Value, [](auto g) { return g("phase"); }, 0.1 / 200, midLevels},
        {kMeasARisingEdgeCount, Value, [](auto g) { return g("risingEdges"); }, 0},
        {kMeasAFallingEdgeCount, Value, [](auto g) { return g("fallingEdges"); }, 0},
        {kMeasAEdgeCount, Value, [](auto g) { return g("risingEdges") + g("fallingEdges"); }, 0},
        // The timing check's analog types, with the levels it sends.
        {kChkVMax, Value, [uv](auto g) { return uv(g("minCode")); }, uV, midLevels},
        {kChkVMin, Value, [uv](auto g) { return uv(g("maxCode")); }, uV, midLevels},
        {kChkVPP, Value, [](auto g) { return (g("maxCode") - g("minCode")) * 1000; }, uV, midLevels},
        {kChkVHigh, Value, [uv](auto g) { return uv(g("top")); }, uV, midLevels},
        {kChkVLow, Value, [uv](auto g) { return uv(g("base")); }, uV, midLevels},
        {kChkVAmplitude, Value, [](auto g) { return (g("base") - g("top")) * 1000; }, uV, midLevels},
        {kChkVMean, Value, [uv](auto g) { return uv(g("mean")); }, uV, midLevels},
        {kChkRiseTime, Value, [](auto g) { return g("rise2080First") * T; }, fine, midLevels},
        {kChkFallTime, Value, [](auto g) { return g("fall8020First") * T; }, fine, midLevels},
        {kChkRiseToRise, Value, [](auto g) { return (g("firstRiseB") - g("firstRiseA")) * T; }, fine, midLevels},
        {kChkRiseToNextRise, Value, [](auto g) { return (g("firstRiseB") - g("firstRiseA")) * T; }, fine, midLevels},
        // No B edge comes before A's first: retried as the next edge.
        {kChkRiseToPrevRise, Value, [](auto g) { return (g("firstRiseB") - g("firstRiseA")) * T; }, fine, midLevels},
        {kChkRiseToLastRise, Value, [](auto g) { return (g("lastRiseB") - g("firstRiseA")) * T; }, fine, midLevels},
        {kChkHighTime, Value, [](auto g) { return g("highTimeFirst") * T; }, sample, midLevels},
        {kChkLowTime, Value, [](auto g) { return g("lowTimeFirst") * T; }, sample, midLevels},
        // A at B's edges: high at B's rise, low at B's fall (B lags A).
        {kChkAtRising, Value, [](auto) { return 1.0; }, 0, midLevels},
        {kChkAtFalling, Value, [](auto) { return 0.0; }, 0, midLevels},
        {kChkSlewRate, Value, [](auto g) { return g("slewRise"); }, 0.01 * Get("slewRise"),
         [](LA_RUNTIME_MEAS_VAR &r) {
             // Side A takes the lower level here and side B the upper one, the reverse of the 0.9
             // and 0.1 that Ask gives to kind 0.
             r.thresModeA = r.thresModeB = 1;
             r.thresA1 = r.thresA2 = 0.2;
             r.thresB1 = r.thresB2 = 0.8;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        LA_RUNTIME_MEAS_VAR q = Ask(c.type);
        if (c.setUp)
            c.setUp(q);
        const LA_RUNTIME_MEAS_VAR r = w.Compute(q);
        // An invalid result ends the whole table here, whereas a wrong value below only fails its
        // own row. A tolerance of 0, as for the edge counts, asks for exact equality.
        ASSERT_EQ(r.valid, 1);
        EXPECT_NEAR(c.measured(r), c.expected(&AnalogReference::Get), c.tolerance);
        EXPECT_FALSE(r.textAvg.isEmpty());
    }
}

TEST_F(AnalogReference, LevelTextsAreWholeMillivolts)
{
    const LA_RUNTIME_MEAS_VAR r = w.Compute(Ask(kMeasAVMax));
    EXPECT_EQ(r.textAvg, FormatVoltage(Get("vMaxUv"), 1000));
    // The literal pins the text itself; the comparison above would still hold if FormatVoltage
    // changed its format for both sides.
    EXPECT_EQ(r.textAvg, "1.13V");
    EXPECT_EQ(r.textMin, "---");
    // V Max. marks the first sample at the smallest code.
    EXPECT_EQ(r.markA, r.markB);
}
