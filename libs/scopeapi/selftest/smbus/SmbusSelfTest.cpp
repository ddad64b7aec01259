// The SMBus self test's runs of the SMBus EV test: the check of each configuration version and
// the scenarios through the whole pipeline, and the entry point of the library's export.
#include "libs/scopeapi/selftest/smbus/SmbusSelfTest.h"
#include "libs/scopeapi/selftest/smbus/SmbusTraceSim.h"
#include "libs/scopeapi/selftest/SelfTestText.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/i2c/I2cEv.h"
#include "libs/scopeapi/ev/serial/smbus/SmbusEv.h"

#include <QDir>
#include <QStandardItemModel>

#include <atomic>
#include <cstring>

namespace {

// definitionsOf copies the bytes of one type into the other, so a size change in either has to
// stop the build.
static_assert(sizeof(EV_LIMIT_RECORD) == sizeof(EV_MEASURE_DEF), "the limit records are measurement definitions");

// The SMBus test's limit records of a slot read as the measurement definitions they are.
QList<EV_MEASURE_DEF> definitionsOf(const SMBUS_EV &ev, int group, int param)
{
    QList<EV_MEASURE_DEF> out;
    for (const EV_LIMIT_RECORD &record : ev.limits(group, param)) {
        EV_MEASURE_DEF def;
        std::memcpy(static_cast<void *>(&def), &record, sizeof def);
        out.append(def);
    }
    return out;
}

// Levels in mV and the hold minimum in ps that SMBUS_EV must arrive at. They are written out here
// rather than read from it, so the check compares two separate sources.
struct VersionLevels
{
    int vih, edgeHigh, timingLow, timingHigh;
    int64_t holdMin;
};

// Versions 1 and 3 share the default row. There and in version 0 the timing thresholds equal the
// DC levels (800 to 1350, or 800 to 2100), while version 2 uses the edge thresholds, 650 and 1500.
VersionLevels expectedLevels(uint8_t version)
{
    switch (version) {
    case 0: return {2100, 2250, 800, 2100, 300000};
    case 2: return {1350, 1500, 650, 1500, 0};
    default: return {1350, 1500, 800, 1350, 0};
    }
}

// The counters of one result list (frequency, time: per value; levels: means and sample extremes).
SmbusCounter countersOf(const QList<EV_MEAS_RECORD> &results)
{
    // An empty list leaves the extremes at -1, which keeps "no results" apart from a measured 0.
    SmbusCounter c;
    for (const EV_MEAS_RECORD &r : results)
        c.Add(r.value, r.packetMin, r.packetMax, r.pass != 0);
    return c;
}

} // namespace

// Needs no wave: the levels and limit records are read right after SetSettings. A refusal does not
// return early, so the line still shows the levels the test holds.
bool CheckSmbusConfigVersion(uint8_t version, QString *line)
{
    auto ev = std::make_unique<SMBUS_EV>();
    std::unique_ptr<EV_SETTINGS> settings = MakeSmbusVersionSettings(version);
    const bool accepted = ev->SetSettings(settings.get());
    const VersionLevels want = expectedLevels(version);

    bool ok = accepted && ev->specClass() == int(version) && ev->vilMaxMv() == 800 && ev->vihMinMv() == want.vih &&
              ev->edgeLowMv() == 650 && ev->edgeHighMv() == want.edgeHigh && ev->timingLowMv() == want.timingLow &&
              ev->timingHighMv() == want.timingHigh;
    // Version 0 does not allow the requested speed mode 2.
    if (version == 0)
        ok = ok && ev->busMode() == 0;
    // The loop accepts an empty list, hence the separate check that definitions exist. Edge A must
    // use the low timing threshold and edge B may use either one: in version 2, A is 650 and B is
    // 650 or 1500.
    const QList<EV_MEASURE_DEF> hold = definitionsOf(*ev, 1, 2);
    ok = ok && !hold.isEmpty();
    for (const EV_MEASURE_DEF &d : hold)
        ok = ok && d.minLimit == want.holdMin && d.edgeAThreshold == want.timingLow &&
             (d.edgeBThreshold == want.timingLow || d.edgeBThreshold == want.timingHigh);
    const QList<EV_MEASURE_DEF> rise = definitionsOf(*ev, 1, 7);
    ok = ok && !rise.isEmpty();
    for (const EV_MEASURE_DEF &d : rise)
        ok = ok && d.edgeAThreshold == 650 && d.edgeBThreshold == want.edgeHigh;

    // The hold minimum printed is the expected one; ok tells whether the definitions carry it.
    if (line)
        *line = QString("config-version=%1 ok=%2 speed=%3 tHD_min_ps=%4 timing_mV=%5..%6 edge_mV=%7..%8 dc_mV=800..%9")
                    .arg(int(version))
                    .arg(ok ? 1 : 0)
                    .arg(ev->busMode())
                    .arg(want.holdMin)
                    .arg(ev->timingLowMv())
                    .arg(ev->timingHighMv())
                    .arg(ev->edgeLowMv())
                    .arg(ev->edgeHighMv())
                    .arg(ev->vihMinMv());
    return ok;
}

// The steps depend on each other: settings, analysis input, analysis, commit, and only then the
// results. A step that fails skips the later ones and leaves evOk false, yet the data is still
// evaluated and formatted, so a failed run also yields its lines.
bool RunSmbusScenario(const QString &folder, const QVector<int16_t> &scl, const QVector<int16_t> &sda,
                      uint8_t version, bool strict, const QString &name, QString *text)
{
    VirtualEV *created = VirtualEV::Create(QStringLiteral("SMBus"), folder);
    auto *ev = dynamic_cast<SMBUS_EV *>(created);
    // The cast gives null both for no test and for a test of another type; deleting covers the
    // second case and does nothing in the first.
    if (!ev) {
        delete created;
        return false;
    }
    std::unique_ptr<SMBUS_EV> owner(ev);

    std::unique_ptr<EV_SETTINGS> settings = MakeSmbusScenarioSettings(version, strict);
    const bool configured = ev->SetSettings(settings.get());
    CtrlPanelParam panel;
    MakeSmbusScenarioPanel(panel, version);
    std::unique_ptr<WAVE_DATA> wave = MakeSmbusWaveData(scl, sda);

    SmbusScenarioData d;
    d.name = name;
    d.version = version;
    d.strict = strict;
    d.samples = scl.size();
    std::unique_ptr<EvAnalysisInput> input;
    // The wave is null when its buffer could not be made, and refused settings leave nothing to
    // analyse.
    if (configured && wave)
        input.reset(ev->PrepareAnalysis(wave.get(), &panel));
    if (input) {
        int progress = 0;
        // Nothing sets this flag, so the analysis is never cancelled from here.
        const std::atomic<bool> stop{false};
        if (ev->Analyse(input.get(), &panel, folder, &progress, &stop))
            d.evOk = ev->CommitAcquisition(wave.get(), &panel, false);
    }

    // What the pipeline left; after a failure everything reads empty.
    if (d.evOk) {
        d.decodeFields = ev->busRecordPos().size();
        for (int k = 0; k < kSmbusTimeParams; ++k)
            d.time[k] = countersOf(ev->results(1, k));
        d.freq = countersOf(ev->results(0, 0));
        d.vlow = countersOf(ev->results(2, 0));
        d.vhigh = countersOf(ev->results(2, 1));
        d.removedItemsEmpty = true;
        // The scenario's limit block enables time parameters 0 to 11 and the two levels only, so
        // these slots must stay without results.
        for (int k = 12; k < 16; ++k)
            d.removedItemsEmpty = d.removedItemsEmpty && ev->results(1, k).isEmpty();
        d.removedItemsEmpty = d.removedItemsEmpty && ev->results(2, 2).isEmpty() && ev->results(2, 3).isEmpty();
        // The simulated exchange has a START, a repeated START and another START, so a correct
        // decode counts 3.
        for (int32_t state : ev->busStates())
            if (state == 1 || state == 2) // START, repeated START
                ++d.startRows;

        std::unique_ptr<QStandardItemModel> overview(ev->GetOverviewModel());
        QList<QPair<int, int>> rows;
        for (const EV_PARAM_KEY &key : ev->overviewRows())
            rows << qMakePair(int(key.group), int(key.param));
        d.overviewRows = rows.size();
        d.reportsOk = CheckSmbusReports(
            overview.get(), rows, d.startRows, [ev](int r) { return ev->GetDetailModel(r); },
            [ev](int g, int p) { return int(ev->results(g, p).size()); }, strict, &d.detailItems);
    } else {
        d.removedItemsEmpty = false;
    }

    const SmbusScenarioFlags flags = EvaluateSmbusScenario(d);
    if (text)
        *text = SmbusScenarioLines(d, flags).join(QLatin1Char('\n'));
    // The input was prepared from the wave by the test, so it goes first. Left to scope exit, the
    // settings and panel would be destroyed before the test; here they outlive it.
    input.reset();
    wave.reset();
    owner.reset();
    return d.evOk && flags.all();
}

bool RunSmbusSelfTest(const char *folder, char *out, int size)
{
    if (!folder || !out || size < 2)
        return false;
    QString work = QDir::fromNativeSeparators(QString::fromLocal8Bit(folder));
    // Off Windows, fromNativeSeparators leaves backslashes alone, so they are replaced explicitly:
    // "root\work" ends up as "root/work/".
    work.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!work.endsWith(QLatin1Char('/')))
        work += QLatin1Char('/');

    SmbusTraceSim sim;
    sim.BuildTransaction();

    QStringList lines;
    bool versionsOk = true;
    for (uint8_t version = 0; version < 4; ++version) {
        QString line;
        // The call stands left of && so that it runs even after an earlier failure; swapped, a
        // failing version 0 would leave the lines of versions 1 to 3 empty.
        versionsOk = CheckSmbusConfigVersion(version, &line) && versionsOk;
        lines << line;
    }
    struct Scenario
    {
        uint8_t version;
        bool strict;
        const char *name;
    };
    // "strict-fail" succeeds when the measured results miss their limits, so a true return covers
    // both verdicts.
    static const Scenario kScenarios[] = {
        {0, false, "smbus20-screenshot-pass"},
        {3, false, "screenshot-pass"},
        {3, true, "strict-fail"},
    };
    bool scenariosOk = true;
    QString text = lines.join(QLatin1Char('\n'));
    for (const Scenario &s : kScenarios) {
        QString result;
        scenariosOk = RunSmbusScenario(work, sim.scl(), sim.sda(), s.version, s.strict, QString::fromLatin1(s.name),
                                       &result) &&
                      scenariosOk;
        text += QLatin1Char('\n') + result;
    }
    // The text is complete before it is copied, and the return value rests on the checks alone, so
    // a short buffer cuts the text without changing the verdict.
    CopySelfTestText(text, out, size);
    return versionsOk && scenariosOk;
}
