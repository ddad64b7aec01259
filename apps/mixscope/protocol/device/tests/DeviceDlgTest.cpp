// The device list over the stand-in run time, which lists the instruments and demo models it is
// told to and records every call: what is listed, which row opens selected, connecting in both
// modes, refusing another window's device, and the protocol settings dialog through its factory.
#include "apps/mixscope/protocol/device/PADeviceDlg.h"
#include "apps/mixscope/protocol/device/tests/TestWindow.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlinkx/AcqlinkxControl.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace RL = RuntimeLibraryLoader;
using device_test::TestWindow;

namespace {

// Scripts the run time's answers so that the list has two instruments and one visible demo model.
// Tests change single answers before opening the dialog or before a click, then read the recorded
// calls and the state of the window.
class DeviceList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.loaded());
        clock.setAutoAdvance(true); // a sleep moves the clock on at once
        RL::setLibraryFolder(QString::fromStdString(standIn.folder()));
        // Set before load(), so that the initialisation calls find their answers. Key -1 is used
        // where one answer serves all calls of a function; other keys pick a device or row.
        answer("paInit", -1, 1);
        answer("paInitExt", -1, 1);
        ASSERT_TRUE(RL::load());
        RL::CurrentModelFamily = 4;
        RegisterAllTestModules();
        // Two instruments and the demo models 121, 200, 304, 330.
        answer("paDevQueryCnt", -1, 2);
        instrument(0, "ZUV-403", "SIM-1", 403, 0x11);
        instrument(1, "ZUV-403", "SIM-2", 403, 0x11);
        // 121 and 330 fall in the hidden demo ranges and 304 is hidden in all cases, so only 200
        // reaches the table. With the instruments that makes three rows, the demo model in row 2.
        const uint32_t demos[] = {121, 200, 304, 330};
        for (int row = 0; row < 4; ++row) {
            const std::string name = "Demo-" + std::to_string(demos[row]);
            // The length includes the terminating zero.
            bytes("paQueryDemoModel", row, name.c_str(), int32_t(name.size() + 1));
            answer("paQueryDemoModel", row, demos[row]);
        }
        answer("paConnectDev", -1, 1);
        answer("paSelectProtocol", -1, 1);
        answer("paSetDemoModel", -1, 1);
    }
    void TearDown() override { device_test::PutBack(window); }
    void answer(const char *name, int32_t key, int64_t result) { standIn.setResult(name, key, result); }
    void bytes(const char *name, int32_t key, const void *data, int32_t n) { standIn.setBytes(name, key, data, n); }
    // The key joins device and field as 100 x index + field, so the identity of the second
    // instrument is under 104. Numbers are passed as their four raw bytes.
    void instrument(int index, const char *name, const char *identity, uint32_t model, uint32_t flags)
    {
        bytes("paDevGetModelInfo", 100 * index + 3, name, int32_t(std::strlen(name) + 1));
        answer("paDevGetModelInfo", 100 * index + 3, 1);
        bytes("paDevGetModelInfo", 100 * index + 4, identity, int32_t(std::strlen(identity) + 1));
        const int32_t usb = 3;
        bytes("paDevGetModelInfo", 100 * index + 5, &usb, 4);
        bytes("paDevGetModelInfo", 100 * index + 13, &flags, 4);
        bytes("paDevGetModelInfo", 100 * index + 18, &model, 4);
    }
    // The second instrument is this window's, in slot 0.
    void SecondIsOurs()
    {
        // Makes three sources agree: the run time calls the device used, the slot table has slot 0
        // taken, and the window knows its serial and model. Without the texts the list would treat
        // the device as another window's. Call it before the dialog is built, since the
        // constructor already reads the list.
        answer("paIsDevUsed", 1, 1);
        RL::DeviceSlotTable[0] = 1;
        window.slot = 0;
        window.serial = "SIM-2";
        window.model = "ZUV-403";
    }
    // Relies on Refresh having put an item in each cell of the rows it keeps.
    QStringList Column(const PADeviceDlg &dlg, int c) const
    {
        QStringList texts;
        const auto *table = dlg.findChild<QTableWidget *>("deviceTable");
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, c)->text();
        return texts;
    }
    static QPushButton *Connect(PADeviceDlg &dlg) { return dlg.findChild<QPushButton *>("connectButton"); }
    static QTableWidget *Table(PADeviceDlg &dlg) { return dlg.findChild<QTableWidget *>("deviceTable"); }
    std::vector<std::string> CallsOf(const char *name) const { return standIn.callsOf(name); }

    AcqlinkxStandIn standIn;
    ScriptedModalDialogs dialogs;
    ScriptedClock clock;
    TestWindow window;
};

TEST_F(DeviceList, ListsTheInstrumentsAndTheDemoModelsItOffers)
{
    SecondIsOurs();
    PADeviceDlg dlg(true, window);
    EXPECT_EQ(Column(dlg, 0), QStringList({"ZUV-403", "ZUV-403", "Demo-200"}));
    EXPECT_EQ(Column(dlg, 1), QStringList({"SIM-1", "SIM-2", "Demo Mode"}));
    EXPECT_EQ(Column(dlg, 2), QStringList({"Ready", "In use", "Ready"}));
    EXPECT_EQ(Table(dlg)->currentRow(), 1);
    EXPECT_EQ(Connect(dlg)->text(), "Disconnect");
    EXPECT_EQ(dlg.size(), QSize(512, 243));
    EXPECT_EQ(dlg.windowTitle(), "Device List");
    // The button follows the selected row, so a free row offers "Connect" although the window
    // holds a device.
    Table(dlg)->selectRow(0);
    EXPECT_EQ(Connect(dlg)->text(), "Connect");
    dlg.show();
    SaveWidgetGrab(dlg.grab(), "pa_device_list");
}

TEST_F(DeviceList, DisconnectingTheWindowsOwnDeviceFreesItsSlot)
{
    SecondIsOurs();
    PADeviceDlg dlg(true, window);
    // Changed after the list has opened and before the click. The refresh at the end of the click
    // asks the run time again, and the old answer would show the row as in use once more.
    answer("paIsDevUsed", 1, 0); // the run time sees it free once released
    const qint64 before = clock.elapsedMs();
    QTest::mouseClick(Connect(dlg), Qt::LeftButton);
    EXPECT_EQ(window.slot, PADeviceDlgHost::kNoSlot);
    EXPECT_EQ(RL::DeviceSlotTable[0], 0);
    EXPECT_EQ(CallsOf("paDisConnectDev"), std::vector<std::string>({"paDisConnectDev(0,1)"}));
    EXPECT_EQ(window.disconnectedShown, 1);
    EXPECT_EQ(window.displayResets, 1);
    EXPECT_EQ(clock.elapsedMs() - before, 1000); // asked of the clock, never slept
    EXPECT_EQ(Column(dlg, 2)[1], "Ready");
    EXPECT_EQ(Connect(dlg)->text(), "Connect");
}

TEST_F(DeviceList, AnotherWindowsDeviceIsRefusedAndOursStaysConnected)
{
    // This window holds the second instrument; another window holds the first.
    SecondIsOurs();
    answer("paIsDevUsed", 0, 1);
    RL::DeviceSlotTable[1] = 1;
    PADeviceDlg dlg(true, window);
    // The window's own device is in row 1, but the list opens on the first row in use whoever
    // holds it. The click therefore meets the other window's device.
    EXPECT_EQ(Table(dlg)->currentRow(), 0); // the first row in use
    QTest::mouseClick(Connect(dlg), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "This device is in use by another window.");
    // The refusal leaves both slots taken and makes no disconnect call.
    EXPECT_EQ(window.slot, 0);
    EXPECT_TRUE(CallsOf("paDisConnectDev").empty());
    EXPECT_EQ(RL::DeviceSlotTable[0], 1);
    EXPECT_EQ(RL::DeviceSlotTable[1], 1);
}

TEST_F(DeviceList, ConnectingInProtocolModeRunsTheProtocolSettingsAndTellsTheMainWindow)
{
    int made = 0;
    // The factory keeps a reference to made, so it must not run after this test has ended.
    SetPAProtocolDlgFactory([&made](PADeviceDlgHost &host, QWidget *parent) -> QDialog * {
        ++made;
        // The slot is handed to the window before the settings dialog is made, so the dialog can
        // already use the device.
        EXPECT_EQ(host.DeviceSlot(), 0);
        auto *d = new QDialog(parent);
        d->setObjectName("RQT_PAProtocolDlg");
        return d;
    });
    // Queued before the click, which runs the settings dialog and returns after it.
    dialogs.acceptNextDialog();
    PADeviceDlg dlg(true, window);
    EXPECT_EQ(Table(dlg)->currentRow(), 0);
    QTest::mouseClick(Connect(dlg), Qt::LeftButton);
    EXPECT_EQ(window.slot, 0);
    EXPECT_EQ(window.serial, "SIM-1");
    EXPECT_EQ(window.model, "ZUV-403");
    EXPECT_EQ(window.flags, 0x11u);
    // Slot 0, device 0 and model selector 4: the window had no device, and the first free slot is
    // taken.
    EXPECT_EQ(CallsOf("paConnectDev"), std::vector<std::string>({"paConnectDev(0,0,4)"}));
    EXPECT_EQ(CallsOf("paSelectProtocol"), std::vector<std::string>({"paSelectProtocol(0,2240)"}));
    EXPECT_EQ(CallsOf("paSetWatchDog").back(), "paSetWatchDog(0,1)");
    EXPECT_EQ(made, 1);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].objectName, "RQT_PAProtocolDlg");
    EXPECT_EQ(window.session.ProtocolId(), 2240u);
    // One rebuild before the settings dialog and one after it was accepted.
    EXPECT_EQ(window.rebuilds, 2);
    // The event is posted and not sent, so it reaches the window when the queue is worked off
    // here.
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_NE(std::find(window.events.begin(), window.events.end(), PADeviceDlg::kChosenEvent), window.events.end());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(DeviceList, RejectedProtocolSettingsRejectTheList)
{
    SetPAProtocolDlgFactory([](PADeviceDlgHost &, QWidget *parent) { return new QDialog(parent); });
    dialogs.rejectNextDialog();
    PADeviceDlg dlg(true, window);
    // A double click on a row acts as the connect button.
    QTableWidget *table = Table(dlg);
    // Emitting the signal calls the slot at once, so the settings dialog has been run and rejected
    // when this line is done.
    emit table->itemDoubleClicked(table->item(0, 0));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // The rebuild before the dialog has happened; the second one and the event belong to an
    // accepted dialog.
    EXPECT_EQ(window.rebuilds, 1);
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(std::find(window.events.begin(), window.events.end(), PADeviceDlg::kChosenEvent), window.events.end());
}

TEST_F(DeviceList, LogicAnalyserModeSetsThresholdsRateAndTimeOut)
{
    PADeviceDlg dlg(false, window);
    // Row 1 is chosen by hand, since with nothing in use the list opens on row 0. The device index
    // 1 in the connect call shows that the selection counts.
    Table(dlg)->selectRow(1);
    QTest::mouseClick(Connect(dlg), Qt::LeftButton);
    // The list itself sets the protocol in this mode, before it connects.
    EXPECT_EQ(window.protocol, PADeviceDlg::kLogicAnalyserProtocol);
    EXPECT_EQ(window.usb, 3);
    EXPECT_EQ(CallsOf("paConnectDev"), std::vector<std::string>({"paConnectDev(0,1,4)"}));
    EXPECT_EQ(CallsOf("paSelectProtocol"), std::vector<std::string>({"paSelectProtocol(0,2730)"}));
    // One call for each of the window's four ports, counted from 0.
    EXPECT_EQ(CallsOf("paSetLAThresholdEx"),
              std::vector<std::string>({"paSetLAThresholdEx(0,1600,0)", "paSetLAThresholdEx(0,1600,1)",
                                        "paSetLAThresholdEx(0,1600,2)", "paSetLAThresholdEx(0,1600,3)"}));
    EXPECT_EQ(CallsOf("paSetSampleRate"), std::vector<std::string>({"paSetSampleRate(0,200000000)"}));
    EXPECT_EQ(CallsOf("paSetTimeOutValue"), std::vector<std::string>({"paSetTimeOutValue(0,500)"}));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(DeviceList, ADemoModelConnectsAsItsModelAndAFailedConnectionKeepsTheListOpen)
{
    // Makes the first attempt fail, so the same dialog can be tried again below.
    answer("paConnectDev", -1, 0);
    PADeviceDlg dlg(true, window);
    Table(dlg)->selectRow(2);
    QTest::mouseClick(Connect(dlg), Qt::LeftButton);
    EXPECT_EQ(window.slot, PADeviceDlgHost::kNoSlot);
    // Rejected is also the result of a dialog that has not been closed, so it fits a list that
    // stays open.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isHidden() && dlg.result() == QDialog::Accepted);
    EXPECT_EQ(RL::DeviceSlotTable[0], 0);

    answer("paConnectDev", -1, 1);
    SetPAProtocolDlgFactory([](PADeviceDlgHost &, QWidget *parent) { return new QDialog(parent); });
    dialogs.acceptNextDialog();
    // Row 2 is still selected, because the refresh after the failed attempt restored the row
    // number.
    QTest::mouseClick(Connect(dlg), Qt::LeftButton);
    // A single call, so the failed attempt ended before a model was set. The demo entry goes by
    // its model 200, as it has no device index of its own.
    EXPECT_EQ(CallsOf("paSetDemoModel"), std::vector<std::string>({"paSetDemoModel(0,200,4)"}));
    EXPECT_EQ(window.serial, "Demo Mode");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

} // namespace
