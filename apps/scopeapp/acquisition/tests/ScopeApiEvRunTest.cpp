// The worker's EV loop over the automation library itself (no stand-in) on a simulated scope
// playing the EV bus kit's I2C traffic, with the wizard's I2C settings: the worker's status codes
// and counts as the library reports them, a run the library ends by a forced stop, and the one
// forced stop of a paused run. One test in its own program: the library keeps one core per
// process.
#include "apps/scopeapp/acquisition/ScopeApiPort.h"
#include "apps/scopeapp/acquisition/tests/AcqHost.h"
#include "apps/scopeapp/acquisition/tests/ScriptedHardware.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopeapi/scopeapi.h"
#include "libs/scopehw/scopehw.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/evbus/EvBus.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// The library behind the worker's interface, every call passed on; the EV status polls and
// forced stops are counted, and `spy` sees each status poll (false) and each waveform fetch (true).
class WatchedApi final : public AcqAutomation
{
public:
    explicit WatchedApi(AcqAutomation &inner) : a(inner) {}
    AcqAutomation &a;
    std::function<void(bool fetch)> spy;
    std::atomic<int> polls{0}, forceStops{0};
    std::atomic<int> lastStatus{-1};

    bool CreateCore(AcqHardware *hw, DsoDisplay *d, AcqAnalysis *an, const QString &f) override { return a.CreateCore(hw, d, an, f); }
    bool SetOPMode(int mode) override { return a.SetOPMode(mode); }
    bool EV_SetSettings(const char *s, const EV_SETTINGS *e) override { return a.EV_SetSettings(s, e); }
    void EV_StartAnalysis() override { a.EV_StartAnalysis(); }
    void EV_StartFreeAcquisition() override { a.EV_StartFreeAcquisition(); }
    void EV_ForceStop() override
    {
        ++forceStops;
        a.EV_ForceStop();
    }
    void EV_ClearResult() override { a.EV_ClearResult(); }
    int EV_GetAcquisitionStatus() override
    {
        if (spy)
            spy(false);
        const int s = a.EV_GetAcquisitionStatus();
        lastStatus = s;
        ++polls;
        return s;
    }
    uint64_t EV_GetTestCount() override { return a.EV_GetTestCount(); }
    uint64_t EV_GetTestFailCount() override { return a.EV_GetTestFailCount(); }
    bool PS_SetSettings(const QList<PowerSeqItem> &l) override { return a.PS_SetSettings(l); }
    void PS_StartAnalysis() override { a.PS_StartAnalysis(); }
    void PS_StartFreeAcquisition() override { a.PS_StartFreeAcquisition(); }
    void PS_ForceStop() override { a.PS_ForceStop(); }
    void PS_ClearResult() override { a.PS_ClearResult(); }
    int PS_GetAcquisitionStatus() override { return a.PS_GetAcquisitionStatus(); }
    uint64_t PS_GetTestCount() override { return a.PS_GetTestCount(); }
    uint64_t PS_GetTestFailCount() override { return a.PS_GetTestFailCount(); }
    WAVE_DATA *GetWaveData() override
    {
        if (spy)
            spy(true);
        return a.GetWaveData();
    }
    void ShutdownDevice() override { a.ShutdownDevice(); }
    bool CoreCtrlParam(CtrlPanelParam *out) override { return a.CoreCtrlParam(out); }
    QAbstractItemModel *ReportModel(int w, int arg) override { return a.ReportModel(w, arg); }
    QStringList ReportList() override { return a.ReportList(); }
    bool AnalyseWaveData(WAVE_DATA *w, bool an, bool keep) override { return a.AnalyseWaveData(w, an, keep); }
    bool LoadResultBlob(const QByteArray &b) override { return a.LoadResultBlob(b); }
    void TrimToAcqCount(uint32_t c) override { a.TrimToAcqCount(c); }
    QString WorkingDirectory() override { return a.WorkingDirectory(); }
    bool ParamRecords(int acq, int row, int packet, QList<EV_PARAM_RECORD> *out) override
    {
        return a.ParamRecords(acq, row, packet, out);
    }
    bool ParamIndices(int w, int row, int *acq, int *packet, int *occ) override { return a.ParamIndices(w, row, acq, packet, occ); }
    QPixmap Histogram(int row, int width, int height, const QStringList &t, EV_HISTOGRAM_INFO *out) override
    {
        return a.Histogram(row, width, height, t, out);
    }
};

TEST(ScopeApiEvRun, TheWorkersEvLoopRunsOverTheLibraryOnKitTraffic)
{
    // The kit's 100 kHz bus, seen through the x10 probe the settings assume.
    evbus::I2cBus bus;
    bus.transfers = evbus::MixedI2cTransfers();
    bus.shape.high = 0.33;
    bus.shape.rise = 300e-9;
    bus.shape.fall = 20e-9;
    bus.shape.gap = 50e-6;
    bus.shape.lead = 25e-6;
    const evbus::I2cAnalog lines = evbus::I2cAnalogLines(bus);
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(502, "ZS-0400");
    o.signal[0] = lines.scl;
    o.signal[1] = lines.sda;
    auto scope = bench.plug(o);
    DsoHwCtrl ctrl{QString()};
    ASSERT_EQ(reinterpret_cast<DsoHwOrdinal::DevList>(DsoHwCtrlOrdinal(DsoHwOrdinal::kScanDevices))(&ctrl).size(), 1);
    ASSERT_EQ(reinterpret_cast<DsoHwOrdinal::Open>(DsoHwCtrlOrdinal(DsoHwOrdinal::kOpenDevices))(
                  &ctrl, {QStringLiteral("ZS-0400")}),
              1);
    QTemporaryDir dir;
    ScopeHwPort port(&ctrl);
    RecordingAnalysis analysis;
    ScopeApiPort library;
    WatchedApi api(library);

    // The wizard's I2C settings, with what its pages set for this bus: SCL on CH1 and SDA on CH2,
    // 3.3 V logic, the clock period and trace position of the 100 kHz bus, a short acquisition
    // of 150 clocks, f_SCL within 90-110 kHz and t_LOW measured without limits.
    EV_SETTINGS settings;
    EVSettings_UI::defaultSettings(settings);
    settings.fDefault = 0;
    settings.general.iClockCount = 150;
    settings.general.i64ClockPeriod = 10000000;
    settings.general.dbVerticalPosition = -3.5;
    settings.lines[0].sSource = 0;
    settings.lines[1].sSource = 1;
    qToLittleEndian<uint64_t>(3300000, settings.busBlockA + 8);
    qToLittleEndian<uint64_t>(90000, settings.limitBlock + 8);
    qToLittleEndian<uint64_t>(110000, settings.limitBlock + 16);
    settings.limitBlock[24] = 0;   // both limits on
    settings.limitBlock[25] = 0;
    settings.limitBlock[26] = 1;
    for (int at : {384, 386, 388})
        qToLittleEndian<uint16_t>(1 << 5, settings.limitBlock + at);

    AcqHost host;
    host.folder = dir.path() + "/";
    host.setEv(settings);
    host.set([](CtrlPanelParam &p) {
        p.uModeFlags |= ModeFlag::kValidation;
        p.iValidationMode = 0;
    });
    auto acq = std::make_unique<DsoAcquisition>(&port, nullptr, &analysis, &api);
    host.attach(*acq);

    // Two analysed acquisitions: polled as armed, fetched, handed over with the library's counts.
    std::atomic<uint32_t> fetching{0};
    api.spy = [&](bool fetch) {
        if (fetch)
            fetching = acq->Status();
    };
    acq->Start();
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(eventually([&] { return host.frames.load() == n; })) << "status " << std::hex << acq->Status();
        EXPECT_EQ(api.lastStatus.load(), 7) << "error " << GetErrorCode();
        EXPECT_EQ(fetching.load(), 0x204u);
        EXPECT_EQ(acq->Status() & ~1u, 0x304u);   // 0x305 when the record carries its header flag
        EXPECT_EQ(acq->testCount(), library.EV_GetTestCount());
        EXPECT_EQ(acq->failCount(), library.EV_GetTestFailCount());
        EXPECT_EQ(acq->acquisitionCount(), uint64_t(n));
        EXPECT_EQ(acq->testCount(), uint64_t(n));   // each acquisition one test, all passing
        EXPECT_EQ(acq->failCount(), 0u);
        if (n == 1)
            host.consume(*acq);
    }
    EXPECT_EQ(api.forceStops.load(), 0);

    // A run the library ends by a forced stop (the scope waits for a trigger that never comes):
    // library status 8 polls as 0x500, is fetched as 0x600 and handed over as 0x700.
    scope->setWaitForTrigger(true);
    const int pollsBefore = api.polls.load();
    host.consume(*acq);
    ASSERT_TRUE(eventually([&] { return api.polls.load() > pollsBefore + 3; }));
    host.clock.setAutoAdvance(false);
    ASSERT_TRUE(host.clock.waitForSleepers(1));
    library.EV_ForceStop();
    ASSERT_TRUE(eventually([&] { return library.EV_GetAcquisitionStatus() == 8; }));
    const int pollsStopped = api.polls.load();
    host.clock.advance(50);
    ASSERT_TRUE(eventually([&] { return api.polls.load() > pollsStopped; }));
    ASSERT_TRUE(host.clock.waitForSleepers(1));
    EXPECT_EQ(acq->Status(), 0x500u);
    host.clock.setAutoAdvance(true);
    host.clock.advance(50);
    ASSERT_TRUE(eventually([&] { return host.frames.load() == 3; }));
    EXPECT_EQ(fetching.load(), 0x600u);
    EXPECT_EQ(acq->Status() & ~5u, 0x700u);
    EXPECT_EQ(acq->acquisitionCount(), 3u);
    EXPECT_EQ(acq->testCount(), library.EV_GetTestCount());

    // Paused: idle, and the library's run is stopped once however long the pause lasts.
    host.set([](CtrlPanelParam &p) { p.uModeFlags |= ModeFlag::kValidationPaused; });
    host.consume(*acq);
    ASSERT_TRUE(eventually([&] { return acq->Status() == DsoAcquisition::kIdle && api.forceStops.load() == 1; }));
    const qint64 t0 = host.clock.elapsedMs();
    ASSERT_TRUE(eventually([&] { return host.clock.elapsedMs() > t0 + 1000; }));
    EXPECT_EQ(api.forceStops.load(), 1);
    EXPECT_EQ(host.frames.load(), 3);

    api.spy = nullptr;
    acq->Stop(true);
    acq.reset();
    library.SetOPMode(0);
    library.ShutdownDevice();
}

} // namespace
