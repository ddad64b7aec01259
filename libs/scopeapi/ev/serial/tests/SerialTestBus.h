// A small bus on the serial-bus EV frame for the frame's tests: its evaluation appends the
// records a test plans to every enabled slot, writes the work file and moves the decoder on, as
// a bus's evaluation does; its analysis makes a new decoder each time, counted when destroyed.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/serial/SerialBusEV.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/WfmList.h"
#include "testing/ScriptedClock.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <set>
#include <utility>
#include <vector>

namespace serialtest {

class TestBus : public SerialBusEV
{
public:
    explicit TestBus(int groups = 3, bool busModeInBlob = true) : SerialBusEV(groups), m_busModeInBlob(busModeInBlob) {}

    bool SetSettings(EV_SETTINGS *settings) override
    {
        if (!settings)
            return false;
        *m_settings = *settings;
        return true;
    }
    QString GetStandardName() override { return QStringLiteral("SPI"); }
    int GetStandardType() override { return kSpi; }
    bool ApplyToCtrlPanel(CtrlPanelParam *) override { return true; }
    // A new decoder for every analysis, as a bus's decoder set-up makes one.
    bool Analyse(EvAnalysisInput *, CtrlPanelParam *, QString folder, int *, const std::atomic<bool> *) override
    {
        ReleasePendingDecoder();
        auto *h = new dso::LaDecodeHandler(folder, folder + QStringLiteral("Temp/"), nullptr);
        h->SetDecodeName(QStringLiteral("Bus %1").arg(++made), QString(), QString());
        std::shared_ptr<std::set<const void *>> gone = destroyed;
        QObject::connect(h, &QObject::destroyed, [gone, h] { gone->insert(h); });
        m_pActiveDecoder = h;
        return true;
    }
    QStandardItemModel *GetOverviewModel() override { return nullptr; }
    QStandardItemModel *GetDetailModel(int) override { return nullptr; }

    // What every evaluation appends: a record per entry to the entry's slot when it is enabled,
    // numbered with the acquisition.
    struct Planned
    {
        int group, param;
        EV_MEAS_RECORD record;
    };
    std::vector<Planned> plan;
    int evaluations = 0;
    int made = 0;
    // Handlers deleted so far (never dereferenced); shared, so that the test's own destruction
    // can still be watched.
    std::shared_ptr<std::set<const void *>> destroyed = std::make_shared<std::set<const void *>>();

    using SerialBusEV::AddLimit;
    using SerialBusEV::m_aDetail;
    using SerialBusEV::m_aHistory;
    using SerialBusEV::m_aAcqSummary;
    using SerialBusEV::m_aResults;
    using SerialBusEV::m_aValues;
    using SerialBusEV::m_bEnabled;
    using SerialBusEV::m_i64Count;
    using SerialBusEV::m_i64Max;
    using SerialBusEV::m_i64Mean;
    using SerialBusEV::m_i64Min;
    using SerialBusEV::m_i64StdDev;
    using SerialBusEV::m_i64Sum;
    using SerialBusEV::m_iAcquisitionIdx_Detail;
    using SerialBusEV::m_iBusMode;
    using SerialBusEV::m_iExtremeIdx;
    using SerialBusEV::m_iRefLevel_mV;
    using SerialBusEV::m_lstLevels;
    using SerialBusEV::m_lstOverviewRows;
    using SerialBusEV::m_lstParamRows;
    using SerialBusEV::m_pActiveDecoder;
    using SerialBusEV::m_workFolder;

protected:
    bool EvaluateAcquisition(WAVE_DATA *, CtrlPanelParam *) override
    {
        ++evaluations;
        for (const Planned &p : plan) {
            if (!enabled(p.group, p.param))
                continue;
            EV_MEAS_RECORD r = p.record;
            r.acquisition = m_iAcquisitionIdx;
            m_aResults[size_t(slot(p.group, p.param))].append(r);
        }
        WriteAcquisitionWorkFile();
        RotateDecoders();
        return true;
    }
    const char *ClassName() const override { return "TEST_EV"; }
    bool BlobCarriesBusMode() const override { return m_busModeInBlob; }

private:
    bool m_busModeInBlob;
};

// A limit record of slot (g, p) with both checks on.
inline EV_LIMIT_RECORD Limit(int g, int p, int64_t minimum, int64_t maximum)
{
    EV_LIMIT_RECORD l;
    l.group = g;
    l.param = p;
    l.minEnabled = 1;
    l.maxEnabled = 1;
    l.minLimit = minimum;
    l.maxLimit = maximum;
    return l;
}

inline EV_MEAS_RECORD Measured(int64_t acquisition, double value, int32_t packet = 0, bool pass = true)
{
    EV_MEAS_RECORD r;
    r.acquisition = acquisition;
    r.value = value;
    r.packet = packet;
    r.pass = pass ? 1 : 0;
    r.firstChannel = 1;
    r.secondChannel = 2;
    r.firstPoint = 10.5;
    r.secondPoint = 20.25;
    r.firstLevel = 990000;
    r.secondLevel = 2310000;
    return r;
}

// One acquisition of 16-bit analog channels (one device each), `voltsPerCode` volts per code.
inline std::unique_ptr<WAVE_DATA> MakeWave(const std::vector<std::pair<int, std::vector<int16_t>>> &channels,
                                           double voltsPerCode = 1.0)
{
    auto w = std::make_unique<WAVE_DATA>();
    w->channelsPerDevice = 1;
    int top = 0;
    for (const auto &c : channels)
        top = std::max(top, c.first + 1);
    for (int ch = 0; ch < top; ++ch) {
        w->buffers.append(WaveBuffer());
        w->bufferSizes.append(0);
        WaveScaleRecord cal;
        cal.zeroCode = 0;
        cal.offset = 0;
        cal.voltsPerCode = voltsPerCode;
        cal.probeFactor = 1.0;
        w->scaleRecords.append(cal);
        w->analogCodes.append(0);
    }
    for (const auto &c : channels) {
        const int64_t bytes = int64_t(c.second.size()) * 2;
        WaveBuffer b = MakeWaveBuffer(bytes);
        for (size_t i = 0; i < c.second.size(); ++i) {
            (*b)[2 * i] = uint8_t(uint16_t(c.second[i]) & 0xFF);
            (*b)[2 * i + 1] = uint8_t(uint16_t(c.second[i]) >> 8);
        }
        w->buffers[c.first] = b;
        w->bufferSizes[c.first] = bytes;
        w->analogCodes[c.first] = 1;
    }
    return w;
}

// The points of a change list: (time, word).
inline std::vector<std::pair<uint64_t, uint16_t>> Points(const WFM_LIST &list)
{
    std::vector<std::pair<uint64_t, uint16_t>> out;
    for (uint64_t i = 0; i < WfmListCount(list); ++i)
        out.emplace_back(*list.pTimeStamps->GetAt(i),
                         uint16_t(*list.pSamples->GetAt(2 * i) | *list.pSamples->GetAt(2 * i + 1) << 8));
    return out;
}

// The word of every sample 0 .. count - 1 from the points (each word holds until the next point).
inline std::vector<uint16_t> Words(const std::vector<std::pair<uint64_t, uint16_t>> &points, uint64_t period, size_t count)
{
    std::vector<uint16_t> words(count, 0);
    for (size_t s = 0; s < count; ++s) {
        const uint64_t t = s * period;
        for (const auto &p : points)
            if (p.first <= t)
                words[s] = p.second;
    }
    return words;
}

// A test in a fresh work folder <tmp>/app/Temp/EV/, with settings and a control panel of the
// given channel count and sample rate; file retries do not wait for real.
struct Bench
{
    explicit Bench(int groups = 3, bool busModeInBlob = true)
    {
        clock.setAutoAdvance(true);
        test = std::make_unique<TestBus>(groups, busModeInBlob);
        test->m_workFolder = root.path() + QStringLiteral("/app/Temp/EV/");
        QDir().mkpath(test->m_workFolder);
        EV_SETTINGS s;
        test->SetSettings(&s);
        param.iChannelCount = 4;
        param.i64SampleRate = 1000000000;
    }
    // Analyse and commit one acquisition (a tiny wave; the test bus does not read it).
    bool Acquire(bool freeRun = false, bool analyse = true)
    {
        if (analyse)
            test->Analyse(nullptr, &param, root.path() + QStringLiteral("/app/"), nullptr, nullptr);
        return test->CommitAcquisition(&wave, &param, freeRun);
    }
    QString folder() const { return test->m_workFolder; }

    ScriptedClock clock;
    QTemporaryDir root;
    std::unique_ptr<TestBus> test;
    CtrlPanelParam param;
    WAVE_DATA wave;
};

// A script of the tree run with `arguments`, then the path of a file holding `bytes`.
inline jxtest::PythonRun RunScriptOn(const QString &script, const QStringList &arguments, const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/input.bin");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    f.close();
    return jxtest::RunPythonScript(script, arguments + QStringList{path});
}

// What the Python reader of the result blobs reads in a blob of a grid of `groups` groups, by
// name ("version", "acq", "slots_at", "files"; "slot g,p" for a slot unlike a fresh one); `ok`
// tells whether it read a whole, well-formed blob.
inline std::map<std::string, QString> BlobFields(int groups, bool busMode, const QByteArray &blob, bool *ok = nullptr)
{
    const jxtest::PythonRun run = RunScriptOn(QStringLiteral("libs/scopeapi/ev/serial/tests/serial_blob.py"),
                                              {"read", QString::number(groups), busMode ? "1" : "0"}, blob);
    if (ok)
        *ok = run.ok();
    std::map<std::string, QString> fields;
    for (const QByteArray &line : run.out.split('\n')) {
        const int eq = line.indexOf('=');
        // The slot lines are keyed by their slot.
        if (line.startsWith("slot="))
            fields["slot " + line.mid(5, line.indexOf(' ') - 5).toStdString()] = QString::fromUtf8(line.mid(line.indexOf(' ') + 1));
        else if (eq > 0)
            fields[line.left(eq).toStdString()] = QString::fromUtf8(line.mid(eq + 1));
    }
    return fields;
}

// Collects the logger's warnings while it lives.
struct Warnings
{
    Warnings()
    {
        list().clear();
        previous = qInstallMessageHandler(collect);
    }
    ~Warnings() { qInstallMessageHandler(previous); }
    static QStringList &list()
    {
        static QStringList l;
        return l;
    }
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg)
            list() << text;
    }
    QtMessageHandler previous;
};

} // namespace serialtest
