// The one-second device check on a simulated analyser behind the USB layer: a device that goes
// away leaves the window without device (slot 32), and one plugged back is connected again.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/settings/EnvProperties.h"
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
    std::shared_ptr<sim::SimAnalyser> plug()
    {
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.capture.family = 4;
        c.serial = "SIM-" + std::to_string(bench.plugged + 1);
        return bench.plug(c);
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
    ASSERT_TRUE(QTest::qWaitFor([&] {
        window->OnStatusTimer();
        return window->DeviceSlot(0) == PASubWindow::kNoDevice;
    }, 30000));
    EXPECT_TRUE(window->StatusTimer()->isActive()) << "the window keeps checking";
    EXPECT_FALSE(window->IsCaptureRunning());
}

} // namespace
} // namespace pawindow_test
