// Known signals end to end (libscopehw.so over usbport and the simulated scope, with a
// calibration record in the instrument that describes its hidden calibration): the samples come
// back through the channel scales as the input volts within one code (numpy renders the inputs),
// the trigger point is refined to the level crossing with numpy's interpolation of the same
// samples, and the statistics unit's result agrees with numpy on the samples sent.
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/wave/FrameHeaderFields.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/tests/CalibratedScope.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "sim/scope/tests/SignalReference.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace DsoHwOrdinal;

constexpr const char *kSignals = simtest::kReferenceScript;

template <typename F> F ord(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

struct Channel
{
    bool on = false;
    int32_t voltDiv = 1000000;   // microvolts
    double position = 0;         // divisions
    sim::ChannelSignal signal;
    double gain = 1.0, zero = 0.0;   // the hidden calibration
};

struct Acq
{
    const char *name;
    int bits;
    int64_t rate;
    Channel ch[4];
    int triggerSource;
    int64_t triggerLevel;        // microvolts
    uint8_t trailerByte = 0;
    int64_t recordLength = 10000;
};

// One simulated instrument whose EEPROM holds the record of its hidden calibration.
class Bench
{
public:
    explicit Bench(const Acq &s, const char *serial, sim::SimScope::Options o = sim::SimScope::Options())
    {
        const sim::SimScope::Options base = ScopeBench::scope(500, serial);
        o.modelId = base.modelId;
        o.serial = base.serial;
        o.controller.speed = base.controller.speed;
        o.controller.storeMode = 1;
        o.trailerByte = s.trailerByte;
        for (int c = 0; c < 4; ++c) {
            o.signal[c] = s.ch[c].signal;
            o.calibration[c] = {s.ch[c].gain, s.ch[c].zero};
        }
        scope = scopetest::PlugCalibrated(bench, o);
        EXPECT_TRUE(scope);

        ctrl.reset(new DsoHwCtrl(QString()));
        const QString folder = dir.path() + "/";
        ord<Env>(kSetEnvCallback)(ctrl.get(), [folder](int) { return QVariant(folder); });
        found = ord<DevList>(kScanDevices)(ctrl.get());
        opened = ord<Open>(kOpenDevices)(ctrl.get(), {QString::fromLatin1(serial)});
    }

    CtrlPanelParam settings(const Acq &s) const
    {
        auto edge = std::make_shared<TrigParam_Edge>();
        edge->iSource = s.triggerSource;
        edge->iSlope = 0;
        edge->i64Level = s.triggerLevel;
        CtrlPanelParam p({0}, {edge});
        p.SetDefault();
        p.iTrigType = 0;
        p.iChannelCount = 4;
        p.iGroupCount = 1;
        p.iAdcBits = s.bits;
        p.i64SampleRate = s.rate;
        p.i64RecordLength = s.recordLength;
        for (int k = 0; k < 4; ++k) {
            p.i64ChannelWord[k] = s.ch[k].on ? 0 : CtrlPanelParam::kChannelOff;
            p.dbProbeFactor[k] = 1.0;
            p.i64VoltDiv[k] = s.ch[k].voltDiv;
            p.dbPosition[k] = s.ch[k].position;
        }
        return p;
    }

    // Arm, wait for the data, read; the signal's index of the block's first sample.
    WAVE_DATA *acquire(const Acq &s, int64_t *first)
    {
        EXPECT_TRUE(ord<Apply>(kApplySettings)(ctrl.get(), settings(s)));
        EXPECT_TRUE(ord<RunFn>(kRun)(ctrl.get(), 1));
        EXPECT_EQ(ord<Count>(kGetAcqStatus)(ctrl.get()), 4);
        *first = scope->blockStart();
        block = scope->pendingBlock();
        return ord<Read>(kReadWaveform)(ctrl.get(), 1);
    }

    // The block's sample bytes in a file for numpy.
    QString blockFile()
    {
        QFile f(dir.filePath("block.bin"));
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char *>(block.data()), qint64(block.size()) - 16);
        return f.fileName();
    }

    QTemporaryDir dir;
    ScopeBench bench;
    std::shared_ptr<sim::SimScope> scope;
    std::unique_ptr<DsoHwCtrl> ctrl;
    QList<_DEV_INFO> found;
    int opened = 0;
    std::vector<uint8_t> block;
};

using sim::Wave;

Channel channel(int32_t voltDiv, const sim::ChannelSignal &s, double position = 0, double gain = 1, double zero = 0)
{
    Channel c;
    c.on = true;
    c.voltDiv = voltDiv;
    c.position = position;
    c.signal = s;
    c.gain = gain;
    c.zero = zero;
    return c;
}

std::vector<Acq> setups()
{
    sim::ChannelSignal square = Wave(sim::Waveform::Square, 0.1, 2e6, 0.01);
    square.riseTime = 12e-9;
    square.ringing = 0.1;
    std::vector<Acq> s(4);
    s[0] = {"8 bits, 1 GS/s, one channel at 100 mV/div", 8, 1000000000, {}, 0, 0};
    s[0].ch[0] = channel(100000, Wave(sim::Waveform::Sine, 0.3, 10e6, 0.0, 0.4));
    s[1] = {"8 bits, 500 MS/s, 50 and 200 mV/div, moved, calibrated", 8, 500000000, {}, 1, 100000};
    s[1].ch[0] = channel(50000, square, 0.0, 1.03, 2.0);
    s[1].ch[1] = channel(200000, Wave(sim::Waveform::Sine, 0.5, 3e6, 0.05), 1.0, 0.97, -1.5);
    s[2] = {"12 bits, 62.5 MS/s, 1 V/div, moved, calibrated", 12, 62500000, {}, 2, 500000};
    s[2].ch[2] = channel(1000000, Wave(sim::Waveform::Triangle, 2.0, 1e6, 0.3), -1.5, 1.01, 0.5);
    s[3] = {"16 bits, 25 MS/s, four channels from 5 mV to 5 V/div", 16, 25000000, {}, 3, 0};
    s[3].ch[0] = channel(5000, Wave(sim::Waveform::Sine, 0.012, 1e6));
    s[3].ch[1] = channel(20000, Wave(sim::Waveform::RampDown, 0.05, 400e3), 0.5, 1.02, 1.0);
    s[3].ch[2] = channel(500000, Wave(sim::Waveform::Dc, 0, 0, 1.2), -2.0);
    s[3].ch[3] = channel(5000000, Wave(sim::Waveform::RampUp, 15.0, 250e3, 2.0), 0.0, 0.99, -0.75);
    return s;
}

TEST(ScopeSignals, KnownInputsReadBackAsVoltsWithinOneCode)
{
    int serial = 0;
    for (const Acq &s : setups()) {
        SCOPED_TRACE(s.name);
        const QByteArray name = QByteArray("ZS-V") + QByteArray::number(++serial);
        Bench b(s, name.constData());
        ASSERT_EQ(b.opened, 1);
        int64_t first = 0;
        WAVE_DATA *w = b.acquire(s, &first);
        ASSERT_TRUE(w->dataPresent);
        ASSERT_GT(w->bufferSizes[0], 0);
        EXPECT_EQ(w->analogSampleRate, s.rate);
        const double rate = b.scope->sampleRate();
        EXPECT_DOUBLE_EQ(rate, double(s.rate));
        int checked = 0;
        for (int c = 0; c < 4; ++c) {
            if (!s.ch[c].on)
                continue;
            ASSERT_NE(w->analogCodes[c], 0) << c;
            std::unique_ptr<WaveBase> view(w->CreateWave(c));
            const int length = view->GetLength();
            ASSERT_GT(length, 1000);
            const auto expected = simtest::ReferenceVolts({s.ch[c].signal}, rate, first, length).at(0);
            ASSERT_EQ(int(expected.size()), length);
            const WaveScaleRecord &k = w->scaleRecords[c];
            const bool wide = s.bits > 8;
            const double lsb = wide ? (s.bits == 12 ? 16 : 1) : 1;
            const double oneCode = std::fabs(k.voltsPerCode * k.probeFactor) * lsb;
            const double screen = s.ch[c].voltDiv / 1e6 * 4.9;
            for (int i = 0; i < length; ++i) {
                const double input = expected[size_t(i)];
                if (std::fabs(input / (s.ch[c].voltDiv / 1e6) + s.ch[c].position) * s.ch[c].voltDiv / 1e6 > screen)
                    continue;   // off the converter's range
                const int raw = view->GetRawSample(i);
                const int code = wide ? (raw & 0xFFFF) : raw;
                const double volts = k.probeFactor * (k.voltsPerCode * (code - k.zeroCode) + k.offset);
                ASSERT_NEAR(volts, input, oneCode * 1.05) << "channel " << c << " sample " << i;
                ++checked;
            }
        }
        EXPECT_GT(checked, 1000);
    }
}

// The sub-sample time of the crossing: numpy's straight line between the two samples around it.
int64_t numpyCrossing(int64_t q, int64_t z, int64_t y, int64_t period)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        kSignals, {"crossing", QString::number(q), QString::number(z), QString::number(y), QString::number(period)});
    EXPECT_TRUE(run.ok()) << run;
    return int64_t(run.out.trimmed().toDouble());
}

TEST(ScopeSignals, TheTriggerPointIsRefinedToTheLevelCrossing)
{
    // A sine crossing 0 V upwards; the trailer byte puts the hardware's index 25 samples late,
    // where the falling crossings of the search window do not count.
    Acq sine = {"sine", 8, 1000000000, {}, 0, 0};
    sine.ch[0] = channel(100000, Wave(sim::Waveform::Sine, 0.3, 10e6, 0.0, 0.4));
    // A ramp of a third of a code per sample: each code holds for three samples, so the
    // hardware's index can land on the level (nothing moves) or just past it (one sample back).
    Acq ramp = {"ramp", 8, 1000000000, {}, 0, 100000};
    ramp.ch[0] = channel(100000, Wave(sim::Waveform::RampUp, 0.5, 1e9 / 768, 0.0, 0.05 * 6.283185307179586 / 256));
    struct Row
    {
        const Acq *setup;
        uint8_t b;
        int64_t recordLength;
        int64_t moved;   // the refined index less the crossing sample
        bool interpolated;
    };
    // A short record: the search still reads the block around the trigger sample.
    const Row rows[] = {{&sine, 0, 10000, 0, true}, {&sine, 25, 10000, 0, true}, {&sine, 25, 1000, 0, true},
                        {&ramp, 0, 10000, 0, false}, {&ramp, 2, 10000, 2, false}, {&ramp, 3, 10000, 2, false}};
    int serial = 0;
    for (const Row &row : rows) {
        Acq s = *row.setup;
        s.trailerByte = row.b;
        s.recordLength = row.recordLength;
        SCOPED_TRACE(std::string(s.name) + " b=" + std::to_string(row.b));
        const QByteArray name = QByteArray("ZS-T") + QByteArray::number(++serial);
        Bench b(s, name.constData());
        ASSERT_EQ(b.opened, 1);
        int64_t first = 0;
        WAVE_DATA *w = b.acquire(s, &first);
        ASSERT_TRUE(w->dataPresent);
        const int64_t T = b.scope->triggerSample();
        const int64_t r = frame_header::TriggerIndex(*w, 0);
        EXPECT_EQ(r, T + row.moved);
        const int64_t p = int64_t(1e12 / double(s.rate));
        const int64_t q = b.scope->registerValue(12) & 0xFFFF;   // slot 0's level code
        const int64_t z = int64_t(b.block[size_t(T - 1)]) << 8, y = int64_t(b.block[size_t(T)]) << 8;
        ASSERT_LT(z, q);
        ASSERT_GE(y, q);
        const int64_t fine = frame_header::SubSampleTime(*w);
        if (row.interpolated)
            EXPECT_NEAR(double(fine), double(numpyCrossing(q, z, y, p)), 1.0);
        else
            EXPECT_EQ(fine, 0);
        const int64_t K = w->acqHorzPosition / p + w->recordLength / 2;
        EXPECT_EQ(frame_header::TriggerOffset(*w, 0), r - K);
        EXPECT_EQ(frame_header::DigitalScale(*w), 1000);
    }
}

TEST(ScopeSignals, TheStatisticsUnitAgreesWithNumpyOnTheSamplesSent)
{
    Acq s = {"sine", 8, 500000000, {}, 1, 0};
    s.ch[0] = channel(50000, Wave(sim::Waveform::Sine, 0.02, 1e6));
    s.ch[1] = channel(200000, Wave(sim::Waveform::Sine, 0.45, 5e6, 0.1), 0.5, 1.02, 1.5);
    s.ch[1].signal.noise = 0.01;
    Bench b(s, "ZS-S1");
    ASSERT_EQ(b.opened, 1);
    ASSERT_TRUE(ord<Apply>(kApplySettings)(b.ctrl.get(), b.settings(s)));
    // Choosing channel 1 twice turns the unit on.
    scopehw::HardwareStatistics result;
    result.channel = 1;
    ASSERT_TRUE(ord<DevData>(kGetDeviceData)(b.ctrl.get(), 0, 0x1100, &result));
    EXPECT_FALSE(b.scope->registerValue(0) & (1u << 2));
    result.channel = 1;
    ASSERT_TRUE(ord<DevData>(kGetDeviceData)(b.ctrl.get(), 0, 0x1100, &result));
    EXPECT_TRUE(b.scope->registerValue(0) & (1u << 2));
    EXPECT_EQ((b.scope->registerValue(0) >> 24) & 3u, 1u);
    int64_t first = 0;
    b.acquire(s, &first);
    result.channel = 1;
    ASSERT_TRUE(ord<DevData>(kGetDeviceData)(b.ctrl.get(), 0, 0x1100, &result));
    ASSERT_EQ(result.levelsValid, 1);
    ASSERT_EQ(result.frequencyValid, 1);
    EXPECT_EQ(result.channel, 1);

    WAVE_DATA *w = ord<Read>(kReadWaveform)(b.ctrl.get(), 0);
    const WaveScaleRecord &k = w->scaleRecords[1];
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        kSignals, {"levels", b.blockFile(), "2", "1", "1", QString::number(k.zeroCode, 'g', 17),
                   QString::number(k.voltsPerCode * k.probeFactor, 'g', 17), QString::number(k.offset * k.probeFactor, 'g', 17)});
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> v = run.out.trimmed().split(' ');
    ASSERT_EQ(v.size(), 5);
    EXPECT_NEAR(result.mean, v[0].toDouble(), 1e-9);
    EXPECT_NEAR(result.rms, v[1].toDouble(), 1e-9);
    EXPECT_NEAR(result.acRms, v[2].toDouble(), 1e-9);
    EXPECT_NEAR(double(result.maximum), v[3].toDouble() * 1e6, 1.0);
    EXPECT_NEAR(double(result.minimum), v[4].toDouble() * 1e6, 1.0);
    EXPECT_NEAR(result.mean, 0.1, 0.002);
    EXPECT_NEAR(result.acRms, std::sqrt(0.45 * 0.45 / 2 + 0.01 * 0.01), 0.004);
    EXPECT_NEAR(result.frequency, 5e6, 5e6 * 0.01);
}

// A channel of a read frame in volts at the input.
std::vector<double> inputVolts(WAVE_DATA &w, int c)
{
    std::unique_ptr<WaveBase> view(w.CreateWave(c));
    const WaveScaleRecord &k = w.scaleRecords[c];
    std::vector<double> v(size_t(view->GetLength()));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = k.probeFactor * (k.voltsPerCode * (view->GetRawSample(int(i)) - k.zeroCode) + k.offset);
    return v;
}

// What the running program's simulated scopes do: on bench time each acquisition samples the
// inputs where the clock has moved them. The trace is the model's (its span and period); the
// triggered input comes back the same from one acquisition to the next, an untriggered one of
// another frequency at another phase, as on a bench.
TEST(ScopeSignals, OnBenchTimeTheTriggeredInputStandsAndTheOthersDrift)
{
    Acq s = {"bench time", 8, 10000000, {}, 0, 160000};
    s.ch[0] = channel(100000, Wave(sim::Waveform::Sine, 0.25, 2000));
    s.ch[2] = channel(100000, Wave(sim::Waveform::Triangle, 0.075, 3300, -0.05));
    sim::SimScope::Options o;
    o.benchTime = true;
    Bench b(s, "ZS-BT1", o);
    ASSERT_EQ(b.opened, 1);
    int64_t first = 0;
    WAVE_DATA *w = b.acquire(s, &first);
    ASSERT_TRUE(w->dataPresent);
    const std::vector<double> sine = inputVolts(*w, 0), triangle = inputVolts(*w, 2);
    ASSERT_GT(sine.size(), 8000u);
    const double code = std::fabs(w->scaleRecords[0].voltsPerCode * w->scaleRecords[0].probeFactor);
    EXPECT_NEAR(*std::max_element(sine.begin(), sine.end()), 0.25, 2 * code);
    EXPECT_NEAR(*std::min_element(sine.begin(), sine.end()), -0.25, 2 * code);
    EXPECT_NEAR(*std::max_element(triangle.begin(), triangle.end()), 0.025, 2 * code);
    EXPECT_NEAR(*std::min_element(triangle.begin(), triangle.end()), -0.125, 2 * code);
    // Rising passes of 0 V, one period of 2 kHz (5000 samples at 10 MS/s) apart.
    std::vector<size_t> rising;
    for (size_t i = 1; i < sine.size(); ++i)
        if (sine[i - 1] < 0 && sine[i] >= 0)
            rising.push_back(i);
    ASSERT_GE(rising.size(), 2u);
    for (size_t j = 1; j < rising.size(); ++j)
        EXPECT_NEAR(double(rising[j] - rising[j - 1]), 5000.0, 2.0);

    // The instrument captures again as soon as a block is read: the frame after the next one is
    // the acquisition of 37 ms later, 74 periods of the trigger's input and 122.1 of the triangle's.
    b.bench.clock.sleepMs(37);
    int64_t later = 0;
    b.acquire(s, &later);
    EXPECT_EQ(later, first);
    w = b.acquire(s, &later);
    ASSERT_TRUE(w->dataPresent);
    EXPECT_EQ(later - first, 370000);
    const std::vector<double> sine2 = inputVolts(*w, 0), triangle2 = inputVolts(*w, 2);
    ASSERT_EQ(sine2.size(), sine.size());
    double sineMoved = 0, triangleMoved = 0;
    for (size_t i = 0; i < sine.size(); ++i) {
        sineMoved = std::max(sineMoved, std::fabs(sine2[i] - sine[i]));
        triangleMoved = std::max(triangleMoved, std::fabs(triangle2[i] - triangle[i]));
    }
    EXPECT_LE(sineMoved, code * 1.01);
    EXPECT_GT(triangleMoved, 0.03);
}

} // namespace
