// The stacking dialog under QTest offscreen, with the Agilent driver reaching the simulated
// scope on loopback through the VISA resource table: the address filter, the brand table, the
// connection test, its warning boxes through the modal seam and the address file.
#include "apps/mixscope/stacking/cLaSetDsoStackDlg.h"

#include "apps/mixscope/stacking/dso/JxDso.h"
#include "core/settings/Folders.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "platform/serial/SerialLink.h"
#include "platform/visa/VisaApi.h"
#include "sim/scpi/SimScpiScope.h"
#include "sim/scpi/SimSerialScope.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shared by the tests below: it records each host the VISA transport wants to reach, lets only
// loopback through, and undoes in TearDown what outlives a test, namely the current driver, the
// connect hook and the registered resources.
class StackDsoDialogTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        RegisterStackDsoDialog();
        clock.setAutoAdvance(true);
        // The host is stored before the decision, so a refused one is recorded too. The previous
        // hook is kept so that TearDown can put it back.
        oldHook = jxvisa::SetVisaConnectHook([this](const std::string &host, int) {
            hosts.push_back(host);
            return host == "127.0.0.1";
        });
    }
    void TearDown() override
    {
        // The driver goes first, while the hook, the resources and the simulated scope it may be
        // connected to still exist; scope is a member and is destroyed only after TearDown.
        DeleteCurrentStackDso();
        jxvisa::SetVisaConnectHook(oldHook);
        for (const std::string &r : jxvisa::RegisteredVisaResources())
            jxvisa::UnregisterVisaResource(r);
        // A host other than loopback fails the test here, so a test that expects a refusal has to
        // check and clear hosts itself.
        for (const std::string &h : hosts)
            EXPECT_EQ(h, "127.0.0.1");
        ShellFolderTest::TearDown();
    }
    // Starts a simulated scope and maps the resource string of the given address to its port, so
    // that a dialog can work with an ordinary address while the traffic stays on loopback. The
    // default argument is the address a fresh record shows.
    void Scope(const std::string &address = "192.168.1.3")
    {
        sim::SimScpiScope::Config c;
        c.model = "DSO5014A";
        scope = std::make_unique<sim::SimScpiScope>(c);
        jxvisa::RegisterVisaResource("TCPIP::" + address + "::inst0::INSTR", scope->port());
    }
    // Looks up a child by object name and widget type. The result is null when no child matches
    // both, and the tests use it unchecked, so the names given must be the dialog's object names.
    template <class W>
    static W *Find(QDialog &d, const char *name)
    {
        return d.findChild<W *>(QString::fromLatin1(name));
    }

    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    std::vector<std::string> hosts;
    jxvisa::VisaConnectHook oldHook;
    std::unique_ptr<sim::SimScpiScope> scope;
};

} // namespace

TEST_F(StackDsoDialogTest, TheAddressEditsFilterWhatIsTyped)
{
    cLaSetDsoStackDlg dialog{StackDsoSettings{}};
    // Keyboard focus needs an active window: without showing and activating the dialog first, the
    // hasFocus() check below could not hold.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, jx::test::HangBound()));
    Find<QComboBox>(dialog, "cbDSOBrand")->setCurrentIndex(kStackBrandAgilent);
    // The brand preselects USB, so Ethernet is clicked to bring the address edits into use; the
    // ASSERT makes sure of that before any key is sent.
    Find<QRadioButton>(dialog, "rdEthernet")->click();
    QLineEdit *first = Find<QLineEdit>(dialog, "ed1stIP");
    QLineEdit *second = Find<QLineEdit>(dialog, "ed2ndIP");
    QLineEdit *fourth = Find<QLineEdit>(dialog, "ed4thIP");
    ASSERT_TRUE(first->isEnabled());
    first->setFocus();
    first->clear();
    // The dot is not entered. It ends this part and moves the focus to the next edit with its text
    // selected, here the 168 of the default address, so that further typing replaces it.
    QTest::keyClicks(first, "10.");
    EXPECT_EQ(first->text(), "10");
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), "168");
    fourth->clear();
    // The letter is dropped and the digits on both sides of it stay. A dot typed into the last
    // part, below, is dropped as well.
    QTest::keyClicks(fourth, "1a2");
    EXPECT_EQ(fourth->text(), "12");
    fourth->clear();
    QTest::keyClicks(fourth, "7.");
    EXPECT_EQ(fourth->text(), "7");
}

TEST_F(StackDsoDialogTest, BrandsPreselectTheirConnectionAndResetTheAddress)
{
    // The record sets a brand, a model and an address but no connection type, so the USB choice
    // checked below comes from the brand.
    StackDsoSettings saved;
    saved.accepted = 1;
    saved.brand = kStackBrandAgilent;
    saved.modelName = "DSO5014A";
    const int32_t address[4] = {10, 0, 0, 7};
    std::copy(address, address + 4, saved.ipAddress);
    cLaSetDsoStackDlg dialog{saved};
    EXPECT_EQ(Find<QComboBox>(dialog, "cbDSOBrand")->currentText(), "Agilent");
    EXPECT_TRUE(Find<QRadioButton>(dialog, "rdUSB")->isChecked());
    EXPECT_EQ(Find<QLabel>(dialog, "lbDSOModel")->text(), "DSO5014A");
    EXPECT_EQ(Find<QLineEdit>(dialog, "ed1stIP")->text(), "10");
    EXPECT_EQ(Find<QLineEdit>(dialog, "ed4thIP")->text(), "7");
    EXPECT_EQ(dialog.windowTitle(), "Stack External DSO Settings");
    EXPECT_EQ(dialog.size(), QSize(418, 429));
    // The 99 is never accepted. Choosing another brand has to bring back the 10 of the saved
    // record, neither keeping the edit nor falling back to the default address.
    Find<QLineEdit>(dialog, "ed1stIP")->setText("99");
    Find<QComboBox>(dialog, "cbDSOBrand")->setCurrentIndex(kStackBrandRohdeSchwarz);
    EXPECT_TRUE(Find<QRadioButton>(dialog, "rdEthernet")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(dialog, "ed1stIP")->text(), "10");
    Find<QComboBox>(dialog, "cbDSOBrand")->setCurrentIndex(kStackBrandNone);
    EXPECT_FALSE(Find<QPushButton>(dialog, "bnDsoConnect")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(dialog, "ed1stIP")->isEnabled());
}

TEST_F(StackDsoDialogTest, AConnectionTestKeepsTheDriverAndWritesTheAddressFile)
{
    Scope();
    // A file left by an earlier test would satisfy the check below without this connection having
    // written it.
    QFile::remove(WorkingFolder() + "Stack_IP.kzr");
    cLaSetDsoStackDlg dialog{StackDsoSettings{}};
    Find<QComboBox>(dialog, "cbDSOBrand")->setCurrentIndex(kStackBrandAgilent);
    Find<QRadioButton>(dialog, "rdEthernet")->click();
    // click() returns only after the connected slots have run, so the driver, the label and the
    // file can be checked straight away.
    Find<QPushButton>(dialog, "bnDsoConnect")->click();
    ASSERT_NE(CurrentStackDso(), nullptr);
    EXPECT_EQ(Find<QLabel>(dialog, "lbDSOModel")->text(), "DSO5014A");
    // The channel count is in settings() as soon as the test succeeds, before OK is pressed;
    // accepted and brand are checked only after OK.
    EXPECT_EQ(dialog.settings().channelCount, 4);
    QFile file(WorkingFolder() + "Stack_IP.kzr");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "192.168.1.3");
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Testing the same brand again keeps the driver while it identifies; OK takes the record.
    StackDso *first = CurrentStackDso();
    // OK has not been pressed on the first dialog yet, so the record is completed by hand. The
    // second dialog then opens on the brand of the driver that is still held.
    StackDsoSettings record = dialog.settings();
    record.accepted = 1;
    record.brand = kStackBrandAgilent;
    cLaSetDsoStackDlg same{record};
    Find<QRadioButton>(same, "rdEthernet")->click();
    Find<QPushButton>(same, "bnDsoConnect")->click();
    EXPECT_EQ(CurrentStackDso(), first);
    // The first dialog is accepted after another one has used the same driver, and still delivers
    // its own record.
    Find<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.settings().accepted, 1);
    EXPECT_EQ(dialog.settings().brand, kStackBrandAgilent);
    EXPECT_EQ(dialog.settings().modelName, "DSO5014A");

    // Brand 0 accepted deletes the driver.
    Find<QComboBox>(same, "cbDSOBrand")->setCurrentIndex(kStackBrandNone);
    // This dialog was opened with accepted = 1, so the 0 below shows that accepting no brand
    // clears the record as well as the driver.
    Find<QPushButton>(same, "okButton")->click();
    EXPECT_EQ(CurrentStackDso(), nullptr);
    EXPECT_EQ(same.settings().accepted, 0);
}

TEST_F(StackDsoDialogTest, FailedTestsWarnAndLeaveTheRecord)
{
    // The working folder outlives a test within the program: no file from an earlier one.
    QFile::remove(WorkingFolder() + "Stack_IP.kzr");
    // The default address, 192.168.1.3, is not in the resource table: the transport is refused
    // the host, the report is shown and the box says the scope was not found.
    cLaSetDsoStackDlg dialog{StackDsoSettings{}};
    Find<QComboBox>(dialog, "cbDSOBrand")->setCurrentIndex(kStackBrandKeysight);
    Find<QRadioButton>(dialog, "rdEthernet")->click();
    Find<QPushButton>(dialog, "bnDsoConnect")->click();
    EXPECT_EQ(CurrentStackDso(), nullptr);
    // The two kinds of window are counted apart: shown() holds the warning box, shownDialogs() the
    // report.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Stack");
    EXPECT_EQ(dialogs.shown()[0].text, "Can't find the DSO!!");
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.shownDialogs().size(), 1); // the connection report came first
    // With no resource registered the host arrives as entered instead of being mapped to loopback,
    // and the hook refuses it. The list is emptied next because TearDown accepts nothing but
    // loopback.
    EXPECT_EQ(hosts, std::vector<std::string>{"192.168.1.3"});
    hosts.clear();
    EXPECT_FALSE(QFile::exists(WorkingFolder() + "Stack_IP.kzr"));
    // OK after a failed test must not take over the selected brand: the record keeps accepted 0
    // and no brand although Keysight is still chosen in the box.
    Find<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(dialog.settings().accepted, 0);
    EXPECT_EQ(dialog.settings().brand, kStackBrandNone);

    // An incomplete VISA library: "Can't find the VISA!!".
    jxvisa::VisaApi incomplete = jxvisa::SocketVisa();
    incomplete.viOpen = nullptr;
    jxvisa::SetVisaLibraryOverride(&incomplete);
    cLaSetDsoStackDlg other{StackDsoSettings{}};
    Find<QComboBox>(other, "cbDSOBrand")->setCurrentIndex(kStackBrandAgilent);
    Find<QPushButton>(other, "bnDsoConnect")->click();
    jxvisa::SetVisaLibraryOverride(nullptr);
    // shown() keeps growing through the test, so the second box is the entry at index 1.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, "Can't find the VISA!!");
}

TEST_F(StackDsoDialogTest, TheHamegRohdeSchwarzLeCroyAndTektronixDriversConnectFromTheDialog)
{
    // model is what the simulator is set up with and shown is what the label must read. They
    // differ where a name is translated: the second row's number appears as a type name, and the
    // third loses its -A suffix. resource has its own form per brand: the first two rows have no
    // inst0 part and the third starts with TCPIP0.
    struct Case { int brand; sim::SimScpiScope::Dialect dialect; const char *model; const char *resource; const char *shown; int channels; };
    const Case cases[] = {
        {kStackBrandHameg, sim::SimScpiScope::Dialect::Hameg, "HMO3034", "TCPIP::192.168.1.3::INSTR", "HMO3034", 4},
        {kStackBrandRohdeSchwarz, sim::SimScpiScope::Dialect::RohdeSchwarz, "1329.7002k24", "TCPIP::192.168.1.3::INSTR",
         "RTO2024", 4},
        {kStackBrandLeCroy, sim::SimScpiScope::Dialect::LeCroy, "WR62XI-A", "TCPIP0::192.168.1.3::inst0::INSTR",
         "WR62XI", 2},
        {kStackBrandTektronix, sim::SimScpiScope::Dialect::Tektronix, "ZUV56", "TCPIP::192.168.1.3::inst0::INSTR",
         "ZUV56,TrigIn @ CH6", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        sim::SimScpiScope::Config config;
        config.dialect = c.dialect;
        config.model = c.model;
        scope = std::make_unique<sim::SimScpiScope>(config);
        jxvisa::RegisterVisaResource(c.resource, scope->port());
        cLaSetDsoStackDlg dialog{StackDsoSettings{}};
        Find<QComboBox>(dialog, "cbDSOBrand")->setCurrentIndex(c.brand);
        Find<QRadioButton>(dialog, "rdEthernet")->click();
        Find<QPushButton>(dialog, "bnDsoConnect")->click();
        ASSERT_NE(CurrentStackDso(), nullptr);
        EXPECT_EQ(Find<QLabel>(dialog, "lbDSOModel")->text(), c.shown);
        EXPECT_EQ(dialog.settings().channelCount, c.channels);
        EXPECT_TRUE(dialogs.shown().isEmpty());
        // Each round has to end without a driver and without its resource. A driver left over
        // would satisfy the next round's null check by itself, and the next assignment to scope
        // destroys the simulator it was connected to.
        DeleteCurrentStackDso();
        jxvisa::UnregisterVisaResource(c.resource);
    }
}

TEST_F(StackDsoDialogTest, TheGwInstekDriverConnectsFromTheDialogOverTheSerialPortList)
{
    sim::SimSerialScope::Config config;
    config.model = "GDS-2204E";
    config.family = 3;
    config.channels = 4;
    // A local, unlike the fixture's scope, so it is gone before TearDown runs; the driver
    // connected to it is deleted further down in this test.
    sim::SimSerialScope serial(config);
    const QStringList ports = {QString::fromStdString(serial.location())};
    // The list is passed by pointer, so it is declared outside any inner scope and stays alive
    // until another list takes its place.
    jxserial::SetSerialPortLocations(&ports);
    cLaSetDsoStackDlg dialog{StackDsoSettings{}};
    Find<QComboBox>(dialog, "cbDSOBrand")->setCurrentIndex(kStackBrandGwInstek);
    // This brand is searched for on the serial ports, so the choice of connection type does not
    // apply and its group is disabled.
    EXPECT_FALSE(Find<QGroupBox>(dialog, "gpConnectionType")->isEnabled());
    Find<QPushButton>(dialog, "bnDsoConnect")->click();
    ASSERT_NE(CurrentStackDso(), nullptr);
    EXPECT_EQ(Find<QLabel>(dialog, "lbDSOModel")->text(), "GDS-2204E");
    EXPECT_EQ(dialog.settings().channelCount, 4);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The log holds exactly one entry ending in the query, so connecting identified the scope
    // once.
    EXPECT_EQ(serial.logEndingWith("*IDN?"), std::vector<std::string>{"*IDN?"});
    // Testing again keeps the driver while the scope still identifies.
    const StackDso *kept = CurrentStackDso();
    // The box already stands at this index, so Qt emits no change signal and the result of the
    // connection test is not disturbed.
    Find<QComboBox>(dialog, "cbDSOBrand")->setCurrentIndex(kStackBrandGwInstek);
    Find<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(dialog.settings().brand, kStackBrandGwInstek);
    // The accepted record preselects the brand, so the button can be clicked without choosing it
    // again.
    cLaSetDsoStackDlg again{dialog.settings()};
    Find<QPushButton>(again, "bnDsoConnect")->click();
    EXPECT_EQ(CurrentStackDso(), kept);

    // No port answers: the box says the scope was not found.
    const QStringList none;
    jxserial::SetSerialPortLocations(&none);
    // The simulated scope is still running, so a driver left here would identify again and be
    // kept, and the empty port list would not be put to the test.
    DeleteCurrentStackDso();
    cLaSetDsoStackDlg missing{StackDsoSettings{}};
    Find<QComboBox>(missing, "cbDSOBrand")->setCurrentIndex(kStackBrandGwInstek);
    Find<QPushButton>(missing, "bnDsoConnect")->click();
    // Null takes the pointer to the local list away before that list goes out of scope and before
    // the next test starts.
    jxserial::SetSerialPortLocations(nullptr);
    EXPECT_EQ(CurrentStackDso(), nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Can't find the DSO!!");
}

TEST_F(StackDsoDialogTest, TheMakersOwnScopeNeedsItsLibrary)
{
    struct Case {
        const char *folder;
        const char *box; // empty: none
    };
    // Without either library the box says so; a library whose open fails with code 7 shows none.
    for (const Case &c : {Case{"none", "Can't find the VISA!!"}, Case{"err7", ""}}) {
        SCOPED_TRACE(c.folder);
        // The folder is switched before the dialog is made, so each round's connection test looks
        // for the library in its own place.
        JxDso::SetLibraryFolder(QStringLiteral(JX_JXVISA_STANDIN_DIR "/") + QLatin1String(c.folder));
        // Taken anew in each round because shown() accumulates: the first round raises the count
        // from 0 to 1, and the second must leave it at 1.
        const int before = dialogs.shown().size();
        cLaSetDsoStackDlg dialog{StackDsoSettings{}};
        Find<QComboBox>(dialog, "cbDSOBrand")->setCurrentIndex(kStackBrandMirel);
        Find<QPushButton>(dialog, "bnDsoConnect")->click();
        EXPECT_EQ(CurrentStackDso(), nullptr);
        if (*c.box) {
            ASSERT_EQ(dialogs.shown().size(), before + 1);
            EXPECT_EQ(dialogs.shown().back().text, c.box);
        } else {
            EXPECT_EQ(dialogs.shown().size(), before);
        }
    }
    // The folder is set through a static call and TearDown does not touch it, so the test resets
    // it for those that follow.
    JxDso::SetLibraryFolder(QString());
}
