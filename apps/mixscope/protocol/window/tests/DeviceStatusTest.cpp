// The one-second device check on a simulated analyser behind the USB layer: a device that goes
// away, idle or in the middle of a capture, leaves the window without device (slot 32), and the
// same analyser plugged back is connected again at a later check, with a fresh protocol module
// that keeps the user's settings.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/settings/EnvProperties.h"
#include "testing/EventLoopWait.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <cstring>

namespace pawindow_test {
namespace {

namespace RL = RuntimeLibraryLoader;

class DeviceStatus : public PaWindowFixture
{
protected:
    void SetUp() override
    {
        PaWindowFixture::SetUp();
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
        RL::setSystemSearch(false);
    }
    void TearDown() override
    {
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        PaWindowFixture::TearDown();
    }
    std::shared_ptr<sim::SimAnalyser> plug(const std::string &serial = std::string())
    {
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.capture.family = 4;
        c.serial = serial.empty() ? "SIM-" + std::to_string(bench.plugged + 1) : serial;
        auto dev = bench.plug(c);
        // Run as a protocol analyser it watches an idle bus.
        auto lock = dev->captureLock();
        dev->capture().setProtocolPattern([](int64_t) { return 0x80000000u; });
        return dev;
    }
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
};

TEST_F(DeviceStatus, AnUnpluggedAnalyserLeavesTheWindowWithoutDevice)
{
    plug();
    ASSERT_TRUE(RL::load());
    Open(2240);
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, RL::CurrentModelFamily));
    window->SetDeviceSlot(0, slot);
    window->StartStatusTimer();
    window->OnStatusTimer();
    EXPECT_EQ(window->DeviceSlot(0), slot) << "a present device stays";
    EXPECT_TRUE(window->StatusTimer()->isActive());

    bench.registry.unplug("sim:01");
    // The run time notices the removal at its next look at the bus.
    ASSERT_TRUE(WaitUntil([&] {
        window->OnStatusTimer();
        return window->DeviceSlot(0) == PASubWindow::kNoDevice;
    }));
    EXPECT_TRUE(window->StatusTimer()->isActive()) << "the window keeps checking";
    EXPECT_FALSE(window->IsCaptureRunning());
}

TEST_F(DeviceStatus, AnAnalyserUnpluggedDuringARunStopsItAndIsReconnectedWhenPluggedBack)
{
    ASSERT_TRUE(SetEnvSettingValue(10, 1));   // reconnect automatically
    plug("SIM-0001");
    ASSERT_TRUE(RL::load());
    Open(2240);
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, RL::CurrentModelFamily));
    window->SetDeviceSlot(0, slot);
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);   // a real device: no demo capture
    window->StartStatusTimer();
    // A setting of the user's, which the module made for the device that comes back takes over.
    PAParamBlock::Put<int32_t>(window->Session()->GetParamData(), PAParamBlock::kBitRate, 123456);
    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));

    bench.registry.unplug("sim:01");
    ASSERT_TRUE(WaitUntil([&] {
        window->OnStatusTimer();
        return window->DeviceSlot(0) == PASubWindow::kNoDevice;
    }));
    EXPECT_FALSE(window->IsCaptureRunning()) << "the lost device's capture is stopped";
    EXPECT_FALSE(window->HasCaptureWorker());
    EXPECT_EQ(window->MarkerRows().value(window->MarkerRows().size() - 1), QStringLiteral("Capture Stopped"));
    EXPECT_EQ(window->SavedSerial(0), QStringLiteral("SIM-0001")) << "the lost device is remembered";

    // Not while it is away: the checks come round and find nothing.
    for (int i = 0; i < 4; ++i)
        window->OnStatusTimer();
    EXPECT_EQ(window->DeviceSlot(0), PASubWindow::kNoDevice);

    const int created = g_testCounters.created;
    plug("SIM-0001");
    int ticks = 0;
    ASSERT_TRUE(WaitUntil([&] {
        ++ticks;
        window->OnStatusTimer();
        return window->DeviceSlot(0) < PASubWindow::kNoDevice;
    }));
    EXPECT_GE(RL::paIsConnectDev(window->DeviceSlot(0)), 0) << "the slot is the analyser plugged back";
    EXPECT_TRUE(window->StatusTimer()->isActive());
    EXPECT_EQ(window->ProtocolId(), 2240);
    EXPECT_EQ(g_testCounters.created, created + 1) << "the module is made afresh for the device";
    EXPECT_EQ(g_testCounters.lastId, 2240u);
    EXPECT_EQ(PAParamBlock::Get<int32_t>(window->Session()->GetParamData(), PAParamBlock::kBitRate), 123456);
}

} // namespace
} // namespace pawindow_test
