// Reconnection by remembered serial number, over the built run time and two simulated analysers
// behind the USB layer.
#include "apps/mixscope/services/binding/tests/LoaderFixture.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindow.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <memory>

namespace RL = RuntimeLibraryLoader;

namespace {

class ConnectDevice : public LoaderFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
        for (int i = 0; i < 2; ++i) {
            sim::SimAnalyser::Config c;
            c.modelId = 403;
            c.speed = jxusb::Speed::Super;
            c.capture.family = 4;
            c.serial = "SIM-" + std::to_string(i + 1);
            devices.push_back(bench.plug(c));
        }
        ASSERT_TRUE(RL::load());
        ASSERT_EQ(RL::realDeviceCount, 2);
        window = std::make_unique<TestSubWindow>(&host);
    }
    void TearDown() override
    {
        window.reset();
        LoaderFixture::TearDown();
    }

    QString identityAt(int index)
    {
        PA_DEV_MODEL_INFO info = {};
        EXPECT_TRUE(RL::readDeviceInfo(index, info, RL::CurrentModelFamily));
        return QString::fromLatin1(info.identity);
    }

    SimBench bench;
    AcqlinkLibrary lib;
    std::vector<std::shared_ptr<sim::SimAnalyser>> devices;
    TestSubWindowHost host;
    std::unique_ptr<TestSubWindow> window;
};

} // namespace

TEST_F(ConnectDevice, OnlyTheRememberedSerialIsConnected)
{
    const QString first = identityAt(0), second = identityAt(1);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);

    // The list order changed: the window's device 0 now sits at index 0, but it remembers the
    // analyser that is listed second.
    host.deviceIndices = {0};
    int slot = 7;
    QString serial = second;
    EXPECT_FALSE(window->ConnectDevice(0, &slot, &serial, false, true));
    EXPECT_EQ(slot, 32);
    EXPECT_EQ(takenSlots(), 0);                 // the other analyser was left alone
    for (int s = 0; s < 2; ++s)
        EXPECT_NE(lib.paIsConnectDev(s), 1) << s;
    EXPECT_TRUE(RL::isBound());                 // the run time was reloaded
    EXPECT_EQ(host.scans, 1);                   // and the device list rebuilt without messages
    EXPECT_FALSE(host.lastScanInteractive);
    EXPECT_EQ(host.lastScanOption, 0);

    host.deviceIndices = {1};
    QString none;
    ASSERT_TRUE(window->ConnectDevice(0, &slot, &none, false, false));
    EXPECT_EQ(none, second);
    EXPECT_GE(slot, 0);
    EXPECT_LT(slot, 32);
    EXPECT_EQ(takenSlots(), 1);
    EXPECT_EQ(window->ModelSelector(), 403);
    EXPECT_EQ(host.scans, 1);
    RL::releaseSlot(slot, false);
}

TEST_F(ConnectDevice, SuspendedSystemConnectsOnlyWhenForced)
{
    host.deviceIndices = {0};
    host.suspended = true;
    int slot = 32;
    QString serial = identityAt(0);
    EXPECT_FALSE(window->ConnectDevice(0, &slot, &serial, false, true));
    EXPECT_TRUE(window->SavedSerial(0).isEmpty());   // nothing was taken over
    EXPECT_EQ(host.scans, 0);
    ASSERT_TRUE(window->ConnectDevice(0, &slot, &serial, true, true));
    EXPECT_EQ(takenSlots(), 1);
    RL::releaseSlot(slot, false);
}
