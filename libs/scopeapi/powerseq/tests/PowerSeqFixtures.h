// What the power-sequence tests build: settings lists in the form the program's settings-file
// import gives them, a settings record with an instrument's tables, and acquisitions of two
// supply rails played through the simulated oscilloscope's signal model and front end.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/PowerSeqSettings.h"
#include "common/scope/wave/WaveRecords.h"
#include "sim/scope/SignalModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtEndian>

#include <cstring>

namespace pstest {

// A threshold-rule cell: the rule kind and its value, 12 bytes little-endian.
inline QVariant Rule(qint32 kind, double value)
{
    QByteArray b(12, '\0');
    qToLittleEndian<qint32>(kind, b.data());
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint64>(bits, b.data() + 4);
    return b;
}

inline PowerSeqSetting Section(int32_t kind, int32_t columns, QList<QVariant> values)
{
    PowerSeqSetting s;
    s.firstCode = kind;
    s.secondCode = columns;
    s.values = std::move(values);
    return s;
}

// One "[TimingCheck]" row: name, description, label A, label B, measurement n (code 256 + n),
// lower and upper limit, the two threshold rules and the two edge indices (invalid: not given).
inline QList<QVariant> Spec(const QString &name, const QString &labelA, const QString &labelB, int n,
                            QVariant min = QVariant(), QVariant max = QVariant(), QVariant ruleA = QVariant(),
                            QVariant ruleB = QVariant(), QVariant edgeA = QVariant(), QVariant edgeB = QVariant())
{
    return {name, QStringLiteral("about ") + name, labelA, labelB, n, min, max, ruleA, ruleB, edgeA, edgeB};
}

// The list of a two-rail test: 1 MS/s, 1 MiB of samples, VCC1 on channel 0 and VCC2 on
// channel 1, a rising edge trigger on VCC1 at 1.65 V, the trigger in the middle, and the rows.
inline QList<PowerSeqSetting> RailSettings(const QList<QList<QVariant>> &rows, bool withCheck = true)
{
    QList<PowerSeqSetting> list;
    list << Section(kPsSampleRate, 1, {qlonglong(1000000)});
    list << Section(kPsRecordLength, 1, {1});
    list << Section(kPsChannel, 5,
                    {8192, QStringLiteral("VCC1"), QVariant(), QVariant(), QVariant(), 8193, QStringLiteral("VCC2"),
                     QVariant(), QVariant(), QVariant()});
    list << Section(kPsTrigger, 4, {QStringLiteral("VCC1"), 6, 1, qlonglong(1650000)});
    list << Section(kPsTriggerPosition, 1, {0.5});
    if (withCheck) {
        QList<QVariant> values;
        for (const QList<QVariant> &r : rows)
            values << r;
        list << Section(kPsTimingCheck, 11, values);
    }
    return list;
}

// A settings record with the tables of a four-channel instrument: 8-bit rates up to 1 GS/s and
// record lengths up to 10 MiB.
inline CtrlPanelParam Device()
{
    CtrlPanelParam p;
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.i64MaxRateEx = 2000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    p.listResolution = {r};
    p.listRecordLength = {1000, 10000, 1048576, 10485760};
    p.SetChannelLayout(1, 4);
    return p;
}

// The two rails, 0 V to 3.3 V over 1 ms, A from 1 ms and B `delay` seconds later, 10,000 samples
// at 1 MS/s through 500 mV/div three divisions down.
inline WAVE_DATA RailWave(double delay = 2e-3, int64_t samples = 10000)
{
    auto rail = [](double from) { return sim::TableWave({{0, 0}, {from, 0}, {from + 1e-3, 3.3}, {1.0, 3.3}}); };
    sim::SignalModel model;
    model[0] = rail(1e-3);
    model[1] = rail(1e-3 + delay);
    sim::WaveFill fill;
    fill.mask = 0x3;
    fill.samples = samples;
    fill.rate = 1000000;
    for (int c = 0; c < 4; ++c) {
        fill.voltDiv[c] = 500000;
        fill.offsetDiv[c] = -3.0;
    }
    WAVE_DATA w;
    sim::FillWaveData(w, model, fill);
    return w;
}

} // namespace pstest
