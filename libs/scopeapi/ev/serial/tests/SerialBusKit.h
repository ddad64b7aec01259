// What the bus tests of the serial-bus EV tests share: an instrument's control panel, an
// acquisition of 16-bit millivolt samples, a work folder holding shipped decoder plug-ins, the
// texts of a table's cells, the keys of a list, and the EV bus kit's Python model run on a bus's
// description with the distance of a value from the model's nearest one.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/serial/SerialBusEV.h"
#include "libs/scopeapi/ev/serial/SerialEvRecords.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"
#include "sim/scope/SignalModel.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItemModel>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace serialtest {

// Parameter `param` of limit-block group `g`: its minimum and maximum stored and both switched on
// (their off bits cleared); with `enable` its enabled bit set too.
inline void SetGroupLimits(EV_SETTINGS &s, const serial_ev::LimitGroupLayout &g, int param, int64_t minimum,
                           int64_t maximum, bool enable = false)
{
    uint8_t *L = s.limitBlock;
    qToLittleEndian<int64_t>(minimum, L + g.first + 16 * param);
    qToLittleEndian<int64_t>(maximum, L + g.first + 16 * param + 8);
    for (int m = 0; m < 3; ++m) {
        if (m == 2 && !enable)
            break;
        uint8_t *byte = L + g.masks + m * g.maskBytes + param / 8;
        *byte = uint8_t(m < 2 ? *byte & ~(1 << (param % 8)) : *byte | 1 << (param % 8));
    }
}

// An instrument's control panel of `channels` channels in `groups` groups, rates up to 1 GS/s.
inline CtrlPanelParam Instrument(int channels = 4, int groups = 1)
{
    CtrlPanelParam p;
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.i64MaxRateEx = 2000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    p.listResolution = {r};
    p.listRecordLength = {1000, 10000, 50000, 100000, 1000000, 10000000};
    p.i64MemorySize = int64_t(1) << 33;
    p.listVoltDiv = {10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000, 20000};
    p.SetChannelLayout(groups, channels);
    return p;
}

// Channels 0.. of 16-bit samples, 1 mV a code, one device each.
inline std::unique_ptr<WAVE_DATA> MillivoltWaves(const std::vector<std::vector<int16_t>> &lines)
{
    auto w = std::make_unique<WAVE_DATA>();
    w->channelsPerDevice = 1;
    for (const std::vector<int16_t> &mv : lines) {
        WaveBuffer buffer = MakeWaveBuffer(int64_t(2 * mv.size()));
        for (size_t k = 0; k < mv.size(); ++k)
            qToLittleEndian<int16_t>(mv[k], buffer->data() + 2 * k);
        w->buffers.append(buffer);
        w->bufferSizes.append(int64_t(2 * mv.size()));
        WaveScaleRecord cal;
        cal.voltsPerCode = 0.001;
        cal.probeFactor = 1.0;
        w->scaleRecords.append(cal);
        w->analogCodes.append(1);
    }
    return w;
}

// A work folder app/ with shipped decoder plug-ins below it, as a test loads them.
class PluginFolder
{
public:
    bool Make(const QStringList &plugins)
    {
        if (!m_root.isValid() || !QDir().mkpath(m_root.path() + "/app/plugin/x64"))
            return false;
        for (const QString &p : plugins)
            if (!QFile::copy(QStringLiteral(JX_BUILD_DIR "/plugin/x64/") + p, m_root.path() + "/app/plugin/x64/" + p))
                return false;
        return true;
    }
    QString app() const { return m_root.path() + "/app/"; }

private:
    QTemporaryDir m_root;
};

inline QString Cell(QStandardItemModel *model, int row, int column)
{
    QStandardItem *item = model->item(row, column);
    return item ? item->text() : QString();
}

// The first row whose cell in `column` reads `text`; -1 for none.
inline int RowOf(QStandardItemModel *model, int column, const QString &text)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (Cell(model, r, column) == text)
            return r;
    return -1;
}

inline std::vector<std::pair<int, int>> Keys(const QList<EV_PARAM_KEY> &keys)
{
    std::vector<std::pair<int, int>> out;
    for (const EV_PARAM_KEY &k : keys)
        out.emplace_back(k.group, k.param);
    return out;
}

// The kit's model script (testing/evbus/evbus_<bus>.py) on a bus's description, with the
// test's levels after it; its JSON answer.
inline QJsonObject KitModel(const QString &script, const QByteArray &description, const QStringList &levels)
{
    QTemporaryDir dir;
    QFile f(dir.path() + "/bus.json");
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(description);
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript(script, QStringList{f.fileName()} + levels);
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

// One pass of a test over the kit's lines (channels 0..) as the simulated front end samples them
// at `voltDiv` µV a division and `offset` divisions for `samples` samples: its settings, its
// capture set-up (whose rate the samples take, or `rate` when given: an instrument that samples
// slower than asked), prepare, analyse with the plug-ins of `folder`, commit. The acquisition is
// left in `wave`.
inline bool RunKitAcquisition(SerialBusEV &ev, EV_SETTINGS &settings, CtrlPanelParam &param,
                              const std::vector<sim::ChannelSignal> &lines, double seconds, int32_t voltDiv,
                              double offset, const QString &folder, std::unique_ptr<WAVE_DATA> &wave,
                              int64_t rate = 0)
{
    ev.SetSettings(&settings);
    EXPECT_TRUE(ev.ApplyToCtrlPanel(&param));
    if (rate > 0)
        param.i64SampleRate = rate;
    sim::SignalModel model;
    sim::WaveFill fill;
    fill.mask = 0;
    for (size_t c = 0; c < lines.size(); ++c) {
        model[int(c)] = lines[c];
        fill.mask |= 1u << c;
    }
    fill.rate = param.i64SampleRate;
    fill.samples = int64_t(seconds * double(fill.rate));
    for (int c = 0; c < 4; ++c) {
        fill.voltDiv[c] = voltDiv;
        fill.offsetDiv[c] = offset;
    }
    wave = std::make_unique<WAVE_DATA>();
    sim::FillWaveData(*wave, model, fill);
    std::unique_ptr<EvAnalysisInput> input(ev.PrepareAnalysis(wave.get(), &param));
    EXPECT_NE(input, nullptr);
    if (!input)
        return false;
    EXPECT_TRUE(ev.Analyse(input.get(), &param, folder, nullptr, nullptr));
    return ev.CommitAcquisition(wave.get(), &param, false);
}

// How far a value lies from the nearest of the model's values.
inline double Miss(double value, const QJsonArray &expected)
{
    double best = 1e300;
    for (const QJsonValue &v : expected)
        best = std::min(best, std::fabs(value - v.toDouble()));
    return best;
}

} // namespace serialtest
