// The worker's EV loop over the automation library itself (no stand-in) on a simulated scope
// playing the EV bus kit's SPI traffic, with the settings the wizard's SPI pages make: two analysed
// acquisitions handed over with the library's counts, measured by the library's SPI test. One test
// in its own program: the library keeps one core per process.
#include "apps/scopeapp/acquisition/ScopeApiPort.h"
#include "apps/scopeapp/acquisition/tests/AcqHost.h"
#include "apps/scopeapp/acquisition/tests/ScriptedHardware.h"
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/VirtualEVStruct.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopeapi/scopeapi.h"
#include "libs/scopehw/scopehw.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/evbus/EvBusSpi.h"

#include <QAbstractItemModel>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>


namespace {

TEST(ScopeApiSpiEvRun, TheWorkersEvLoopRunsAnSpiTestOverTheLibrary)
{
    // The kit's 10 MHz 3.3 V bus, seen through the x10 probe the settings assume.
    evbus::SpiBus bus;
    bus.transfers = {{{0xA5, 0x3C}, {0x00, 0xFF}}, {{0x12, 0x34}}};
    bus.high = 0.33;
    const evbus::SpiAnalog lines = evbus::SpiAnalogLines(bus);
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(502, "ZS-0401");
    o.signal[0] = lines.sclk;
    o.signal[1] = lines.cs;
    o.signal[2] = lines.sdi;
    o.signal[3] = lines.sdo;
    bench.plug(o);
    DsoHwCtrl ctrl{QString()};
    ASSERT_EQ(reinterpret_cast<DsoHwOrdinal::DevList>(DsoHwCtrlOrdinal(DsoHwOrdinal::kScanDevices))(&ctrl).size(), 1);
    ASSERT_EQ(reinterpret_cast<DsoHwOrdinal::Open>(DsoHwCtrlOrdinal(DsoHwOrdinal::kOpenDevices))(
                  &ctrl, {QStringLiteral("ZS-0401")}),
              1);
    QTemporaryDir dir;
    ScopeHwPort port(&ctrl);
    RecordingAnalysis analysis;
    ScopeApiPort library;

    // The wizard's 4-wire SPI settings as its pages make them by default (SCLK, CS, SDI and SDO
    // on CH1 to CH4, 3.3 V, the standard's limits), a short capture of 200 clocks of 100 ns.
    RegisterEVSPI();
    const EVBusEntry *entry = EVBusByType(2);
    ASSERT_NE(entry, nullptr);
    std::unique_ptr<VirtualEVStruct> data(entry->create());
    data->SetDefaults();
    EV_SETTINGS settings;
    settings.iBusType = 2;
    settings.iLineCount = 4;
    settings.fDefault = 0;
    data->StoreToSettings(settings);
    settings.general.iClockCount = 200;
    settings.general.i64ClockPeriod = 100000;
    settings.general.dbVerticalPosition = -3.5;

    AcqHost host;
    host.folder = dir.path() + "/";
    host.setEv(settings);
    host.set([](CtrlPanelParam &p) {
        p.uModeFlags |= ModeFlag::kValidation;
        p.iValidationMode = 0;
    });
    auto acq = std::make_unique<DsoAcquisition>(&port, nullptr, &analysis, &library);
    host.attach(*acq);
    acq->Start();
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(eventually([&] { return host.frames.load() == n; })) << "status " << std::hex << acq->Status();
        EXPECT_EQ(acq->acquisitionCount(), uint64_t(n));
        EXPECT_EQ(acq->testCount(), library.EV_GetTestCount());
        EXPECT_EQ(acq->testCount(), uint64_t(n));
        EXPECT_EQ(acq->failCount(), library.EV_GetTestFailCount());
        if (n == 1)
            host.consume(*acq);
    }
    acq->Stop(true);
    acq.reset();
    // The library's SPI test measured the bus: its overview has the standard's rows, f_SCLK at
    // 10 MHz among them.
    std::unique_ptr<QAbstractItemModel> overview(library.ReportModel(0, 0));
    ASSERT_NE(overview, nullptr);
    ASSERT_GT(overview->rowCount(), 10);
    EXPECT_EQ(overview->index(0, 0).data().toString(), QStringLiteral("f<sub>SCLK</sub>"));
    EXPECT_EQ(overview->index(0, 5).data().toString(), QStringLiteral("10.000 MHz"));
    EXPECT_GT(overview->index(0, 8).data().toString().toInt(), 0);
    library.SetOPMode(0);
    library.ShutdownDevice();
}

} // namespace
