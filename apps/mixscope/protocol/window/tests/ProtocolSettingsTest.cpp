// The protocol settings dialog run by a protocol-analyser window over the built run time with
// two simulated analysers behind the USB layer, the window on the second: what browsing and OK
// select on the window's analyser (seen as the images the run time asks its store for), what
// the window's settings set and module hold after OK, Cancel and the title bar's close, the
// mode settings a change of protocol carries over, and the device list that runs the dialog.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/device/PADeviceDlg.h"
#include "apps/mixscope/protocol/device/PADeviceDlgHost.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CParam.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/settings/PAProtocolDlgRegistration.h"
#include "apps/mixscope/protocol/settings/RQT_PAProtocolDlg.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace pawindow_settings_test {
namespace {

namespace RL = RuntimeLibraryLoader;

// Protocol ids as the settings set and the dialog's list items carry them. Each test starts with
// the window on kI2C, and kCAN is the usual protocol to switch to.
constexpr uint32_t kI2C = 2240, kCAN = 2280, kSPI = 2260, kSVID = 2420;
// 300 MHz in hertz. It is 64 bits wide because it is copied as eight bytes over the rate at offset
// 16 of a parameter block.
constexpr uint64_t kAboveLimit = 300000000;

// Lets the shell folder fixture be used as a plain member. TestBody is pure virtual in
// testing::Test, so it needs a body before an object can be made, and the using lines let the
// owning fixture call the set-up steps.
struct Folders : ShellFolderTest
{
    void TestBody() override {}
    using ShellFolderTest::SetUp;
    using ShellFolderTest::TearDown;
    using ShellFolderTest::useDocumentFolder;
};

// Copies the stored block out of the set, so a test can hold the bytes from before a dialog run
// and compare them with those after it. A protocol without a stored block gives an empty vector.
std::vector<uint8_t> Block(const PAProtocolSettingsSet &set, uint32_t id)
{
    const uint8_t *b = set.FindParamBlock(id);
    return b ? std::vector<uint8_t>(b, b + set.ParamBlockSize(id)) : std::vector<uint8_t>();
}

// Reads the parameters the session's current module holds now, which can differ from the window's
// stored set while protocols are being browsed.
std::vector<uint8_t> LiveBlock(PAProtocolSession &s)
{
    std::vector<uint8_t> b(40960, 0);
    // Shrinks the buffer to the byte count returned. A negative result becomes an empty vector;
    // cast straight to size_t it would ask for a huge one.
    b.resize(size_t(std::max(0, s.GetParamBlock(b.data(), 40960))));
    return b;
}

// Runs the real dialog against a window connected to the second of two simulated analysers. Tests
// change the dialog inside Run, then compare three things: the window's stored set, the session's
// live block, and the images the run time asked for.
class ProtocolSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.SetUp();
        folders.useDocumentFolder();
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        clock.setAutoAdvance(true);
        // The slot table is global to the process, so it is cleared here and again in TearDown to
        // keep one test's connection out of the next.
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
        RL::setSystemSearch(false);
        RegisterAllTestModules();
        ASSERT_TRUE(RegisterI2CModule());
        // Both analysers are plugged in before the run time loads. Index 1 in connectSlot takes
        // the second, SIM-2, which leaves SIM-1 free to be watched for stray traffic or connected
        // from the device list.
        other = plug("SIM-1");
        mine = plug("SIM-2");
        ASSERT_TRUE(RL::load());
        ASSERT_TRUE(RL::connectSlot(slot, 1, 0, RL::CurrentModelFamily));

        window = std::make_unique<PASubWindow>(&host);
        ASSERT_TRUE(window->SetupProtocol(0, int(kI2C)));
        window->SetModel();
        window->SetDeviceSlot(0, slot);
        // In the device's order; one id without a module of this program.
        window->BuildSettingsSet({{kSPI, "SPI"}, {kI2C, "I2C"}, {9999, "AAA"}, {kSVID, "SVID"}, {kCAN, "CAN"}});
        // Only I2C and CAN get a stored block. SPI is left without one, which the title bar test
        // relies on when it checks that browsing stores nothing.
        StoreDefaults(kI2C);
        StoreDefaults(kCAN);
        // Drops the image requests caused by the set-up, so the first ReadMessages in a test
        // returns only what the test itself caused.
        ReadMessages();
    }
    void TearDown() override
    {
        // The window goes first, while the run time and the modules its session works with are
        // still there.
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        UnregisterAllTestModules();
        // The device list test registers the dialog through a process-wide factory, which must not
        // stay behind for later tests.
        SetPAProtocolDlgFactory(nullptr);
        folders.TearDown();
    }
    // The analysers are alike except for the serial, so nothing but the serial and the order of
    // plugging tells them apart.
    std::shared_ptr<sim::SimAnalyser> plug(const char *serial)
    {
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.speed = jxusb::Speed::Super;
        c.capture.family = 4;
        c.serial = serial;
        return bench.plug(c);
    }
    // The module's default block of id in the window's set, changed by edit; the window's
    // module is I2C's again afterwards.
    void StoreDefaults(uint32_t id, const std::function<void(std::vector<uint8_t> &)> &edit = {})
    {
        PAProtocolSession &s = *window->Session();
        // Creating the module of id replaces the one in the session, which is why the last two
        // lines of this function have to bring I2C back. A failed ASSERT here leaves only this
        // helper, not the calling test.
        ASSERT_GT(s.Create(id), 0);
        std::vector<uint8_t> b = LiveBlock(s);
        ASSERT_FALSE(b.empty());
        if (edit)
            edit(b);
        ASSERT_TRUE(window->SettingsSet()->StoreParamBlock(id, b.data(), int(b.size())));
        s.Create(kI2C);
        // The block is read from the set again, so an edit to I2C's own block also reaches the
        // live module. The set must already hold an I2C block; SetUp stores I2C before CAN, so it
        // does.
        s.SetParamBlock(window->SettingsSet()->FindParamBlock(kI2C));
    }
    // The images the run time looked for in its store since the last call: the protocols
    // selected on an analyser (the stand-in store holds none of them, and the program shows the
    // run time's report of each missing one, once, as a box).
    std::vector<int> ReadMessages()
    {
        std::vector<int> uids;
        const QList<ShownMessageBox> &boxes = dialogs.shown();
        // seenBoxes is kept between calls, so each box is looked at once. Boxes with another title
        // are passed over and count as seen too. A text of "UID=2280" gives 2280 once its first
        // four characters are cut.
        for (; seenBoxes < boxes.size(); ++seenBoxes)
            if (boxes[seenBoxes].title == "dwNewUniqueID Err" && boxes[seenBoxes].text.startsWith("UID="))
                uids.push_back(boxes[seenBoxes].text.mid(4).toInt());
        return uids;
    }
    // Counts control transfers in both directions, so an unchanged total means the analyser was
    // neither asked nor told anything that way.
    size_t Controls(const sim::SimAnalyser &dev)
    {
        return transfersOf(dev, sim::SimTransfer::ControlIn).size() + transfersOf(dev, sim::SimTransfer::ControlOut).size();
    }
    // The cast is unchecked and holds only for the protocol settings dialog, the one Run brings
    // up.
    static RQT_PAProtocolDlg &Dlg(QDialog &d) { return static_cast<RQT_PAProtocolDlg &>(d); }
    static QListWidget *List(QDialog &d) { return d.findChild<QListWidget *>("protocolList"); }
    // Finds a row by the id stored in the item, because the list is sorted by name. The result is
    // -1 for an id not offered, and passing that to setCurrentRow clears the choice instead of
    // failing.
    static int RowOf(QDialog &d, uint32_t id)
    {
        for (int r = 0; r < List(d)->count(); ++r)
            if (List(d)->item(r)->data(Qt::UserRole).toUInt() == id)
                return r;
        return -1;
    }
    // The mouse event is handled before this returns, so the caller can check the dialog's outcome
    // on the next line.
    static void Click(QDialog &d, const char *name)
    {
        QTest::mouseClick(d.findChild<QPushButton *>(name), Qt::LeftButton);
    }
    // Runs the window's protocol command with act in place of the user.
    void Run(std::function<void(QDialog &)> act)
    {
        // The action has to be queued before the command, which runs the dialog and returns after
        // it has closed. So act must end the dialog itself, and it may capture the test's locals
        // by reference.
        dialogs.actOnNextDialog(std::move(act));
        window->onProtocolSetting();
    }

    Folders folders;
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    std::shared_ptr<sim::SimAnalyser> other, mine;
    // Stays -1 until connectSlot fills it in; the device list test compares it with the window's
    // later slot.
    int32_t slot = -1;
    int seenBoxes = 0;
    // Declared after the host it is built on, so it is also destroyed before the host when a test
    // leaves early.
    std::unique_ptr<PASubWindow> window;
};

TEST_F(ProtocolSettings, TheListIsSortedByNameAndOpensOnTheWindowsProtocol)
{
    QStringList names;
    uint32_t current = 0;
    Run([&](QDialog &d) {
        for (int r = 0; r < List(d)->count(); ++r)
            names << List(d)->item(r)->text();
        current = List(d)->currentItem()->data(Qt::UserRole).toUInt();
        // The dialog has not been shown at this point, so isVisible would be false for every
        // child. isVisibleTo asks whether the button would appear once the dialog does.
        EXPECT_FALSE(d.findChild<QPushButton *>("applyButton")->isVisibleTo(&d));
        EXPECT_FALSE(d.findChild<QWidget *>("CB_RecentSettings")->isVisibleTo(&d));
        EXPECT_EQ(d.windowTitle(), "Protocol Settings");
        EXPECT_EQ(d.size(), QSize(1032, 679));
        // The I2C module's own page is shown for the window's protocol.
        EXPECT_NE(d.findChild<QComboBox *>("cbSampleRate"), nullptr);
        d.show();
        SaveWidgetGrab(d.grab(), "RQT_PAProtocolDlg");
        Click(d, "CancelButton");
    });
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "RQT_PAProtocolDlg");
    EXPECT_TRUE(dialogs.shownDialogs()[0].hadParent);
    // Not the device's order and not by id; the id without a module is not offered.
    EXPECT_EQ(names, (QStringList{"CAN", "I2C", "SPI", "SVID"}));
    EXPECT_EQ(current, kI2C);
}

TEST_F(ProtocolSettings, BrowsingSvidRunsCanOnTheDeviceAndOkSelectsSvid)
{
    const size_t otherBefore = Controls(*other);
    std::vector<int> browsed;
    Run([&](QDialog &d) {
        List(d)->setCurrentRow(RowOf(d, kSVID));
        // Read while the dialog is still open, to keep the request made by browsing apart from the
        // one OK makes. Browsing SVID asks for 2280, CAN's image, and OK then asks for 2420.
        browsed = ReadMessages();
        Click(d, "okButton");
    });
    EXPECT_EQ(browsed, std::vector<int>{int(kCAN)});
    EXPECT_EQ(ReadMessages(), std::vector<int>{int(kSVID)});
    EXPECT_EQ(window->ProtocolId(), int(kSVID));
    EXPECT_EQ(window->Session()->ProtocolId(), kSVID);
    // The other analyser was never spoken to.
    EXPECT_EQ(Controls(*other), otherBefore);
}

TEST_F(ProtocolSettings, AStoredRateAboveTheLimitIsLimitedWhileBrowsingAndPassedOnOk)
{
    // Overwrites the sample rate in CAN's stored block with 300000000 before the dialog reads it.
    StoreDefaults(kCAN, [](std::vector<uint8_t> &b) { std::memcpy(b.data() + 16, &kAboveLimit, 8); });
    std::vector<int> browsed;
    Run([&](QDialog &d) {
        List(d)->setCurrentRow(RowOf(d, kCAN));
        browsed = ReadMessages();
        Click(d, "okButton");
    });
    // The run time names the image of a protocol by its rate: 200 MHz has no step of its own,
    // 300 MHz adds 54.
    EXPECT_EQ(browsed, std::vector<int>{int(kCAN)});
    // 2280 + 54 = 2334, the image for 300 MHz. While browsing it was plain 2280, so the limit
    // touched what was sent to the device and not the stored rate checked below.
    EXPECT_EQ(ReadMessages(), std::vector<int>{int(kCAN + 54)});
    uint64_t stored = 0;
    std::memcpy(&stored, window->SettingsSet()->FindParamBlock(kCAN) + 16, 8);
    EXPECT_EQ(stored, kAboveLimit);
}

TEST_F(ProtocolSettings, AChangeToTheFirstProtocolSurvivesChoosingAnother)
{
    const std::vector<uint8_t> before = Block(*window->SettingsSet(), kI2C);
    int32_t index = 0;
    std::memcpy(&index, before.data() + I2CParamBlock::kRateIndex, 4);
    // Picks an index that differs from the stored one, so the edit is a real change: 4 becomes 3,
    // and anything else becomes 4.
    const int changed = index == 4 ? 3 : 4;
    Run([&](QDialog &d) {
        auto *rate = d.findChild<QComboBox *>("cbSampleRate");
        ASSERT_NE(rate, nullptr);
        rate->setCurrentIndex(changed);
        List(d)->setCurrentRow(RowOf(d, kCAN));
        // The I2C page is gone after the switch, so rate must not be used from here on. The edit
        // has to have been stored by the switch itself.
        EXPECT_EQ(d.findChild<QComboBox *>("cbSampleRate"), nullptr);
        Click(d, "okButton");
    });
    EXPECT_EQ(window->ProtocolId(), int(kCAN));
    const std::vector<uint8_t> after = Block(*window->SettingsSet(), kI2C);
    ASSERT_EQ(after.size(), before.size());
    int32_t storedIndex = 0;
    int64_t storedRate = 0;
    std::memcpy(&storedIndex, after.data() + I2CParamBlock::kRateIndex, 4);
    // The block holds the choice twice, as an index and as the rate in hertz at offset 16, and the
    // two have to agree after the edit.
    std::memcpy(&storedRate, after.data() + 16, 8);
    EXPECT_EQ(storedIndex, changed);
    EXPECT_EQ(storedRate, kI2CSampleRates[changed]);
}

TEST_F(ProtocolSettings, CancelAfterSwitchingPutsBackTheWindowsOwnBlock)
{
    const std::vector<uint8_t> own = Block(*window->SettingsSet(), kI2C);
    const std::vector<uint8_t> ownCan = Block(*window->SettingsSet(), kCAN);
    Run([&](QDialog &d) {
        d.findChild<QComboBox *>("cbSampleRate")->setCurrentIndex(5);
        List(d)->setCurrentRow(RowOf(d, kCAN));
        Click(d, "CancelButton");
        // Outcome is 0 after a cancel, 1 after an accepted OK and -1 while the dialog is still
        // undecided.
        EXPECT_EQ(Dlg(d).Outcome(), 0);
    });
    EXPECT_EQ(window->ProtocolId(), int(kI2C));
    EXPECT_EQ(window->Session()->ProtocolId(), kI2C);
    // The edit made before the switch is cancelled with the rest.
    EXPECT_EQ(LiveBlock(*window->Session()), own);
    EXPECT_EQ(Block(*window->SettingsSet(), kI2C), own);
    EXPECT_EQ(Block(*window->SettingsSet(), kCAN), ownCan);
    EXPECT_FALSE(window->SettingsDialogOpen());
}

TEST_F(ProtocolSettings, TheTitleBarsCloseIsACancel)
{
    const std::vector<uint8_t> own = Block(*window->SettingsSet(), kI2C);
    window->SetFollowLatest(0, false);
    Run([&](QDialog &d) {
        List(d)->setCurrentRow(RowOf(d, kSPI));
        // Browsing changes the module in the window's own session at once, before any OK, so a
        // close has to put back both the module and its parameters.
        EXPECT_EQ(window->Session()->ProtocolId(), kSPI);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, jx::test::HangBound()));
        d.close();
        EXPECT_EQ(Dlg(d).Outcome(), 0);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    EXPECT_EQ(window->Session()->ProtocolId(), kI2C);
    EXPECT_EQ(window->ProtocolId(), int(kI2C));
    EXPECT_EQ(LiveBlock(*window->Session()), own);
    // The browsed protocol got no stored block in the window's set.
    EXPECT_FALSE(window->SettingsSet()->HasParamBlock(kSPI));
}

TEST_F(ProtocolSettings, OkWithAnotherProtocolCarriesTheModeSettingsOver)
{
    // Makes an edit that marks the two ranges. Bytes 276 to 355 get from + i modulo 256, so byte
    // 276 is 21 for from = 1 and 27 for from = 7. The two protocols therefore differ at every
    // offset of the range.
    auto fill = [](uint8_t from, uint8_t tail) {
        return [from, tail](std::vector<uint8_t> &b) {
            for (int i = 276; i <= 355; ++i)
                b[size_t(i)] = uint8_t(from + i);
            for (int i = 392; i <= 399; ++i)
                b[size_t(i)] = tail;
        };
    };
    StoreDefaults(kI2C, fill(1, 0xA1));
    StoreDefaults(kCAN, fill(7, 0xB2));
    Run([&](QDialog &d) {
        List(d)->setCurrentRow(RowOf(d, kCAN));
        Click(d, "okButton");
    });
    ASSERT_EQ(window->ProtocolId(), int(kCAN));
    const std::vector<uint8_t> can = Block(*window->SettingsSet(), kCAN);
    ASSERT_GE(can.size(), 400u);
    // Bytes 276 to 355 now hold I2C's pattern, while 392 to 399 keep CAN's own 0xB2, so the
    // carry-over covers the first range and not the second.
    for (int i = 276; i <= 355; ++i)
        ASSERT_EQ(can[size_t(i)], uint8_t(1 + i)) << i;
    for (int i = 392; i <= 399; ++i)
        ASSERT_EQ(can[size_t(i)], 0xB2) << i;
    // The first protocol keeps its own.
    EXPECT_EQ(Block(*window->SettingsSet(), kI2C)[300], uint8_t(1 + 300));
}

TEST_F(ProtocolSettings, OkWithNoProtocolChosenKeepsTheDialogOpen)
{
    Run([&](QDialog &d) {
        List(d)->setCurrentRow(-1);
        Click(d, "okButton");
        EXPECT_EQ(Dlg(d).Outcome(), -1);
        // OK was refused and the dialog is still running, so it needs a Cancel for Run to return.
        Click(d, "CancelButton");
    });
    EXPECT_EQ(window->ProtocolId(), int(kI2C));
}

TEST_F(ProtocolSettings, AModifiedWindowAsksAndItsCancelKeepsTheDialogOpen)
{
    window->SetModified(true);
    for (int i = 0; i < 3; ++i)
        window->AddMarkerRow(QStringLiteral("row %1").arg(i));
    Run([&](QDialog &d) {
        List(d)->setCurrentRow(RowOf(d, kCAN));
        // The answer is queued before the click because the question is asked inside it. Cancel
        // leaves the outcome at -1; Discard on the second try lets it become 1.
        dialogs.answerNext(QMessageBox::Cancel);
        Click(d, "okButton");
        EXPECT_EQ(Dlg(d).Outcome(), -1);
        dialogs.answerNext(QMessageBox::Discard);
        Click(d, "okButton");
        EXPECT_EQ(Dlg(d).Outcome(), 1);
    });
    QList<ShownMessageBox> asked;
    // The run time's reports of missing images are message boxes too, so the questions are picked
    // out by title before they are counted.
    for (const ShownMessageBox &b : dialogs.shown())
        if (b.title == "Protocol Analyzer")
            asked << b;
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].text, "The record has been modified.\n\nDo you want to save your changes?");
    EXPECT_EQ(window->ProtocolId(), int(kCAN));
}

TEST_F(ProtocolSettings, AWindowWithoutDeviceGetsNoDialog)
{
    window->SetDeviceSlot(0, PAProtocolDlgHost::kNoSlot);
    const std::vector<uint8_t> own = Block(*window->SettingsSet(), kI2C);
    // Should a dialog open after all, it is accepted and shows up in the checks below instead of
    // waiting for a user.
    dialogs.acceptNextDialog();
    window->onProtocolSetting();
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(window->ProtocolId(), int(kI2C));
    EXPECT_EQ(window->Session()->ProtocolId(), kI2C);
    EXPECT_EQ(Block(*window->SettingsSet(), kI2C), own);
    EXPECT_FALSE(window->SettingsDialogOpen());
    EXPECT_TRUE(ReadMessages().empty());
}

// The toolbar's waveform button: no menu (no support), show/hide, or the four choices.
TEST_F(ProtocolSettings, TheProtocolIdDecidesTheToolbarsWaveformKind)
{
    struct Case
    {
        uint32_t id;
        bool secondary;
        int choices; // -1: no menu
    };
    // The cases run in order on one button. Going from {340, false} to {2530, false} checks that a
    // menu already there is taken away again, and the pairs for 2000 and 340 show that the
    // secondary flag matters as well as the id.
    const Case cases[] = {{2000, false, -1}, {2000, true, 2}, {340, true, 4}, {340, false, 2}, {2530, false, -1},
                          {kI2C, true, 2}};
    auto *button = window->ToolBar()->findChild<QToolButton *>("bnPaWaveform");
    ASSERT_NE(button, nullptr);
    for (const Case &c : cases) {
        window->SetFWID(c.id, c.secondary);
        EXPECT_EQ(window->ProtocolId(), int(c.id));
        if (c.choices < 0) {
            EXPECT_EQ(button->menu(), nullptr) << c.id;
            EXPECT_EQ(button->text(), "No Support Waveforms ") << c.id;
        } else {
            ASSERT_NE(button->menu(), nullptr) << c.id;
            EXPECT_EQ(button->menu()->actions().size(), c.choices) << c.id << " " << c.secondary;
        }
    }
}

// The device list's side of a window: the window itself is what the settings dialog edits.
class DeviceSide : public PADeviceDlgHost
{
public:
    // Slot, protocol id and session go straight through to the window, so whatever the device list
    // and its dialog change can be checked there. The display callbacks do nothing. The window
    // must outlive this object.
    explicit DeviceSide(PASubWindow &w) : window(w) {}
    int32_t DeviceSlot() const override { return window.DeviceSlot(0); }
    void SetDeviceSlot(int32_t s) override { window.SetDeviceSlot(0, s); }
    int32_t ModelSelector() const override { return 4; }
    QString DeviceSerial() const override { return QString(); }
    QString DeviceModel() const override { return QString(); }
    void SetDeviceTexts(const QString &, const QString &, uint32_t) override {}
    void SetUsbGeneration(int32_t) override {}
    void ShowDisconnected() override {}
    void ResetDeviceDisplay() override {}
    uint32_t ProtocolId() const override { return uint32_t(window.ProtocolId()); }
    void SetProtocolId(uint32_t id) override { window.SetProtocolId(int(id)); }
    PAProtocolSession *Session() override { return window.Session(); }
    void RebuildProtocol() override {}
    int PortCount() const override { return 4; }
    QObject *MainWindow() override { return nullptr; }
    QWidget *Widget() override { return &window; }
    PASubWindow &window;
};

TEST_F(ProtocolSettings, TheDeviceListRunsTheWindowsSettingsDialogAfterConnecting)
{
    // The device list is not handed a settings dialog directly, so the dialog has to be registered
    // before the list can run it.
    RegisterPAProtocolDlg();
    // The window moves to the other, free analyser.
    DeviceSide side(*window);
    PADeviceDlg list(true, side);
    auto *table = list.findChild<QTableWidget *>("deviceTable");
    ASSERT_GE(table->rowCount(), 2);
    table->selectRow(0);
    // Queued before the connect click, since the settings dialog runs inside that click.
    dialogs.actOnNextDialog([&](QDialog &d) {
        EXPECT_EQ(List(d)->currentItem()->data(Qt::UserRole).toUInt(), kI2C);
        List(d)->setCurrentRow(RowOf(d, kCAN));
        Click(d, "okButton");
    });
    QTest::mouseClick(list.findChild<QPushButton *>("connectButton"), Qt::LeftButton);
    ASSERT_GE(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "RQT_PAProtocolDlg");
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(window->ProtocolId(), int(kCAN));
    // A slot other than the fixture's shows that the window really moved to the analyser picked in
    // the list.
    EXPECT_NE(window->DeviceSlot(0), slot);
}

} // namespace
} // namespace pawindow_settings_test

namespace pawindow_settings_test {
namespace {

TEST_F(ProtocolSettings, TheHideItemsPaneHoldsTheModulesFilterWidgetAgainAfterCancel)
{
    window->ResetFilterSettings();
    // QPointer turns null when the widget is destroyed. Comparing plain addresses would prove
    // less, because a new widget may be given the old one's address.
    QPointer<cCommonFilterDlg> first = window->FilterWidget(0);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(window->FilterWidget(1), nullptr);
    auto *pane = window->findChild<QScrollArea *>("saFilterWidget");
    EXPECT_EQ(pane->widget(), first.data());
    Run([&](QDialog &d) {
        List(d)->setCurrentRow(RowOf(d, kCAN));
        Click(d, "CancelButton");
    });
    // The module was made again: so was its filter widget, in the pane.
    ASSERT_NE(window->FilterWidget(0), nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(pane->widget(), window->FilterWidget(0));
}

} // namespace
} // namespace pawindow_settings_test

namespace pawindow_settings_test {
namespace {

TEST_F(ProtocolSettings, TheWindowFollowsTheBytesPerCellSettingAndReadsItsSampleRate)
{
    ASSERT_TRUE(SetEnvSettingValue(20, 2));
    // The call names the settings that changed and the window reads the value for itself: 2 for
    // setting 20 gives 24 bytes per cell.
    window->ApplyEnvSettings({20});
    EXPECT_EQ(window->DataModel(0)->BytesPerCell(), 24);
    EXPECT_EQ(window->DataModel(1)->BytesPerCell(), 24);
    // Ids the window does not act on change nothing.
    ASSERT_TRUE(SetEnvSettingValue(20, 0));
    // Setting 20 now holds 0, but it is not among the ids passed, so the models stay at 24.
    window->ApplyEnvSettings({7, 33});
    EXPECT_EQ(window->DataModel(0)->BytesPerCell(), 24);

    uint64_t rate = 0;
    // The vector from LiveBlock is a temporary that lives to the end of this statement, which is
    // long enough for the copy.
    std::memcpy(&rate, LiveBlock(*window->Session()).data() + 16, 8);
    EXPECT_GT(rate, 0u);
    EXPECT_EQ(window->GetSampleRate(), qint64(rate));
}

} // namespace
} // namespace pawindow_settings_test

namespace pawindow_settings_test {
namespace {

TEST_F(ProtocolSettings, TheWindowsProtocolFirstInTheListStillGetsItsPage)
{
    ASSERT_TRUE(window->SetupProtocol(0, int(kCAN)));
    // SetupProtocol changes the session and SetFWID the window's own id; both have to say CAN for
    // the dialog to open on it.
    window->SetFWID(kCAN);
    bool page = false;
    Run([&](QDialog &d) {
        // CAN sorts first, so the dialog opens on row 0. A Qt list reports a row only when it
        // changes, so the page must not depend on a later move to another row.
        EXPECT_EQ(List(d)->currentRow(), 0);
        // Noted as a bool while the dialog is open, since the page belongs to the dialog and is
        // not to be touched after Run.
        page = Dlg(d).SettingPage() != nullptr;
        Click(d, "CancelButton");
    });
    EXPECT_TRUE(page);
    EXPECT_EQ(window->Session()->ProtocolId(), kCAN);
}

} // namespace
} // namespace pawindow_settings_test
