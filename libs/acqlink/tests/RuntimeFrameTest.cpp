// Initialisation, close, viewer mode and the empty entries.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

using sim::SimAnalyser;

TEST(RuntimeFrame, InitTwiceKeepsTheManagerAndCloseStartsAfresh)
{
    SimBench bench;
    SimAnalyser::Config c;
    c.modelId = 200;
    bench.plug(c);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paConnectDev(4, 0, 1), 1);
    ASSERT_EQ(lib.paInit(), 1);
    EXPECT_EQ(lib.paIsConnectDev(4), 0);   // the same manager, its slot still held
    lib.paClose();
    lib.paClose();                          // without a manager: nothing happens
    EXPECT_EQ(lib.paIsConnectDev(4), 0);    // not initialised
    EXPECT_EQ(lib.paDevQueryCnt(), 0);
    bench.plug(c);
    ASSERT_EQ(lib.paInit(), 1);
    EXPECT_EQ(lib.paIsConnectDev(4), -1);
    EXPECT_EQ(lib.paDevQueryCnt(), 2);      // a fresh list sees the new instrument too
}

TEST(RuntimeFrame, ViewerModeListsNothingButTakesDemoDevices)
{
    SimBench bench;
    bench.plug(SimAnalyser::Config{});
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    lib.paViewerMode(1);
    ASSERT_EQ(lib.paInit(), 1);
    EXPECT_EQ(lib.paDevQueryCnt(), 0);
    EXPECT_EQ(lib.paDevQueryCntReChk(), 0);
    EXPECT_EQ(lib.paConnectDev(0, 0, 0), 0);      // no list entry to connect
    EXPECT_EQ(lib.paConnectDev(0, -1, 0), 1);     // a demo model
    EXPECT_EQ(lib.paSetWatchDog(0, 1), 1);
    EXPECT_EQ(lib.paSetWatchDog(1, 1), 0);
}

TEST(RuntimeFrame, EmptyEntriesAndLanguages)
{
    SimBench bench;
    AcqlinkLibrary lib(AcqlinkLibrary::Store::None);
    lib.DeviceConnect();
    lib.DeviceDisconnect();
    EXPECT_EQ(lib.SetLang(1), 1);
    EXPECT_EQ(lib.SetLang(3), 0);
    EXPECT_EQ(lib.SetLang(-1), 0);
    ASSERT_EQ(lib.paInit(), 1);
    lib.DeviceConnect();
    EXPECT_EQ(lib.paDevQueryCnt(), 0);   // nothing attached: every call rescans and finds nothing
    EXPECT_EQ(lib.paDevQueryCnt(), 0);
}
