// The I3C tests over the EV bus kit's I3C traffic: a test folder whose plug-in folder holds the
// shipped I3C decoder, settings that test every parameter of the kit's bus, and one acquisition
// analysed and committed as the API core does it.
#pragma once

#include "libs/scopeapi/ev/i3c/I3cEv.h"
#include "libs/scopeapi/ev/i3c/tests/I3cEvFixture.h"

#include "common/scope/wave/WaveRecords.h"
#include "testing/evbus/EvBusI3c.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace i3ctest {

// Scripted records of the state decoder: a new mode, a packet field under it.
constexpr uint32_t M(uint32_t mode) { return kI3cModeRecord | mode; }
constexpr uint32_t F(uint32_t value) { return kI3cFieldRecord | value; }

// A folder with plugin/x64/dec_i3c.so, made the current folder while the object lives (the
// decoder catalogue looks there), and the work folder of the analyses inside it.
class DecoderFolder
{
public:
    DecoderFolder()
    {
        m_ok = m_root.isValid() && QDir().mkpath(m_root.path() + "/plugin/x64") &&
               QDir().mkpath(m_root.path() + "/app/Temp") &&
               QFile::copy(JX_BUILD_DIR "/plugin/x64/dec_i3c.so", m_root.path() + "/plugin/x64/dec_i3c.so");
        m_previous = QDir::currentPath();
        m_ok = m_ok && QDir::setCurrent(m_root.path());
    }
    ~DecoderFolder() { QDir::setCurrent(m_previous); }
    DecoderFolder(const DecoderFolder &) = delete;
    DecoderFolder &operator=(const DecoderFolder &) = delete;

    bool ok() const { return m_ok; }
    QString work() const { return m_root.path() + "/app/"; }
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QString m_previous;
    bool m_ok = false;
};

// Settings of the kit's bus: 1.8 V, SCL on channel 0 and SDA on 1, the legacy device 0x50 in
// the decoder's device list, every parameter tested without limits.
inline std::unique_ptr<EV_SETTINGS> KitSettings(bool mixed = true)
{
    Bus b;
    b.mixed = mixed;
    auto s = Settings(b);
    EnableAll(s->limitBlock);
    s->limitBlock[947] |= 0x04;
    evbus::I3cDeviceList(s->busBlockA, 0x50);
    return s;
}

// One acquisition as the API core takes it: set-up, change list, decode, commit; false when a
// step refused. `rate` replaces the set-up's sample rate (the kit's acquisition is sampled at it).
inline bool AnalyseAndCommit(I3C_EV &ev, WAVE_DATA &wave, int64_t rate, const QString &work, bool freeRun = false)
{
    CtrlPanelParam p = Panel(1);
    if (!ev.ApplyToCtrlPanel(&p))
        return false;
    p.i64SampleRate = rate;
    EvAnalysisInput *input = ev.PrepareAnalysis(&wave, &p);
    if (!input)
        return false;
    const bool analysed = ev.Analyse(input, &p, work, nullptr, nullptr);
    delete input;
    return analysed && ev.CommitAcquisition(&wave, &p, freeRun);
}

// A test whose records a case writes itself, in a work folder of its own.
class Probe : public I3C_EV
{
public:
    explicit Probe(const QString &root, bool ddr5 = false) : I3C_EV(ddr5)
    {
        m_workFolder = root + "/Temp/EV/";
        QDir().mkpath(m_workFolder);
    }
    void add(int cls, int param, double value, int64_t acquisition, int32_t transfer, double lo = 0, double hi = 0)
    {
        EV_MEAS_RESULT r;
        r.value = value;
        r.acquisition = acquisition;
        r.packet = transfer;
        r.firstChannel = 0;
        r.secondChannel = 1;
        r.firstPoint = double(transfer);
        r.secondPoint = value;
        r.packetMin = lo;
        r.packetMean = value;
        r.packetMax = hi;
        r.pass = 1;
        m_aResults[size_t(slot(cls, param))].append(r);
    }
    void setPass(int cls, int param, int index, uint8_t pass) { m_aResults[size_t(slot(cls, param))][index].pass = pass; }
    void setAcquisition(int n) { m_iAcquisitionIdx = n; }
    void setStored(int cls, int param, int64_t minimum, int64_t maximum)
    {
        m_i64Min[size_t(slot(cls, param))] = minimum;
        m_i64Max[size_t(slot(cls, param))] = maximum;
    }
};

} // namespace i3ctest
