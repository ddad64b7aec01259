// The device list over the built run time and two simulated analysers behind the USB layer, the
// second opened by this window: what the run time lists and reports in use, and the protocol a
// connection selects as the analyser receives it.
#include "apps/mixscope/protocol/device/PADeviceDlg.h"
#include "apps/mixscope/protocol/device/tests/TestWindow.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/acqlink/StandInPack.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace RL = RuntimeLibraryLoader;
using device_test::TestWindow;

namespace {

// The modes whose whole images reached the analyser, in order.
std::vector<uint32_t> Downloads(const sim::SimAnalyser &dev)
{
    std::vector<uint32_t> out;
    // The length check comes first, since std::equal reads as many bytes from data as the image
    // has. A transfer may be longer than the image.
    const auto startsWith = [](const std::vector<uint8_t> &data, const std::vector<uint8_t> &image) {
        return data.size() >= image.size() && std::equal(image.begin(), image.end(), data.begin());
    };
    for (const sim::SimTransfer &t : transfersOf(dev, sim::SimTransfer::BulkOut)) {
        // An image may be sent plain or in streamed form, so both readings of the transfer are
        // compared.
        const std::vector<uint8_t> streamed = sim::decodeStreamedImage(t.data);
        for (const standin::Mode &m : standin::modes()) {
            const std::vector<uint8_t> image = standin::image(m);
            // An image of no bytes would match the start of any transfer, so modes without a size
            // are left out.
            if (m.size > 0 && (startsWith(t.data, image) || startsWith(streamed, image)))
                out.push_back(m.uid);
        }
    }
    return out;
}

// Plugs two analysers, loads the run time and gives the second one to the window before a test
// starts. SIM-1 is thus device 0 and free, and SIM-2 is device 1 and in use.
class SimulatedDeviceList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        // Waits on the clock pass without real time.
        clock.setAutoAdvance(true);
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
        first = plug("SIM-1");
        second = plug("SIM-2");
        ASSERT_TRUE(RL::load());
        RegisterAllTestModules();
        // This window holds the second analyser.
        const int all = RL::countAllDevices();
        // Instruments come first in the list and the demo models follow, which the tests use to
        // start the demo entries at index 2.
        ASSERT_EQ(all, 2 + RL::demoModelCount);
        PA_DEV_MODEL_INFO info = {};
        ASSERT_TRUE(RL::readDeviceInfo(1, info, 4));
        // Connects through the loader and not through a dialog, so the serial and model texts must
        // be filled in by hand. The list compares them to recognise the window's own device.
        ASSERT_TRUE(RL::connectSlot(window.slot, 1, info.modelId, 4));
        window.serial = QString::fromLatin1(info.identity);
        window.model = QString::fromLatin1(info.modelName);
    }
    void TearDown() override { device_test::PutBack(window); }
    std::shared_ptr<sim::SimAnalyser> plug(const char *serial)
    {
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.speed = jxusb::Speed::Super;
        c.capture.family = 4;
        c.serial = serial;
        return bench.plug(c);
    }
    static QTableWidget *Table(PADeviceDlg &dlg) { return dlg.findChild<QTableWidget *>("deviceTable"); }

    // Members are destroyed in reverse order, so the window goes before the clock and the library,
    // and the bench with its analysers goes last.
    SimBench bench;
    AcqlinkLibrary lib;
    ScriptedModalDialogs dialogs;
    ScriptedClock clock;
    std::shared_ptr<sim::SimAnalyser> first, second;
    TestWindow window;
};

TEST_F(SimulatedDeviceList, OpensOnTheWindowsAnalyserAndConnectsTheFreeOneToTheWindowsProtocol)
{
    PADeviceDlg dlg(true, window);
    ASSERT_GE(Table(dlg)->rowCount(), 2);
    EXPECT_EQ(Table(dlg)->item(0, 1)->text(), "SIM-1");
    EXPECT_EQ(Table(dlg)->item(1, 1)->text(), "SIM-2");
    EXPECT_EQ(Table(dlg)->item(0, 2)->text(), "Ready");
    EXPECT_EQ(Table(dlg)->item(1, 2)->text(), "In use");
    // The list opens on row 1 because it is the first row in use.
    EXPECT_EQ(Table(dlg)->currentRow(), 1);
    EXPECT_EQ(dlg.findChild<QPushButton *>("connectButton")->text(), "Disconnect");
    for (const PA_DEV_MODEL_INFO &d : dlg.Devices()) {
        EXPECT_NE(d.modelId, 304u);
        EXPECT_NE(d.modelId, 305u);
        if (d.deviceIndex < 0) {
            EXPECT_FALSE((d.modelId >= 120 && d.modelId <= 122) || (d.modelId >= 320 && d.modelId <= 334)) << d.modelId;
        }
    }
    for (int r = 2; r < Table(dlg)->rowCount(); ++r)
        EXPECT_EQ(Table(dlg)->item(r, 1)->text(), "Demo Mode");
    // Every demo model of the run time is listed unless it is one the list never offers.
    std::vector<uint32_t> offered, listed;
    // Builds the expected demo models from the run time's own answers, in list order, so the
    // comparison also checks that Refresh keeps the order.
    for (int i = 2; i < 2 + RL::demoModelCount; ++i) {
        PA_DEV_MODEL_INFO d = {};
        ASSERT_TRUE(RL::readDeviceInfo(i, d, 4));
        const uint32_t m = d.modelId;
        if (!(m == 304 || m == 305 || (m >= 120 && m <= 122) || (m >= 320 && m <= 334)))
            offered.push_back(m);
    }
    for (const PA_DEV_MODEL_INFO &d : dlg.Devices())
        if (d.deviceIndex < 0)
            listed.push_back(d.modelId);
    EXPECT_EQ(listed, offered);

    // The free analyser: the window's protocol reaches it, the settings dialog is accepted.
    const size_t before = Downloads(*first).size();
    SetPAProtocolDlgFactory([](PADeviceDlgHost &, QWidget *parent) { return new QDialog(parent); });
    // The answer has to be queued first, because the click does not return until the settings
    // dialog has been run.
    dialogs.acceptNextDialog();
    Table(dlg)->selectRow(0);
    QTest::mouseClick(dlg.findChild<QPushButton *>("connectButton"), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(window.serial, "SIM-1");
    const std::vector<uint32_t> modes = Downloads(*first);
    ASSERT_GT(modes.size(), before);
    // The analyser receives the run time's mapped identifier, so the window's protocol 2240 goes
    // through the same mapping before it is compared.
    EXPECT_EQ(modes.back(), RL::remapProtocolId(2240));
    EXPECT_EQ(lib.paIsDevUsed(0), 1);
    // The window's former analyser was let go.
    EXPECT_NE(lib.paIsDevUsed(1), 1);
}

TEST_F(SimulatedDeviceList, LogicAnalyserModeLoadsTheLogicAnalyserFirmware)
{
    // Needs no settings dialog or scripted answer, since this mode accepts the list by itself.
    PADeviceDlg dlg(false, window);
    Table(dlg)->selectRow(0);
    const size_t before = Downloads(*first).size();
    QTest::mouseClick(dlg.findChild<QPushButton *>("connectButton"), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Agrees with the Super speed the simulated analysers are plugged with.
    EXPECT_EQ(window.usb, 3);
    const std::vector<uint32_t> modes = Downloads(*first);
    ASSERT_GT(modes.size(), before);
    // The dialog replaces the window's protocol in this mode, so the image is that of the logic
    // analyser and not of 2240.
    EXPECT_EQ(modes.back(), RL::remapProtocolId(PADeviceDlg::kLogicAnalyserProtocol));
}

} // namespace
