// Making a trigger type current: every type through the trigger menu's signal and called
// directly, accepted and cancelled, against the types' dialogs, titles and firmware ids.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/BissCTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/CANTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/I2CTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/DALITrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/DPAUXTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/T1STrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SPITrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/UARTTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SMBusTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/RFFETrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SDTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SetupHoldTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SFlashTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SPMITrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SVI2TrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/DUZ3TrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SVIDTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/I2SLinI3CTrigDialogs.h"
#include "core/triggers/channel/VirtualSimpleTrig_UI.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/ProfibusTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/USB11TrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SENTTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/USBPDTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/ESPITrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/MIITrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/LPCMDIOModbusPMBusTrigDialogs.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"
#include "common/triggers/LaTrigRecord.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Per type: the dialog family, the firmware function id and the dialog title.
struct TypeRow
{
    // The types run from 0 to 52 without a gap. Tests loop over the rows or search for this value;
    // none uses it as an index.
    int type;
    const char *family; // "" no dialog
    uint32_t id;        // 0: no entry (nothing selected)
    const char *title;
};

// Expected outcome of choosing each type. Types 0, 1 and 7 have no dialog but still select id
// 2730. The other rows with an empty family have id 0 as well, so choosing them leaves the id as
// it was. A type added to the controller needs a row here, because the dialogs to register are
// also taken from this table.
const TypeRow kTypes[] = {
    {0, "", 2730, ""},
    {1, "", 2730, ""},
    {2, "logic", 2730, "Single Level Trigger Settings"},
    {3, "logic", 2730, "Multi-Level Trigger Settings"},
    {4, "", 0, ""},
    {5, "logic", 0x4100096, "Width Trigger Settings"},
    {6, "logic", 3080, "Timeout Trigger Settings"},
    {7, "", 2730, ""},
    {8, "protocol", 2780, "CAN Trigger Settings"},
    {9, "protocol", 2740, "I2C Trigger Settings"},
    {10, "simple", 2810, "I2S Trigger Settings"},
    {11, "protocol", 2820, "LIN Trigger Settings"},
    {12, "protocol", 2830, "MDIO Trigger Settings"},
    {13, "protocol", 2860, "ProfiBus Trigger Settings"},
    {14, "protocol", 2760, "SPI Trigger Settings"},
    {15, "protocol", 0x41004E2, "UART Trigger Settings"},
    {16, "protocol", 2900, "USB 1.1 Trigger Settings"},
    {17, "protocol", 3060, "SD/eMMC Trigger Settings"},
    {18, "", 0, ""},
    {19, "", 0, ""},
    {20, "", 0, ""},
    {21, "protocol", 3070, "Serial Flash / SPI NAND Flash Trigger Settings"},
    {22, "protocol", 2910, "eSPI Trigger Settings"},
    {23, "protocol", 2880, "LPC Trigger Settings"},
    {24, "protocol", 2920, "SVID Trigger Settings"},
    {25, "protocol", 2930, "USB PD Trigger Settings"},
    {26, "protocol", 2940, "SVI2 Trigger Settings"},
    {27, "protocol", 2890, "SMBus Trigger Settings"},
    {28, "protocol", 2850, "PMBus Trigger Settings"},
    {29, "protocol", 2800, "HIDoverI2C Trigger Settings"},
    {30, "protocol", 2950, "MIPI SPMI Trigger Settings"},
    {31, "protocol", 2790, "DALI Trigger Settings"},
    {32, "protocol", 2960, "MIPI I3C Trigger Settings"},
    {33, "protocol", 2840, "ModBus Trigger Settings"},
    {34, "protocol", 2980, "DP Aux Trigger Settings"},
    {35, "protocol", 3010, "MIPI RFFE Trigger Settings"},
    {36, "protocol", 3020, "DUZ3 Trigger Settings"},
    {37, "", 0, ""},
    {38, "", 0, ""},
    {39, "protocol", 3030, "MII/RMII/RGMII Trigger Settings"},
    {40, "", 0, ""},
    {41, "simple", 2730, "Analog - EdgeTrigger Settings"},
    {42, "simple", 0x4100064, "Setup and Hold Vioaltion Trigger Settings"},
    {43, "simple", 2730, "Analog - ActivityTrigger Settings"},
    {44, "protocol", 0x41003E8, "SENT Trigger Settings"},
    {45, "protocol", 2770, "BiSS-C Trigger Settings"},
    {46, "", 0, ""},
    {47, "", 0, ""},
    {48, "protocol", 0x4100514, "10BASE-T1S Trigger Settings"},
    {49, "protocol", 0x41005AA, "MCTP over I3C Trigger Settings"},
    {50, "protocol", 0x4100578, "MCTP over SMBus/I2C Trigger Settings"},
    {51, "", 0, ""},
    {52, "", 0, ""},
};

// The comparison goes through std::string because the family is a C string; comparing the pointers
// would not reliably compare the text. The result feeds the registration of the test dialogs, so
// it keeps the order of the table.
std::vector<int> TypesOf(const char *family)
{
    std::vector<int> out;
    for (const TypeRow &r : kTypes)
        if (std::string(r.family) == family)
            out.push_back(r.type);
    return out;
}

constexpr uint32_t kStartId = 0x12345; // an id no type selects

// There are two ways to choose a type, and the tests depend on the difference. A signal from the
// menu shows the dialog with the menu as its parent and waits for an answer. A direct call of
// on_TriggerSetting builds the dialog without showing it and counts as accepted.
class TriggerSelection : public StandInCapture<::testing::Test>
{
protected:
    void SetUp() override
    {
        StandInCapture::SetUp();
        // The registered dialogs are the test's own, which log how they were built and leave
        // recognisable values. Tests of the program's dialogs clear this registration and make
        // their own.
        RegisterTestTrigDialogs(TypesOf("logic"), TypesOf("protocol"), TypesOf("simple"));
        connect();
    }
    // The controller is destroyed before the dialogs are unregistered and before the base class
    // takes down the window the controller was built on.
    void TearDown() override
    {
        capture.reset();
        ClearTrigDialogs();
        StandInCapture::TearDown();
    }
    // Replaces the controller and brings it to a known start. The index list has 8 entries, so
    // devices must be between 1 and 8. Tests that change window.model have to do so before calling
    // this, because the new controller is built on the window.
    void connect(int devices = 1)
    {
        capture = std::make_unique<ZUV_LaCapture>(&window);
        int vm[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        capture->setVMIndex(vm, devices);
        // With this start id, a type that selects nothing can be told from one that selects a
        // mode: the first leaves 0x12345 in place. It is set before the logs are cleared, so it
        // leaves no trace in them.
        capture->setLaMode(static_cast<int>(kStartId));
        // The name is qualified because the fixture has its own connect. Qt drops the connection
        // when the old controller is destroyed, so after each call the menu reaches exactly one
        // controller.
        QObject::connect(&menu, &TriggerMenuStandIn::sig_TrigTypeSelected, capture.get(),
                         &ZUV_LaCapture::on_TriggerSetting);
        standIn.reset();
        trigDialogLog().clear();
    }
    // Counts entries equal to the whole text, arguments included, so "paSetTrigIn(1,1)" does not
    // count "paSetTrigIn(1,0)".
    int callCount(const std::string &text) const
    {
        // The list is held in a variable so that begin and end belong to the same container.
        const auto calls = standIn.calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), text));
    }

    // Emitting from this object takes the path that shows dialogs.
    TriggerMenuStandIn menu;
    std::unique_ptr<ZUV_LaCapture> capture;
};

} // namespace

TEST_F(TriggerSelection, EveryTypeCalledDirectlyIsTakenAsAcceptedWithoutADialog)
{
    for (const TypeRow &r : kTypes) {
        connect();
        int info = 0;
        QObject::connect(capture.get(), &ZUV_LaCapture::sig_UpdateCaptureInfo, [&] { ++info; });
        QSignalSpy glitch(capture.get(), &ZUV_LaCapture::sig_UpdateGlitchFilter);
        capture->on_TriggerSetting(r.type);
        const std::string family = r.family;
        EXPECT_TRUE(dialogs.shownDialogs().isEmpty()) << r.type;
        // Rows with id 0 must leave the start id untouched.
        EXPECT_EQ(capture->UniqueId(), r.id ? r.id : kStartId) << r.type;
        EXPECT_EQ(capture->CurrentTrigger().trigType, uint32_t(r.type));
        // An accepted type is stored in its own slot of the trigger table as well as in the
        // current record.
        EXPECT_EQ(capture->TrigTable().Entry(r.type).trigType, uint32_t(r.type)) << "stored: " << r.type;
        // Type 7 switches the trigger input on and every other row switches it off, with one call
        // in either case.
        EXPECT_EQ(callCount("paSetTrigIn(1,1)"), r.type == 7 ? 1 : 0) << r.type;
        EXPECT_EQ(callCount("paSetTrigIn(1,0)"), r.type == 7 ? 0 : 1) << r.type;
        if (family.empty()) {
            EXPECT_TRUE(trigDialogLog().built.empty()) << r.type;
        } else {
            // The test stops here if no dialog was built, because the lines below read the first
            // log entry.
            ASSERT_EQ(trigDialogLog().built.size(), 1u) << r.type;
            EXPECT_EQ(trigDialogLog().built[0].family, family) << r.type;
            EXPECT_EQ(trigDialogLog().built[0].title.toStdString(), r.title) << r.type;
            EXPECT_FALSE(trigDialogLog().built[0].hadParent);
        }
        // Only protocol and simple triggers switch the pure logic-analyser mode on.
        const bool laMode = family == "protocol" || family == "simple";
        EXPECT_EQ(callCount("paEnablePureLAMode(1,1)"), laMode ? 1 : 0) << r.type;
        // A row without an id makes neither mode call: type 2 gives (1,0), type 9 gives (1,1) and
        // type 4 gives none of the two.
        EXPECT_EQ(callCount("paEnablePureLAMode(1,0)"), (r.id && !laMode) ? 1 : 0) << r.type;
        EXPECT_EQ(standIn.callsOf("paSendCmd").empty(), r.id == 0) << "a block is sent: " << r.type;
        EXPECT_EQ(info, 1);
        EXPECT_EQ(glitch.count(), 1);
    }
}

TEST_F(TriggerSelection, ThroughTheMenuEveryDialogIsShownAndAcceptedOrCancelled)
{
    for (bool accept : {true, false}) {
        for (const TypeRow &r : kTypes) {
            // An empty string has the terminating zero as its first character, so this skips the
            // types without a dialog.
            if (!*r.family)
                continue;
            connect();
            // The two values mark the old record. Pass count 7 must come back after a cancel, and
            // trigger position 30 must survive both an accept and a cancel.
            capture->CurrentTrigger().passCount = 7;
            capture->CurrentTrigger().triggerPosition = 30;
            capture->on_TriggerSetting(0); // free run's slot holds this record
            // A copy and not a reference, since the current record is about to change. The dialog
            // log is cleared next, because choosing free run has already gone through the
            // controller.
            jx::triggers::ClauseTrigRecord before = capture->CurrentTrigger();
            trigDialogLog().clear();
            // The answer has to be arranged before the signal is emitted, because the dialog is
            // opened and answered while the emit is running.
            if (accept)
                dialogs.acceptNextDialog();
            else
                dialogs.rejectNextDialog();
            // The list of shown dialogs goes on growing through both loops, so only the difference
            // says that exactly one was shown.
            const int shownBefore = dialogs.shownDialogs().size();
            emit menu.sig_TrigTypeSelected(r.type);
            ASSERT_EQ(dialogs.shownDialogs().size(), shownBefore + 1) << r.type;
            EXPECT_EQ(dialogs.shownDialogs().last().title.toStdString(), r.title);
            EXPECT_TRUE(dialogs.shownDialogs().last().hadParent) << "the menu is the parent";
            const jx::triggers::ClauseTrigRecord &now = capture->CurrentTrigger();
            EXPECT_EQ(now.triggerPosition, 30u);
            if (accept) {
                EXPECT_EQ(now.trigType, uint32_t(r.type));
                EXPECT_EQ(capture->UniqueId(), r.id) << r.type;
                // The slot of the accepted type must hold the same bytes as the current record,
                // not just the same type.
                EXPECT_EQ(std::memcmp(&capture->TrigTable().Entry(r.type), &now, sizeof now), 0);
            } else {
                // After a cancel the current type is 0 again, the free run chosen before the
                // dialog, and the slot of the cancelled type is still empty.
                EXPECT_EQ(now.trigType, 0u) << r.type;
                EXPECT_EQ(now.passCount, 7u) << "the old record is back: " << r.type;
                EXPECT_EQ(std::memcmp(jx::triggers::LaRecordOf(now), jx::triggers::LaRecordOf(before),
                                      jx::triggers::kLaTrigRecordSize),
                          0);
                EXPECT_EQ(capture->TrigTable().Entry(r.type).trigType, 0u) << "nothing stored: " << r.type;
            }
        }
    }
}

TEST_F(TriggerSelection, AcceptedDialogsHandBackRecordBlockAndChannels)
{
    // A logic dialog: its record, pass count, delay, channels and state clock.
    dialogs.acceptNextDialog();
    emit menu.sig_TrigTypeSelected(2);
    // A reference to the controller's current record. The later checks through t therefore see
    // what the protocol, free-run and analog triggers write into it.
    const auto &t = capture->CurrentTrigger();
    // The test dialog writes 0x4000 plus its type, so 0x4002 shows that the record came back from
    // the dialog of type 2.
    EXPECT_EQ(jx::triggers::LaRecordOf(t)->levelIdMask[15], 0x4002);
    EXPECT_EQ(t.passCount, 5u);
    EXPECT_EQ(t.triggerDelayPs, 1234u);
    EXPECT_EQ(capture->getTrigChannelList(), (QList<int>{2}));
    // The buffer takes 36 bytes, and checking index 35 shows that the last one was written too.
    // Passing nullptr, as further down, asks for the flag alone.
    uint8_t clock[36];
    EXPECT_TRUE(capture->TrigStateMode(clock));
    EXPECT_EQ(clock[35], 0x5A);
    EXPECT_EQ(capture->FwTrigBlock().size(), 412u);
    EXPECT_EQ(standIn.callsOf("paSetPassCnt"), (std::vector<std::string>{"paSetPassCnt(1,5)"}));

    // A protocol dialog called directly: one fresh clause state written into the record.
    QSignalSpy mapping(capture.get(), &ZUV_LaCapture::sig_UpdateMappingPort);
    trigDialogLog().clear();
    capture->on_TriggerSetting(9);
    // The exact list matters: the clauses are reset once and then written into the record once, in
    // this order.
    EXPECT_EQ(trigDialogLog().calls, (QStringList{"ResetClauses", "ExchangeSettings(true)"}));
    EXPECT_EQ(t.options[0], 0xA5);
    EXPECT_EQ(t.captureFlags & 1u, 1u);
    EXPECT_EQ(capture->FwTrigBlock(), std::vector<uint8_t>(24, 9));
    EXPECT_EQ(capture->getTrigChannelList(), (QList<int>{9, 8193}));
    ASSERT_EQ(mapping.count(), 1);
    EXPECT_EQ(mapping[0][0].toBool(), true);
    EXPECT_EQ(mapping[0][1].toStringList(), (QStringList{"SDA", "SCL"}));
    EXPECT_EQ(mapping[0][2].toInt(), 2);
    EXPECT_TRUE(capture->TrigStateMode(nullptr)) << "unchanged by a protocol trigger";
    // The state flag set by the logic dialog survives a protocol trigger and is cleared only by
    // this type, which has no dialog.
    capture->on_TriggerSetting(0);
    EXPECT_FALSE(capture->TrigStateMode(nullptr)) << "a type without a dialog clears the flag";

    // A simple dialog without a block leaves the free-run logic block in force.
    trigDialogLog().simpleBlockSize = 0;
    // With a block size of 0 the test dialog offers no block. The 412 bytes are then those of the
    // free-run logic trigger, whose reset also explains the final levels 0xFFFF, while the type is
    // still 41.
    capture->on_TriggerSetting(41);
    EXPECT_EQ(t.options[1500], 0x5E) << "the dialog wrote its settings";
    EXPECT_EQ(capture->FwTrigBlock().size(), 412u);
    EXPECT_EQ(jx::triggers::LaRecordOf(t)->finalLevels, 0xFFFF) << "type-0 reset";
    EXPECT_EQ(t.trigType, 41u);
}

TEST_F(TriggerSelection, ManualTriggerAsksForTheLargestPreTriggerOnlyWhenShown)
{
    struct Row
    {
        uint64_t position;
        // The question belongs to the path through the menu. The last row calls the method
        // directly at position 50 and expects no question and no change.
        bool throughMenu;
        QMessageBox::StandardButton answer;
        bool asked;
        uint64_t after;
    };
    // The question appears for positions below 99: 98 is still asked and becomes 99 on Yes, while
    // 99 is not asked because there is nothing to gain. Answering No keeps 50.
    const Row rows[] = {{50, true, QMessageBox::Yes, true, 99}, {50, true, QMessageBox::No, true, 50},
                        {98, true, QMessageBox::Yes, true, 99}, {99, true, QMessageBox::Yes, false, 99},
                        {50, false, QMessageBox::Yes, false, 50}};
    for (const Row &r : rows) {
        connect();
        capture->CurrentTrigger().triggerPosition = r.position;
        const int before = dialogs.shown().size();
        // Queued before the type is chosen, since the message box is answered during that call.
        dialogs.answerNext(r.answer);
        if (r.throughMenu)
            emit menu.sig_TrigTypeSelected(1);
        else
            capture->on_TriggerSetting(1);
        ASSERT_EQ(dialogs.shown().size(), before + (r.asked ? 1 : 0)) << r.position;
        if (r.asked) {
            const ShownMessageBox &box = dialogs.shown().last();
            EXPECT_EQ(box.title, "Manual Trigger");
            EXPECT_EQ(box.icon, QMessageBox::Question);
            EXPECT_EQ(box.text, "Do you wish to change the Trigger Position setting to 99% to maximize the "
                                "Pre-Trigger memory size?");
            EXPECT_EQ(box.standardButtons, QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
        } else {
            dialogs.answerNext(QMessageBox::No); // unused answers do not carry over
        }
        EXPECT_EQ(capture->CurrentTrigger().triggerPosition, r.after);
        // The position after the answer has to reach the stored slot of type 1 as well, so the
        // question must be settled before the record is stored.
        EXPECT_EQ(capture->TrigTable().Entry(1).triggerPosition, r.after);
    }
}

TEST_F(TriggerSelection, AcceptedRateIsLimitedByTheTypeAndTheNumberOfInstruments)
{
    // Type 3 gets a limit of its own, 1 GHz, below the general 4 GHz, so that the two limits can
    // be told apart from the starting rate of 2 GHz.
    window.maxRateByType[3] = 1000000000;
    window.maxRate = 4000000000;
    struct Row
    {
        int devices;
        int type;
        int64_t after;
    };
    // With one instrument, type 3 cuts 2 GHz to its own 1 GHz and type 2 keeps 2 GHz. With two
    // instruments both types end at 200 MHz, so the limit by number of instruments wins over the
    // higher limit by type.
    const Row rows[] = {{1, 3, 1000000000}, {1, 2, 2000000000}, {2, 2, 200000000}, {2, 3, 200000000}};
    for (const Row &r : rows) {
        connect(r.devices);
        // The lambda is called on the spot; it is used to change one field of the ready-made
        // configuration before it is applied.
        capture->ApplyCaptureConfig([&] {
            LaCaptureConfig c = DeviceRamConfig(0xF, 0);
            c.i64SampleRate = 2000000000;
            return c;
        }());
        standIn.reset();
        capture->on_TriggerSetting(r.type);
        EXPECT_EQ(capture->GetSampleRate(false), r.after) << r.devices << " / " << r.type;
        EXPECT_EQ(int64_t(capture->CurrentTrigger().sampleRate), r.after);
        // Only the last rate sent counts, since earlier calls may have sent another one. The
        // controller, the record and the instrument must agree on the same number.
        EXPECT_EQ(standIn.callsOf("paSetSampleRate").back(), "paSetSampleRate(1," + std::to_string(r.after) + ")");
    }
}

TEST_F(TriggerSelection, SeriesWithAnAnalogChannelShowsTheDialogTwoHundredFiftyMegahertz)
{
    window.model = 500;
    // The raised rate must not leak into the controller in either case, so the dialog is cancelled
    // in one pass and accepted in the other.
    for (bool accept : {false, true}) {
        connect();
        capture->ApplyCaptureConfig(DeviceRamConfig(0xFF, 0x1)); // 100 MHz
        uint64_t seen = 0;
        // The action runs while the signal is being emitted, so it can use the local variables by
        // reference. It reads the rate while the dialog is still open, which is the value the
        // dialog was given and not one restored afterwards.
        dialogs.actOnNextDialog([&, accept](QDialog &d) {
            seen = trigDialogLog().built.back().sampleRateSeen;
            d.done(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        emit menu.sig_TrigTypeSelected(6);
        EXPECT_EQ(seen, 250000000u);
        EXPECT_EQ(capture->GetSampleRate(false), 100000000) << "the controller keeps its own rate";
    }
}

TEST_F(TriggerSelection, MiiOffersTheWindowsChannelsOnlyOnItsOwnModels)
{
    for (int model : {300, 305, 306, 403}) {
        window.model = model;
        connect();
        capture->on_TriggerSetting(39);
        ASSERT_EQ(trigDialogLog().built.size(), 1u);
        // Holds just for the four models listed above: 300 and 305 get 16 channels and the title
        // without RGMII, 306 and 403 get 8 channels and the longer title.
        const bool own = model <= 305;
        EXPECT_EQ(trigDialogLog().built[0].channels, own ? 16 : 8) << model;
        EXPECT_EQ(trigDialogLog().built[0].title, own ? "MII/RMII Trigger Settings" : "MII/RMII/RGMII Trigger Settings");
    }
}

TEST_F(TriggerSelection, AnalogTriggersGetFourChannelsAndTheSeriesFlagOnTheSeries)
{
    for (int model : {403, 500}) {
        window.model = model;
        connect();
        capture->on_TriggerSetting(41);
        capture->on_TriggerSetting(43);
        // Both dialogs were built by the same controller, so the log holds type 41 first and type
        // 43 second. The checks below rely on that order.
        ASSERT_EQ(trigDialogLog().built.size(), 2u);
        for (const auto &b : trigDialogLog().built)
            EXPECT_EQ(b.channels, model == 500 ? 4 : 16) << b.type;
        // Only the edge trigger's option is checked here; the channel count above is checked for
        // both dialogs.
        EXPECT_EQ(trigDialogLog().built[0].option, model == 500);
    }
}

TEST_F(TriggerSelection, ATypeWhoseDialogIsNotRegisteredBehavesAsATypeWithoutAnEntry)
{
    // Registering a null factory takes the dialog of type 9 away while the others stay registered.
    RegisterTrigDialog(9, nullptr);
    capture->on_TriggerSetting(9);
    EXPECT_EQ(capture->UniqueId(), kStartId);
    // Choosing the type still switches the trigger input off and still makes 9 the current type,
    // but no mode is selected and no block is sent, just as for a type with id 0.
    EXPECT_EQ(standIn.calls(), (std::vector<std::string>{"paSetTrigIn(1,0)"}));
    EXPECT_EQ(capture->CurrentTrigger().trigType, 9u);
}

TEST_F(TriggerSelection, TypesOutsideTheTableAreRefusedAndChangeNothing)
{
    capture->CurrentTrigger().passCount = 3;
    const jx::triggers::ClauseTrigRecord before = capture->CurrentTrigger();
    int info = 0;
    QObject::connect(capture.get(), &ZUV_LaCapture::sig_UpdateCaptureInfo, [&] { ++info; });
    // The valid types are 0 to 52, so -1 and 53 are the nearest values on either side. The two
    // extremes would show up a range check that converts or adds before it compares. Both ways of
    // choosing are tried.
    for (int t : {-1, 53, 1000, INT32_MIN}) {
        capture->on_TriggerSetting(t);
        emit menu.sig_TrigTypeSelected(t);
    }
    EXPECT_TRUE(standIn.calls().empty());
    EXPECT_EQ(info, 0);
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(std::memcmp(&before, &capture->CurrentTrigger(), sizeof before), 0);
}

TEST_F(TriggerSelection, TheProgramsChannelTriggerDialogsOpenWithTheirTitles)
{
    // The test dialogs registered in SetUp have to go first, so that each dialog opened here is
    // the program's own.
    ClearTrigDialogs();
    RegisterChannelTrigDialogs();
    // Names a directory for pictures of the dialogs. When the variable is not set, nothing is
    // drawn or saved and the checks are the same.
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    for (int type : {2, 3, 5, 6, 41, 43}) {
        connect();
        QString title;
        dialogs.actOnNextDialog([&](QDialog &d) {
            title = d.windowTitle();
            if (!grabs.isEmpty()) {
                // The dialog is shown and the pending events are processed before it is grabbed,
                // so that the picture has the final layout.
                d.show();
                QCoreApplication::processEvents();
                d.grab().save(QString::fromLocal8Bit(grabs) + QString("/trigger_type_%1.png").arg(type));
            }
            d.done(QDialog::Accepted);
        });
        emit menu.sig_TrigTypeSelected(type);
        // The action noted the title from the dialog itself, so this compares the recorded title
        // with the real one. No fixed text is needed here.
        EXPECT_EQ(dialogs.shownDialogs().last().title, title);
        EXPECT_EQ(capture->CurrentTrigger().trigType, uint32_t(type));
        EXPECT_EQ(capture->FwTrigBlock().size(), 412u) << type;
        // The direct call takes the same dialog without showing it. Since the action arranged
        // above has been used up, a dialog that did appear would find no answer from this test.
        capture->on_TriggerSetting(type); // and silently
        EXPECT_EQ(capture->CurrentTrigger().trigType, uint32_t(type));
    }
}

namespace {

// Sets every channel picker of the program's kind (JxSpinBox) that passes `which` to `channel`.
std::function<void(QDialog &)> SetPickers(int channel, std::function<bool(QSpinBox *)> which)
{
    // Captures by value, because the returned function runs long after the arguments of SetPickers
    // are gone.
    return [=](QDialog &d) {
        // QSpinBox also finds ordinary spin boxes, such as those for numbers that are not
        // channels, so the class name is compared as well. QSpinBox limits setValue to its range,
        // so a channel beyond it would end up as the nearest allowed one.
        for (QSpinBox *picker : d.findChildren<QSpinBox *>())
            if (picker->metaObject()->className() == QByteArray("JxSpinBox") && which(picker))
                picker->setValue(channel);
    };
}

// Chooses a picker by its starting value. In the I2C family's dialog the one that starts at 1 is
// SDA, while SCL starts at 0 and is left alone; that is why the expected header has 0 at byte 8
// and 6 at byte 9.
bool StartsAtOne(QSpinBox *picker) { return picker->value() == 1; }
bool Enabled(QSpinBox *picker) { return picker->isEnabled(); }
bool Any(QSpinBox *) { return true; }

// A protocol family's dialog as the program registers it: what the test changes in it, and the
// block its OK leaves (the header bytes, then the record's bytes behind the packed program).
struct ProgramDialogRow
{
    // Registers the dialogs of one family only. Families with several types, such as I2C and
    // HIDoverI2C, share a function and have one row per type.
    void (*registerFamily)();
    int type;
    const char *dialog;
    const char *title;
    std::function<void(QDialog &)> edit;
    size_t blockSize;
    // Pairs of block offset and expected byte. The offsets used here start at 8, where the channel
    // numbers lie.
    std::vector<std::pair<size_t, uint8_t>> header;
    size_t recordOffset; // the record's bytes from here on sit at block offset 137
    // Pairs of record offset and expected 32-bit word. The default is empty, so rows without such
    // a check can leave it out.
    std::vector<std::pair<size_t, int32_t>> recordWords = {};
};

} // namespace

TEST_F(TriggerSelection, TheProgramsProtocolDialogsOpenAndTheirOkLeavesTheirBlock)
{
    const ProgramDialogRow rows[] = {
        // SDA on channel 6.
        {RegisterI2CFamilyTrigDialogs, 9, "I2C_Trigger", "I2C Trigger Settings", SetPickers(6, StartsAtOne),
         307, {{8, 0}, {9, 6}}, 337, {{333, 6}}},
        {RegisterI2CFamilyTrigDialogs, 29, "HIDoverI2C_Trigger", "HIDoverI2C Trigger Settings",
         SetPickers(6, StartsAtOne), 307, {{8, 0}, {9, 6}}, 337, {{333, 6}}},
        // SLO on channel 6.
        {RegisterBissCTrigDialogs, 45, "BissC_Trigger", "BiSS-C Trigger Settings", SetPickers(6, StartsAtOne),
         344, {{8, 0}, {9, 6}}, 336},
        // CAN_L on channel 3.
        {RegisterCANTrigDialogs, 8, "CAN_Trigger", "CAN Trigger Settings", SetPickers(3, Enabled), 364, {{8, 3}},
         333},
        // DATA on channel 9.
        {RegisterT1STrigDialogs, 48, "XBaseT1S_Trigger", "10BASE-T1S Trigger Settings", SetPickers(9, Any), 564,
         {{8, 9}}, 333},
        {RegisterDALITrigDialogs, 31, "DALI_Trigger", "DALI Trigger Settings",
         [](QDialog &d) { d.findChild<QSpinBox *>("spCCCH")->setValue(5); }, 200, {{8, 5}}, 333},
        // The AUX line on channel 7.
        {RegisterDPAUXTrigDialogs, 34, "DP_AUX_Trigger", "DP Aux Trigger Settings", SetPickers(7, Any), 484,
         {{8, 7}}, 333},
    };
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    for (const ProgramDialogRow &row : rows) {
        SCOPED_TRACE(row.type);
        // The registry is emptied for each row, so the dialog can only come from the family
        // registered on the next line.
        ClearTrigDialogs();
        row.registerFamily();
        connect();
        QString className;
        dialogs.actOnNextDialog([&](QDialog &d) {
            className = QString::fromLatin1(d.metaObject()->className());
            // The changes are made before the picture is taken and before OK, so both the picture
            // and the block show them.
            row.edit(d);
            if (!grabs.isEmpty()) {
                d.show();
                QCoreApplication::processEvents();
                d.grab().save(QString::fromLocal8Bit(grabs) + QString("/trigger_type_%1.png").arg(row.type));
            }
            // Clicking the button runs the dialog's own OK handling, which writes the settings.
            // Ending the dialog with done would skip whatever that button does first.
            d.findChild<QPushButton *>("bnOK")->click();
        });
        emit menu.sig_TrigTypeSelected(row.type);
        EXPECT_EQ(className.toStdString(), row.dialog);
        ASSERT_FALSE(dialogs.shownDialogs().isEmpty());
        EXPECT_EQ(dialogs.shownDialogs().last().title.toStdString(), row.title);
        const jx::triggers::ClauseTrigRecord &trig = capture->CurrentTrigger();
        EXPECT_EQ(trig.trigType, uint32_t(row.type));
        const std::vector<uint8_t> &block = capture->FwTrigBlock();
        // The size is asserted because the checks below index the block and compare up to its end.
        ASSERT_EQ(block.size(), row.blockSize);
        for (const auto &[offset, value] : row.header)
            EXPECT_EQ(block[offset], value) << "block byte " << offset;
        // Everything from block byte 137 on is a straight copy from the record. For I2C that is
        // 307 - 137 = 170 bytes, taken from record byte 337 up to 506.
        EXPECT_EQ(std::memcmp(block.data() + 137, jx::triggers::RecordBytes(trig) + row.recordOffset,
                              row.blockSize - 137),
                  0);
        for (const auto &[offset, value] : row.recordWords) {
            int32_t word = 0;
            // Copied and not read through a pointer, because offsets such as 333 are not aligned
            // for a 32-bit value.
            std::memcpy(&word, jx::triggers::RecordBytes(trig) + offset, 4);
            EXPECT_EQ(word, value) << "record word at " << offset;
        }
    }
}

TEST_F(TriggerSelection, ARunSendsTheChosenProtocolBlockWholeUnderItsFirmwareId)
{
    ClearTrigDialogs();
    RegisterT1STrigDialogs();
    connect();
    dialogs.actOnNextDialog([](QDialog &d) { d.findChild<QPushButton *>("bnOK")->click(); });
    emit menu.sig_TrigTypeSelected(48);
    ASSERT_EQ(capture->FwTrigBlock().size(), 564u);

    // The block chosen through the menu has to survive the new configuration and depth, since the
    // run below sends it.
    capture->ApplyCaptureConfig(DeviceRamConfig(0xFFFF, 0));
    capture->SetMemoryDepth(256ll << 20);
    window.connected = false;
    // Cleared just before the run, so that sending the block when the type was accepted is not
    // counted again.
    standIn.reset();
    ASSERT_TRUE(capture->RunCapture());
    // The full 564 bytes have to go out in a single call, not split or cut to the 412 bytes of a
    // logic block.
    EXPECT_EQ(callCount("paSendCmd(1,1,p,564)"), 1);
    const auto calls = standIn.calls();
    // Searching with rfind from position 0 tests whether the call begins with this text, so the
    // remaining arguments are left open. The id appears in decimal in the log: 0x4100514 is
    // 68158740.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string &c) {
        return c.rfind("paSelectProtocolOC(1," + std::to_string(0x4100514) + ",", 0) == 0;
    }));
}

TEST_F(TriggerSelection, TheI2CFamilyDefaultRecordsForTheProtocolAnalyser)
{
    ClearTrigDialogs();
    RegisterI2CFamilyTrigDialogs();
    // The two protocol ids differ only in the resulting type; record layout and channel order are
    // the same for I2C and HIDoverI2C.
    for (const auto &row : {std::pair<int32_t, uint32_t>{2240, 9}, {2300, 29}}) {
        jx::triggers::ClauseTrigRecord record;
        // The record is filled with a pattern, so the checked fields must really be written by the
        // call.
        std::memset(&record, 0x5A, sizeof record);
        const int32_t channels[2] = {4, 5};
        // The rate is given as 0, and both rates in the record become 200 MHz. The channel map
        // holds SCL first and SDA second, which land at record bytes 329 and 333.
        MakeDefaultTrigRecord(&record, row.first, 100000, 0, channels, false, nullptr, 0);
        const uint8_t *bytes = jx::triggers::RecordBytes(record);
        EXPECT_EQ(record.trigType, row.second);
        EXPECT_EQ(record.sampleRate, 200000000u);
        EXPECT_EQ(record.encodeSampleRate, 200000000u);
        EXPECT_EQ(record.captureFlags & 1u, 1u);
        EXPECT_EQ(bytes[344], 0x20);
        int32_t scl = 0, sda = 0;
        std::memcpy(&scl, bytes + 329, 4);
        std::memcpy(&sda, bytes + 333, 4);
        EXPECT_EQ(scl, 4);
        EXPECT_EQ(sda, 5);
    }
}

TEST_F(TriggerSelection, TheBissCDefaultRecordForTheProtocolAnalyser)
{
    ClearTrigDialogs();
    RegisterBissCTrigDialogs();
    jx::triggers::ClauseTrigRecord record;
    std::memset(&record, 0x5A, sizeof record);
    const int32_t channels[2] = {4, 5};
    MakeDefaultTrigRecord(&record, 2270, 100000, 0, channels, false, nullptr, 0);
    const uint8_t *bytes = jx::triggers::RecordBytes(record);
    EXPECT_EQ(record.trigType, 45u);
    EXPECT_EQ(record.sampleRate, 200000000u);
    EXPECT_EQ(bytes[341], 0x40);
    EXPECT_EQ(bytes[342], 0);
    EXPECT_EQ(bytes[340], 12);
    // The channels lie one byte earlier than in the I2C record, at 328 and 332, so the offsets
    // cannot be shared between the families.
    int32_t ma = 0, slo = 0;
    std::memcpy(&ma, bytes + 328, 4);
    std::memcpy(&slo, bytes + 332, 4);
    EXPECT_EQ(ma, 4);
    EXPECT_EQ(slo, 5);
}

TEST_F(TriggerSelection, TheCanDefaultRecordForTheProtocolAnalyserTakesTheModulesSettings)
{
    ClearTrigDialogs();
    RegisterCANTrigDialogs();
    // The module's settings block is cleared and only the fields this test needs are set. Its size
    // is passed to the call together with the pointer.
    uint8_t settings[440] = {};
    const uint32_t kbits = 4000;
    std::memcpy(settings + 424, &kbits, 4);
    settings[428] = 1;
    jx::triggers::ClauseTrigRecord record;
    std::memset(&record, 0x5A, sizeof record);
    const int32_t channels[1] = {6};
    // The capture's rate is 100 MHz, but the samples per bit below are counted at 200 MHz:
    // 200000000 / 250000 = 800, and 200000000 / 4000000 = 50 for the data rate. The data rate
    // comes from the settings, where 4000 is in kbit/s.
    MakeDefaultTrigRecord(&record, 2280, 250000, 100000000, channels, false, settings, 440);
    const uint8_t *bytes = jx::triggers::RecordBytes(record);
    EXPECT_EQ(record.trigType, 8u);
    int32_t channel = 0;
    uint32_t bitRate = 0, dataRate = 0;
    uint16_t spb = 0, dspb = 0;
    std::memcpy(&channel, bytes + 329, 4);
    std::memcpy(&bitRate, bytes + 121, 4);
    std::memcpy(&dataRate, bytes + 125, 4);
    std::memcpy(&spb, bytes + 335, 2);
    std::memcpy(&dspb, bytes + 339, 2);
    EXPECT_EQ(channel, 6);
    EXPECT_EQ(bitRate, 250000u);
    EXPECT_EQ(dataRate, 4000000u);
    EXPECT_EQ(spb, 800);
    EXPECT_EQ(dspb, 50);
    EXPECT_EQ(bytes[333] & 0x20, 0x20);
    EXPECT_EQ(bytes[343] & 0x40, 0x40);
}

TEST_F(TriggerSelection, TheT1SDefaultRecordForTheProtocolAnalyserIsTheZeroedRecord)
{
    ClearTrigDialogs();
    RegisterT1STrigDialogs();
    jx::triggers::ClauseTrigRecord record;
    std::memset(&record, 0x5A, sizeof record);
    const int32_t channels[1] = {6};
    MakeDefaultTrigRecord(&record, 0x4100514, 0, 0, channels, false, nullptr, 0);
    EXPECT_EQ(record.trigType, 48u);
    EXPECT_EQ(record.sampleRate, 200000000u);
    EXPECT_EQ(record.captureFlags, 1u);
    const uint8_t *bytes = jx::triggers::RecordBytes(record);
    // From byte 40 on, every byte must be zero. A single 0x5A left over from the fill would lower
    // the count. The type, rate and flag checked above lie before that point.
    EXPECT_EQ(std::count(bytes + 40, bytes + sizeof record, 0), int(sizeof record) - 40);
}

TEST_F(TriggerSelection, TheDaliDefaultRecordForTheProtocolAnalyser)
{
    ClearTrigDialogs();
    RegisterDALITrigDialogs();
    jx::triggers::ClauseTrigRecord record;
    std::memset(&record, 0x5A, sizeof record);
    const int32_t channels[1] = {9};
    MakeDefaultTrigRecord(&record, 2290, 1200, 0, channels, false, nullptr, 0);
    const uint8_t *bytes = jx::triggers::RecordBytes(record);
    EXPECT_EQ(record.trigType, 31u);
    EXPECT_EQ(record.sampleRate, 200000000u);
    EXPECT_EQ(record.captureFlags & 1u, 1u);
    EXPECT_EQ(bytes[339], 0x40);
    // Compared with an explicit length, because the last expected byte is zero and a string
    // comparison would stop in front of it.
    EXPECT_EQ(std::memcmp(bytes + 333, "\x95\x6C\x01\x4B\xB6\x00", 6), 0);
    int32_t channel = 0;
    std::memcpy(&channel, bytes + 329, 4);
    EXPECT_EQ(channel, 9);
}

TEST_F(TriggerSelection, TheDpAuxDefaultRecordForTheProtocolAnalyserTakesItsPort)
{
    ClearTrigDialogs();
    RegisterDPAUXTrigDialogs();
    jx::triggers::ClauseTrigRecord record;
    std::memset(&record, 0x5A, sizeof record);
    const int32_t channels[1] = {11};
    // The argument true comes back as 1 at record byte 328. The half bit is 100 samples: 200000000
    // / 1000000 is 200 for a whole bit.
    MakeDefaultTrigRecord(&record, 2480, 1000000, 200000000, channels, true, nullptr, 0);
    const uint8_t *bytes = jx::triggers::RecordBytes(record);
    EXPECT_EQ(record.trigType, 34u);
    EXPECT_EQ(record.sampleRate, 200000000u);
    EXPECT_EQ(bytes[328], 1);
    EXPECT_EQ(bytes[339], 0x40);
    int32_t channel = 0;
    uint16_t halfBit = 0, timeout = 0;
    std::memcpy(&channel, bytes + 329, 4);
    std::memcpy(&halfBit, bytes + 333, 2);
    std::memcpy(&timeout, bytes + 337, 2);
    EXPECT_EQ(channel, 11);
    EXPECT_EQ(halfBit, 100);
    EXPECT_EQ(timeout, 312);
}

// The protocol trigger families of the kit: choosing one in the window's trigger settings opens
// its dialog through the registry, and after OK the engine's block is the one the family's
// BuildFwBlock makes of the engine's record.
TEST_F(TriggerSelection, TheKitFamiliesOpenThroughTheRegistryAndLeaveTheirBlocks)
{
    // What one dialog is expected to do. The defaults suit the common case, so a row names an OK
    // button, a channel button or a different header only where it differs.
    struct KitFamily
    {
        int type;
        void (*registerDialogs)();
        const char *className;
        const char *title;
        size_t blockSize;
        const char *okButton = "bnOK";   // the simple-trigger dialogs name theirs pbOK
        // When null, the channel box is looked for in the family's dialog itself.
        const char *channelButton = nullptr;   // channels set in a channel settings dialog
        bool headerChannels = true;       // false: a block of its own layout, channel 6 a clock-mask bit
    };
    // Several families share one registering function, which is then called again for each of
    // their rows. The two MCTP types open the same dialog class as I3C and are told apart by their
    // titles and types.
    const KitFamily families[] = {
        {14, RegisterSPITrigDialogs, "SPI_Trigger", "SPI Trigger Settings", 424},
        {15, RegisterUARTTrigDialogs, "UART_Trigger", "UART Trigger Settings", 416},
        {27, RegisterSMBusTrigDialogs, "SMBus_Trigger", "SMBus Trigger Settings", 307},
        {35, RegisterRFFETrigDialogs, "RFFE_Trigger", "MIPI RFFE Trigger Settings", 348},
        {17, RegisterSDTrigDialogs, "SD_Trigger", "SD/eMMC Trigger Settings", 532},
        {10, RegisterI2SLinI3CTrigDialogs, "I2S_Trigger", "I2S Trigger Settings", 78, "pbOK"},
        {11, RegisterI2SLinI3CTrigDialogs, "LIN_Trigger", "LIN Trigger Settings", 297},
        {32, RegisterI2SLinI3CTrigDialogs, "I3C_Trigger", "MIPI I3C Trigger Settings", 307},
        {49, RegisterI2SLinI3CTrigDialogs, "I3C_Trigger", "MCTP over I3C Trigger Settings", 307},
        {50, RegisterI2SLinI3CTrigDialogs, "I3C_Trigger", "MCTP over SMBus/I2C Trigger Settings", 307},
        {13, RegisterProfibusTrigDialogs, "ProfiBus_Trigger", "ProfiBus Trigger Settings", 399},
        {16, RegisterUSB11TrigDialogs, "USB11_Trigger", "USB 1.1 Trigger Settings", 297},
        {44, RegisterSENTTrigDialogs, "SENT_Trigger", "SENT Trigger Settings", 288},
        {25, RegisterUSBPDTrigDialogs, "USBPD_Trigger", "USB PD Trigger Settings", 320},
        {22, RegisterESPITrigDialogs, "eSPI_Trigger", "eSPI Trigger Settings", 584},
        {39, RegisterMIITrigDialogs, "MII_Trigger", "MII/RMII/RGMII Trigger Settings", 528, "bnOK", "btnTXCH"},
        {23, RegisterLPCMDIOModbusPMBusTrigDialogs, "LPC_Trigger", "LPC Trigger Settings", 324},
        {12, RegisterLPCMDIOModbusPMBusTrigDialogs, "MDIO_Trigger", "MDIO Trigger Settings", 212},
        {33, RegisterLPCMDIOModbusPMBusTrigDialogs, "ModBus_Trigger", "ModBus Trigger Settings", 416},
        {28, RegisterLPCMDIOModbusPMBusTrigDialogs, "PMBus_Trigger", "PMBus Trigger Settings", 307},
        {42, RegisterSetupHoldTrigDialogs, "SetupHold_Trigger", "Setup and Hold Vioaltion Trigger Settings", 116,
         "bnOK", nullptr, false},
        {21, RegisterSFlashTrigDialogs, "SFlash_Trigger", "Serial Flash / SPI NAND Flash Trigger Settings", 516},
        {30, RegisterSPMITrigDialogs, "SPMI_Trigger", "MIPI SPMI Trigger Settings", 464},
        {26, RegisterSVI2TrigDialogs, "SVI2_Trigger", "SVI2 Trigger Settings", 284},
        {36, RegisterDUZ3TrigDialogs, "DUZ3_Trigger", "DUZ3 Trigger Settings", 216},
        {24, RegisterSVIDTrigDialogs, "SVID_Trigger", "SVID Trigger Settings", 216},
    };
    for (const KitFamily &f : families) {
        SCOPED_TRACE(f.className);
        ClearTrigDialogs();
        f.registerDialogs();
        connect();
        QString className;
        dialogs.actOnNextDialog([&](QDialog &d) {
            className = QString::fromLatin1(d.metaObject()->className());
            // The channel boxes are the program's; the first enabled one on channel 6.
            const auto firstBoxOnSix = [](QDialog &boxes) {
                // Stops at the first enabled box, so exactly one channel becomes 6 and the others
                // keep their defaults. A disabled box is passed over, because it is not one the
                // user could change in this state.
                for (QSpinBox *picker : boxes.findChildren<QSpinBox *>())
                    if (picker->metaObject()->className() == QByteArray("JxSpinBox") && picker->isEnabled()) {
                        picker->setValue(6);
                        break;
                    }
            };
            if (f.channelButton) {
                // The action for the second dialog is arranged while the first one is still open.
                // It must be in place before the button is clicked, because the click opens the
                // channel settings.
                dialogs.actOnNextDialog([firstBoxOnSix](QDialog &settings) {
                    firstBoxOnSix(settings);
                    settings.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
                });
                d.findChild<QAbstractButton *>(QLatin1String(f.channelButton))->click();
            } else {
                firstBoxOnSix(d);
            }
            const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
            if (!grabs.isEmpty()) {
                d.show();
                QCoreApplication::processEvents();
                d.grab().save(QString::fromLocal8Bit(grabs) + "/trigger_type_" + QString::number(f.type) + ".png");
            }
            // Clicked last, after the channel is set and the picture taken, since it closes the
            // dialog and writes the block.
            d.findChild<QPushButton *>(QLatin1String(f.okButton))->click();
        });
        emit menu.sig_TrigTypeSelected(f.type);
        EXPECT_EQ(className.toStdString(), f.className);
        // With a channel settings dialog two entries were added to the list, so the family's own
        // dialog is the last but one; otherwise it is the last.
        ASSERT_FALSE(dialogs.shownDialogs().isEmpty());
        // (A channel settings dialog opened from the family's dialog is shown after it.)
        EXPECT_EQ(dialogs.shownDialogs().at(f.channelButton ? dialogs.shownDialogs().size() - 2
                                                            : dialogs.shownDialogs().size() - 1)
                      .title.toStdString(),
                  f.title);
        // A copy, because a second dialog is built on it below and gets a pointer to it. The
        // controller's own record is not touched by that.
        jx::triggers::ClauseTrigRecord trig = capture->CurrentTrigger();
        EXPECT_EQ(trig.trigType, uint32_t(f.type));
        // The capture runs in the type's own mode.
        for (const TypeRow &r : kTypes)
            if (r.type == f.type) {
                // The expected id comes from the table at the top, so the program's dialogs and
                // the test dialogs are held to the same ids.
                EXPECT_EQ(capture->UniqueId(), r.id);
            }
        const std::vector<uint8_t> block = capture->FwTrigBlock();
        ASSERT_EQ(block.size(), f.blockSize);
        TrigDialogArgs args;
        args.record = &trig;
        args.channels = 16;
        // Builds a fresh dialog from the finished record. If its block equals the controller's,
        // the record alone carries everything the block needs, and nothing depends on the state of
        // the dialog that was shown.
        std::unique_ptr<QDialog> again = CreateTrigDialog(f.type, args);
        // Protocol and simple dialogs have different base classes that both offer BuildFwBlock.
        // One of the two casts gives null, and the lines below use whichever succeeded.
        auto *family = dynamic_cast<VirtualClauseTrig_UI *>(again.get());
        auto *simple = dynamic_cast<VirtualSimpleTrig_UI *>(again.get());
        ASSERT_TRUE(family || simple);
        // Checked before the comparison, which reads this many bytes from both blocks.
        ASSERT_EQ(size_t(family ? family->GetFwBlockSize() : simple->GetFwBlockSize()), f.blockSize);
        const std::unique_ptr<uint8_t[]> built = family ? family->BuildFwBlock() : simple->BuildFwBlock();
        EXPECT_EQ(std::memcmp(block.data(), built.get(), f.blockSize), 0);
        if (f.headerChannels) {
            // The channel numbers lie in block bytes 8 to 11. Which of the four gets the 6 depends
            // on the order of the boxes in the dialog, so any of them will do.
            EXPECT_TRUE(std::find(block.begin() + 8, block.begin() + 12, uint8_t(6)) != block.begin() + 12);
        } else {
            // The setup and hold block starts with a 16-bit clock mask, low byte first. Channel 6
            // sets bit 6, so the first byte is 64 and the second 0.
            EXPECT_EQ(block[0] | (block[1] << 8), 1 << 6);
        }
    }
    ClearTrigDialogs();
}

// The protocol analyser's captures turned into the kit families' default triggers.
TEST_F(TriggerSelection, TheKitFamiliesDefaultRecordsForTheProtocolAnalyser)
{
    ClearTrigDialogs();
    RegisterSPITrigDialogs();
    RegisterUARTTrigDialogs();
    RegisterSMBusTrigDialogs();
    RegisterI2SLinI3CTrigDialogs();
    int32_t channels[128];
    // Unused entries are -1, and only the first four have a channel. Taking an entry from the
    // wrong place would therefore give -1 or a neighbouring number.
    std::fill(std::begin(channels), std::end(channels), -1);
    channels[0] = 4;
    channels[1] = 5;
    channels[2] = 6;
    channels[3] = 7;
    // Reads through memcpy, because many of the record offsets used here are odd.
    auto i32 = [](const jx::triggers::ClauseTrigRecord &r, int offset) {
        int32_t v;
        std::memcpy(&v, jx::triggers::RecordBytes(r) + offset, 4);
        return v;
    };
    jx::triggers::ClauseTrigRecord spi;
    // The channel map is in the order CS, MOSI, MISO, clock, but the record stores the clock
    // first: entry 3 goes to byte 328 and entries 0 to 2 follow from 332.
    MakeDefaultTrigRecord(&spi, 2260, 0, 100000000, channels, false, nullptr, 0);
    EXPECT_EQ(spi.trigType, 14u);
    EXPECT_EQ(i32(spi, 332), 4);   // CS
    EXPECT_EQ(i32(spi, 336), 5);   // MOSI
    EXPECT_EQ(i32(spi, 340), 6);   // MISO
    EXPECT_EQ(i32(spi, 328), 7);   // Clock
    // The block is encoded for 200 MHz although the capture ran at 100 MHz.
    EXPECT_EQ(spi.encodeSampleRate, 200000000u);

    uint8_t params[440] = {};
    params[416] = 4;   // 8 data bits
    params[420] = 2;   // Even
    params[428] = 1;   // idle low
    jx::triggers::ClauseTrigRecord uart;
    MakeDefaultTrigRecord(&uart, 0x41004E2, 115200, 200000000, channels, false, params, 440);
    EXPECT_EQ(uart.trigType, 15u);
    EXPECT_EQ(i32(uart, 329), 4);
    EXPECT_EQ(i32(uart, 333), 5);
    EXPECT_EQ(jx::triggers::RecordBytes(uart)[346], 2);
    EXPECT_EQ(jx::triggers::RecordBytes(uart)[338] & 0x80, 0x80);
    uint16_t spb = 0;
    std::memcpy(&spb, jx::triggers::RecordBytes(uart) + 339, 2);
    // Samples per bit at 200 MHz: 200000000 / 115200 is 1736.1, stored as 1736.
    EXPECT_EQ(spb, 1736);

    jx::triggers::ClauseTrigRecord smbus;
    MakeDefaultTrigRecord(&smbus, 2390, 100000, 100000000, channels, true, nullptr, 0);
    EXPECT_EQ(smbus.trigType, 27u);
    EXPECT_EQ(i32(smbus, 329), 4);
    EXPECT_EQ(i32(smbus, 333), 5);
    EXPECT_EQ(jx::triggers::RecordBytes(smbus)[328], 1);
    EXPECT_EQ(jx::triggers::RecordBytes(smbus)[344] & 0x20, 0x20);
    // Added to the families already registered, which stay available; the registry is cleared only
    // at the start and the end of this test.
    RegisterLPCMDIOModbusPMBusTrigDialogs();
    jx::triggers::ClauseTrigRecord pmbus;
    MakeDefaultTrigRecord(&pmbus, 2350, 100000, 100000000, channels, true, nullptr, 0);
    EXPECT_EQ(pmbus.trigType, 28u);
    EXPECT_EQ(i32(pmbus, 329), 4);   // PMBCLK
    EXPECT_EQ(i32(pmbus, 333), 5);   // PMBDAT
    EXPECT_EQ(jx::triggers::RecordBytes(pmbus)[328], 1);
    EXPECT_EQ(jx::triggers::RecordBytes(pmbus)[344] & 0x20, 0x20);
    EXPECT_EQ(pmbus.encodeSampleRate, 200000000u);

    // RFFE's default record is what the engine writes itself: the type, the rate, the set flag.
    RegisterRFFETrigDialogs();
    jx::triggers::ClauseTrigRecord rffe;
    MakeDefaultTrigRecord(&rffe, 2510, 0, 100000000, channels, false, nullptr, 0);
    EXPECT_EQ(rffe.trigType, 35u);
    EXPECT_EQ(rffe.sampleRate, 100000000u);
    EXPECT_EQ(rffe.captureFlags & 1u, 1u);
    // The channel map is not used here: a channel taken from it would give 4 and not 0.
    EXPECT_EQ(i32(rffe, 329), 0);
    EXPECT_EQ(jx::triggers::RecordBytes(rffe)[340], 0);
    jx::triggers::ClauseTrigRecord i2s;
    MakeDefaultTrigRecord(&i2s, 2310, 0, 100000000, channels, false, nullptr, 0);
    EXPECT_EQ(i2s.trigType, 10u);
    EXPECT_EQ(i32(i2s, 240), 4);   // SCK
    EXPECT_EQ(i32(i2s, 244), 5);   // WS
    EXPECT_EQ(i32(i2s, 248), 6);   // SD
    EXPECT_EQ(jx::triggers::RecordBytes(i2s)[252], 0x40);
    EXPECT_EQ(jx::triggers::RecordBytes(i2s)[158], 1);

    RegisterUSBPDTrigDialogs();
    jx::triggers::ClauseTrigRecord usbpd;
    MakeDefaultTrigRecord(&usbpd, 2430, 300000, 200000000, channels, false, nullptr, 0);
    EXPECT_EQ(usbpd.trigType, 25u);
    EXPECT_EQ(usbpd.sampleRate, 200000000u);
    // This family has its own encoding rate of 10 MHz, while the sample rate stays 200 MHz. The
    // half bit is counted at the sample rate: 200000000 / 300000 / 2 is 333.3, stored as 333.
    EXPECT_EQ(usbpd.encodeSampleRate, 10000000u);
    EXPECT_EQ(i32(usbpd, 329), 4);
    uint16_t usbpdHalf = 0;
    std::memcpy(&usbpdHalf, jx::triggers::RecordBytes(usbpd) + 333, 2);
    EXPECT_EQ(usbpdHalf, 333);
    EXPECT_EQ(jx::triggers::RecordBytes(usbpd)[337], 29);
    EXPECT_EQ(jx::triggers::RecordBytes(usbpd)[338], 0x40);
    RegisterUSB11TrigDialogs();
    jx::triggers::ClauseTrigRecord usb11;
    MakeDefaultTrigRecord(&usb11, 2400, 12000000, 100000000, channels, false, nullptr, 0);
    EXPECT_EQ(usb11.trigType, 16u);
    EXPECT_EQ(usb11.sampleRate, 100000000u);
    EXPECT_EQ(i32(usb11, 329), 4);
    EXPECT_EQ(i32(usb11, 333), 5);
    EXPECT_EQ(jx::triggers::RecordBytes(usb11)[337], 67);   // the timing of the capture's rate
    EXPECT_EQ(jx::triggers::RecordBytes(usb11)[339], 0x02);
    EXPECT_EQ(jx::triggers::RecordBytes(usb11)[340], 0x40);
    uint8_t linParams[440] = {};
    linParams[416] = 2;   // "LIN 1.3"
    jx::triggers::ClauseTrigRecord lin;
    MakeDefaultTrigRecord(&lin, 2320, 19200, 100000000, channels, false, linParams, 440);
    EXPECT_EQ(lin.trigType, 11u);
    EXPECT_EQ(i32(lin, 328), 4);
    EXPECT_EQ(i32(lin, 112), 19200);
    EXPECT_EQ(jx::triggers::RecordBytes(lin)[332], 0x20);
    EXPECT_EQ(jx::triggers::RecordBytes(lin)[333] & 0x20, 0);
    uint16_t linSpb = 0;
    std::memcpy(&linSpb, jx::triggers::RecordBytes(lin) + 334, 2);
    // 200000000 / 19200 is 10416.7, so the result is rounded and not cut. At the capture's own 100
    // MHz it would be about 5208.
    EXPECT_EQ(linSpb, 10417);   // timed for 200 MHz
    jx::triggers::ClauseTrigRecord i3c;
    MakeDefaultTrigRecord(&i3c, 2460, 12500000, 100000000, channels, true, nullptr, 0);
    EXPECT_EQ(i3c.trigType, 32u);
    EXPECT_EQ(i3c.encodeSampleRate, 200000000u);
    EXPECT_EQ(i32(i3c, 329), 4);   // SCL
    EXPECT_EQ(i32(i3c, 333), 5);   // SDA
    EXPECT_EQ(jx::triggers::RecordBytes(i3c)[328], 1);
    EXPECT_EQ(jx::triggers::RecordBytes(i3c)[344], 0x20);
    EXPECT_EQ(jx::triggers::RecordBytes(i3c)[345], 0);
    RegisterProfibusTrigDialogs();
    uint8_t profibusParams[440] = {};
    profibusParams[8] = 1;     // data from the UART port
    profibusParams[420] = 1;   // start bit high
    jx::triggers::ClauseTrigRecord profibus;
    MakeDefaultTrigRecord(&profibus, 2360, 12000000, 100000000, channels, false, profibusParams, 440);
    EXPECT_EQ(profibus.trigType, 13u);
    EXPECT_EQ(profibus.sampleRate, 100000000u);
    EXPECT_EQ(i32(profibus, 329), 4);
    EXPECT_EQ(jx::triggers::RecordBytes(profibus)[328], 1);
    uint16_t profibusWords[3] = {};
    // Three 16-bit words are read in one go from bytes 333 to 338. The first is the samples per
    // bit at 200 MHz: 200000000 / 12000000 is 16.7, rounded to 17.
    std::memcpy(profibusWords, jx::triggers::RecordBytes(profibus) + 333, 6);
    EXPECT_EQ(profibusWords[0], 17);
    EXPECT_EQ(profibusWords[1], 8);
    EXPECT_EQ(profibusWords[2], 0x8040);
    // eSPI: CS#, SCLK, I/O 0-3, Alert, and the automatic delay with a stored packet.
    RegisterESPITrigDialogs();
    uint8_t espiParams[600] = {};
    const uint64_t espiRate = 200000000;
    std::memcpy(espiParams + 16, &espiRate, 8);
    espiParams[483] = 0x80;
    espiParams[490] = 0x20;
    espiParams[493] = 5;       // op-code type PUT_VWIRE
    espiParams[497 + 1] = 0x04;
    // The map begins with CS# and then SCLK, while the record holds SCLK at 329 and CS# at 333, so
    // these two change places. Alert, entry 6, lies at 329 + 6 * 4 = 353.
    int32_t espiChannels[7] = {4, 5, 6, 7, 8, 9, 10};
    jx::triggers::ClauseTrigRecord espi;
    MakeDefaultTrigRecord(&espi, 2410, 0, 200000000, espiChannels, false, espiParams, 600);
    EXPECT_EQ(espi.trigType, 22u);
    EXPECT_EQ(espi.sampleRate, 200000000u);
    EXPECT_EQ(i32(espi, 329), 5);   // SCLK
    EXPECT_EQ(i32(espi, 333), 4);   // CS#
    EXPECT_EQ(i32(espi, 353), 10);  // Alert
    EXPECT_EQ(jx::triggers::RecordBytes(espi)[357], 0x81);
    // The op-code type set at byte 493 of the parameters arrives at record byte 124, and the
    // packet byte set at 498 arrives at 365.
    EXPECT_EQ(jx::triggers::RecordBytes(espi)[124], 5);
    EXPECT_EQ(jx::triggers::RecordBytes(espi)[231], 1);
    EXPECT_EQ(jx::triggers::RecordBytes(espi)[365], 0x04);

    // MII: the channels, interface and directions come from the MII parameter block; a capture
    // with a trigger option starts on the start of frame.
    RegisterMIITrigDialogs();
    uint8_t miiParams[576] = {};
    const uint64_t miiRate = 250000000;
    std::memcpy(miiParams + 16, &miiRate, 8);
    // Writes 23 consecutive channels, 40 to 62, from byte 408 of the parameters. Distinct numbers
    // make a shifted or shortened copy visible: the first must arrive at record byte 328 and the
    // last at 328 + 4 * 22 = 416.
    for (int s = 0; s < 23; ++s) {
        const int32_t channel = 40 + s;
        std::memcpy(miiParams + 408 + 4 * s, &channel, 4);
    }
    miiParams[501] = 1;     // RMII
    miiParams[504] = 0x40;  // CRC error
    miiParams[570] = 1;     // receive shown
    jx::triggers::ClauseTrigRecord mii;
    // No channel map is passed and the rate is 0. The record gets 200 MHz, not the 250 MHz stored
    // in the parameters.
    MakeDefaultTrigRecord(&mii, 2530, 0, 0, nullptr, false, miiParams, 576);
    EXPECT_EQ(mii.trigType, 39u);
    EXPECT_EQ(mii.sampleRate, 200000000u);   // the conversion's rate when it was given none
    EXPECT_EQ(mii.captureFlags & 1u, 1u);
    EXPECT_EQ(i32(mii, 328), 40);
    EXPECT_EQ(i32(mii, 328 + 4 * 22), 62);
    EXPECT_EQ(jx::triggers::RecordBytes(mii)[490], 0x48);
    EXPECT_EQ(jx::triggers::RecordBytes(mii)[488], 0x40);
    ClearTrigDialogs();
}
