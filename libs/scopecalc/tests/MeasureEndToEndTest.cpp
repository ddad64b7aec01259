// The same measurements end to end: the simulated scope's signal acquired through libscopehw.so
// over usbport, then the measurement worker, against the worker over the signal model's own
// record of the same input.
#include "libs/scopecalc/tests/MeasurementAccess.h"

#include "common/scope/TrigParamStandard.h"
#include "libs/scopehw/scopehw.h"
#include "libs/scopehw/tests/CalibratedScope.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "sim/scope/SignalModel.h"
#include "testing/ScriptedClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace DsoHwOrdinal;
using A = JxMeasurementTest;

template <typename F>
F ord(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

WAVE_DATA g_wave;
CtrlPanelParam g_settings;
MEAS_SETTINGS g_meas;
CtrlPanelParam Settings() { return g_settings; }
WAVE_DATA Wave() { return g_wave; }
MEAS_SETTINGS Meas() { return g_meas; }

constexpr int kTypes[] = {0, 1, 2, 3, 6, 7, 10, 11, 15, 16, 25};

// The worker's values (display units) over an acquisition, the screen showing 8,000 samples.
std::vector<double> Measured(const WAVE_DATA &wave)
{
    g_wave = wave;
    g_settings = CtrlPanelParam();
    g_settings.i64TimeDiv = 800000;
    for (int c = 1; c < CtrlPanelParam::kChannels; ++c)
        g_settings.i64ChannelWord[c] |= CtrlPanelParam::kChannelOff;
    g_meas = MEAS_SETTINGS();
    for (int type : kTypes) {
        MeasItem e;
        e.type = type;
        e.source1 = 0;
        g_meas.listMeasItem.append(e);
        g_meas.listMeasState.append(1);
    }
    JxMeasurement m(Settings, nullptr, Wave, nullptr, Meas, nullptr, nullptr);
    m.SetSingleRun(true);
    m.run();
    std::vector<double> out;
    for (_OneMeasureData *d : A::Measures(m)) {
        EXPECT_TRUE(d->result->valid) << d->settings->type;
        out.push_back(d->result->current);
    }
    return out;
}

TEST(MeasureEndToEnd, TheScopesAcquisitionMeasuresAsTheSignalModelsRecord)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    ScopecalcSetClock(&clock);
    sim::ChannelSignal square = sim::Wave(sim::Waveform::Square, 0.3, 1e6);
    square.riseTime = 20e-9;

    // Through the instrument: arm, poll, read.
    QTemporaryDir dir;
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(500, "ZS-M1");
    o.controller.storeMode = 1;
    o.signal[0] = square;
    auto scope = scopetest::PlugCalibrated(bench, o);
    ASSERT_TRUE(scope);
    DsoHwCtrl ctrl{QString()};
    const QString folder = dir.path() + "/";
    ord<Env>(kSetEnvCallback)(&ctrl, [folder](int) { return QVariant(folder); });
    ord<DevList>(kScanDevices)(&ctrl);
    ASSERT_EQ(ord<Open>(kOpenDevices)(&ctrl, {QStringLiteral("ZS-M1")}), 1);
    auto edge = std::make_shared<TrigParam_Edge>();
    edge->iSource = 0;
    CtrlPanelParam p({0}, {edge});
    p.SetDefault();
    p.iTrigType = 0;
    p.iChannelCount = 4;
    p.iGroupCount = 1;
    p.iAdcBits = 8;
    p.i64SampleRate = 1000000000;
    p.i64RecordLength = 10000;
    for (int k = 0; k < 4; ++k) {
        p.i64ChannelWord[k] = k == 0 ? 0 : CtrlPanelParam::kChannelOff;
        p.dbProbeFactor[k] = 1.0;
        p.i64VoltDiv[k] = 100000;
        p.dbPosition[k] = 0.0;
    }
    ASSERT_TRUE(ord<Apply>(kApplySettings)(&ctrl, p));
    ASSERT_TRUE(ord<RunFn>(kRun)(&ctrl, 1));
    ASSERT_EQ(ord<Count>(kGetAcqStatus)(&ctrl), 4);
    WAVE_DATA *acquired = ord<Read>(kReadWaveform)(&ctrl, 1);
    ASSERT_TRUE(acquired && acquired->dataPresent);
    const std::vector<double> viaScope = Measured(*acquired);

    // Straight from the signal model.
    sim::SignalModel model;
    model[0] = square;
    sim::WaveFill fill;
    fill.samples = 10000;
    fill.voltDiv[0] = 100000;
    WAVE_DATA direct;
    sim::FillWaveData(direct, model, fill);
    const std::vector<double> viaModel = Measured(direct);

    ASSERT_EQ(viaScope.size(), viaModel.size());
    for (size_t k = 0; k < viaScope.size(); ++k) {
        const double v = viaModel[k];
        // Frequency and period within 0.1 %, times within a sample, volts within a code (and a
        // code of the instrument's calibration), duty within half a point. The instrument's
        // record starts at its trigger, the model's at time 0: the screen can hold one more edge.
        const int type = kTypes[k];
        const double tolerance = type == 0 || type == 1 ? std::fabs(v) * 1e-3
                                 : type == 15 || type == 16 ? 1.0
                                 : type == 11                ? 0.5
                                 : type == 25                ? 1.0
                                                             : 2 * 0.0039;
        EXPECT_NEAR(viaScope[k], v, tolerance) << "type " << type;
    }
    ScopecalcSetClock(nullptr);
}

} // namespace
