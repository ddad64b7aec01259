// The worker's binding to the automation library itself over the real controller and a simulated
// scope behind usbport. One test in its own program: the library keeps one core per process.
#include "apps/scopeapp/acquisition/ScopeApiPort.h"
#include "apps/scopeapp/acquisition/tests/ScriptedHardware.h"
#include "libs/scopeapi/scopeapi.h"
#include "libs/scopehw/scopehw.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ScopeApiPort, CoreIsMadeOnlyOverTheProgramsControllerAndAnswersTheValidationCalls)
{
    ScopeBench bench;
    auto scope = bench.plug(ScopeBench::scope(502, "ZS-0200"));
    DsoHwCtrl ctrl{QString()};
    const QList<_DEV_INFO> found =
        reinterpret_cast<DsoHwOrdinal::DevList>(DsoHwCtrlOrdinal(DsoHwOrdinal::kScanDevices))(&ctrl);
    ASSERT_EQ(found.size(), 1);
    ASSERT_EQ(reinterpret_cast<DsoHwOrdinal::Open>(DsoHwCtrlOrdinal(DsoHwOrdinal::kOpenDevices))(
                  &ctrl, {QStringLiteral("ZS-0200")}),
              1);
    QTemporaryDir dir;
    ScopeApiPort api;
    RecordingAnalysis analysis;

    // A stand-in controller cannot be handed over: no core, rather than one that opens the
    // instruments a second time.
    ScriptedHardware scripted;
    EXPECT_FALSE(api.CreateCore(&scripted, nullptr, &analysis, dir.path() + "/"));
    EXPECT_EQ(GetErrorCode(), 1);   // still no core

    ScopeHwPort port(&ctrl);
    ASSERT_TRUE(api.CreateCore(&port, nullptr, &analysis, dir.path() + "/"));
    EXPECT_TRUE(api.CreateCore(&port, nullptr, &analysis, QString()));   // the same core
    EXPECT_EQ(GetErrorCode(), 0);
    EXPECT_EQ(api.EV_GetAcquisitionStatus(), 0);
    EXPECT_EQ(api.EV_GetTestCount(), 0u);
    EXPECT_TRUE(api.SetOPMode(1));
    EXPECT_EQ(api.EV_GetTestCount(), 0u);
    EXPECT_EQ(api.EV_GetTestFailCount(), 0u);
    EXPECT_FALSE(api.EV_SetSettings("NO-SUCH-BUS", nullptr));
    EXPECT_TRUE(api.SetOPMode(2));
    EXPECT_TRUE(api.PS_SetSettings({}) || GetErrorCode() != 0);
    EXPECT_EQ(api.PS_GetTestCount(), 0u);
    EXPECT_TRUE(api.SetOPMode(0));
    api.ShutdownDevice();
}

} // namespace
