// The capture configuration dialog driven as a user drives it: a record in, clicks, choices and
// keys, OK, and the record out compared whole with one typed from the rules. The settings file
// "UserEnv_LA.kzr" is real, in a document folder of the test's own.
#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDialogDoor.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgParts.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ZuvConfigDlg.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/tests/DialogTestSupport.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace P = ConfigDlgParts;

namespace {

// Typed as a 64-bit number so that products with it stay 64-bit: 2048 * kMiB is 2147483648, one
// more than a signed 32-bit int can hold.
constexpr uint64_t kMiB = 1u << 20;

// One instrument of 16 logic and 16 analog channels, 2048 MiB of device memory, ±20 V
// thresholds in 10 mV steps, a 1024 MiB capture at 200 MHz into device memory.
LaCaptureConfig Base()
{
    LaCaptureConfig c;
    c.iLaWorkMode = LA_WORK_DEVICE_RAM;
    c.iLASel = 0xFFFF;
    c.i64SampleRate = 200000000;
    c.i64DsoSampleRate = 50000000;
    // Thresholds are in microvolts, so 1600000 is 1.6 V. Entries 2 and 3, which belong to a second
    // instrument, keep the defaults of the record; scenarios with two instruments set them.
    c.i64Threshold_uv[0] = c.i64Threshold_uv[1] = 1600000;
    c.i32ClockMode = 0;
    c.dbExtClk = 100.0;
    // A percentage, the same number that the "90%" choice of cbTrigPos gives back as 90.
    c.iExtClkUnit = 2;
    c.strLoggerDir = QStringLiteral("/data/logs/");
    c.iMemoryMB = 1024;
    c.iPCMemoryMB = 4096;
    c.iTrigPos = 50;
    c.iLaChCnt = 16;
    c.iDsoChCnt = 16;
    c.i64DevMemory = 2048 * kMiB;
    c.i64MaxSampleRate = 2000000000;
    c.iDevCnt = 1;
    // The range and the step fix the scale of the threshold sliders: position p is -20 V plus p
    // times 10 mV. So 0 is -20 V, 1.6 V is position 2160 and 2.5 V is position 2250.
    c.iThresMax_uv = 20000000;
    c.iThresMin_uv = -20000000;
    c.iThresStep_uv = 10000;
    c.iDevSlot = 32;
    return c;
}

// What OK gives back for Base untouched: the settings, and of the facts only PC memory, device
// memory and the instrument count; the memory ratio of a device-memory capture.
LaCaptureConfig BaseOut()
{
    // Starts from Base so that a setting changed there is expected back without a second edit. A
    // new field that OK does not carry over has to be reset here, or every scenario fails on it.
    LaCaptureConfig c = Base();
    c.iLaChCnt = 0;
    c.iDsoChCnt = 0;
    c.i64MaxSampleRate = 0;
    c.iThresMax_uv = c.iThresMin_uv = c.iThresStep_uv = 0;
    c.iDevSlot = 0;
    c.dbMemRatio = 1.0;
    return c;
}

// Writes a record as one line of text, so that a failed whole-record comparison shows which field
// differs. Each arg() fills the lowest numbered marker still left, so the calls must stand in the
// order of the numbers. Masks are written in hexadecimal.
std::string Describe(const LaCaptureConfig &c)
{
    QString t = QStringLiteral("mode %1 la %2 ds %3 rate %4 dso %5 thr %6/%7/%8/%9 flags %10 zuv %11 clk %12 ext %13/%14 "
                               "dir '%15' mem %16 pc %17 pos %18 ratio %19 dev %20 cnt %21")
                    .arg(c.iLaWorkMode)
                    .arg(c.iLASel, 0, 16)
                    .arg(c.iDsoSel, 0, 16)
                    .arg(c.i64SampleRate)
                    .arg(c.i64DsoSampleRate)
                    .arg(c.i64Threshold_uv[0])
                    .arg(c.i64Threshold_uv[1])
                    .arg(c.i64Threshold_uv[2])
                    .arg(c.i64Threshold_uv[3])
                    .arg(c.ui32CaptureFlags)
                    .arg(c.ui32ZuvWorkMode, 0, 16)
                    .arg(c.i32ClockMode)
                    .arg(c.dbExtClk)
                    .arg(c.iExtClkUnit)
                    .arg(c.strLoggerDir)
                    .arg(c.iMemoryMB)
                    .arg(c.iPCMemoryMB)
                    .arg(c.iTrigPos)
                    .arg(c.dbMemRatio)
                    .arg(c.i64DevMemory)
                    .arg(c.iDevCnt);
    // The facts about the instrument stand apart from the settings, because most of them go into
    // the dialog and are expected back as zero.
    t += QStringLiteral(" facts %1/%2/%3/%4/%5/%6/%7")
             .arg(c.iLaChCnt)
             .arg(c.iDsoChCnt)
             .arg(c.i64MaxSampleRate)
             .arg(c.fExtChannel)
             .arg(c.iThresMax_uv)
             .arg(c.iThresStep_uv)
             .arg(c.iDevSlot);
    return t.toStdString();
}

QPushButton *OkButton(ZuvConfigDlg &d)
{
    return Child<QPushButton>(d, "bnOK");
}

// Takes the menu entry by its position, which works because the entries stand in the order of the
// i32ClockMode values: triggering entry 3 must give a record with i32ClockMode 3. An entry or
// separator put in between would shift the later ones.
QAction *ClockMode(ZuvConfigDlg &d, int mode)
{
    return Child<QPushButton>(d, "bnOPMode")->menu()->actions().at(mode);
}

// One row of the table. The test body applies in to Base, opens the dialog, runs act, presses OK
// and compares the result with BaseOut changed by out. Any of the three functions may be null,
// which means no change or no action.
struct Scenario
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *name;
    std::function<void(LaCaptureConfig &)> in;
    // Handed to the dialog's constructor beside the record. It decides some of what is offered: at
    // 1 GHz a value of 2 allows 8 or 16 channels, a value of 8 allows only 8.
    int trigType;
    std::function<void(ZuvConfigDlg &)> act; // clicks, choices and the checks on the way
    std::function<void(LaCaptureConfig &)> out; // BaseOut changed to what OK must give back
    const char *grab = nullptr;                  // picture of the dialog before OK
};

// Gives each test its own document folder, a fixed list of disk volumes, scripted modal dialogs
// and a known start value of the static fUpdateChInfo. The flag and the volume source are shared
// by the whole program, so both are set before a test and put back after it.
class ZuvConfigDlgTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        documents = useDocumentFolder();
        ZuvConfigDlg::fUpdateChInfo = true;
        // Fixed volumes keep the logger page independent of the machine that runs the test. The
        // second number is the one shown, in units of 2^30 bytes. The values cover rounding
        // (123.456), a thousands separator (1234.5), a volume of size zero that must not be
        // listed, and less than one unit (2^29 is 0.5).
        P::SetDiskVolumeSource([] {
            return QList<P::DiskVolume>{{"/", 500LL << 30, static_cast<int64_t>(123.456 * 1073741824.0)},
                                        {"/data", 4000LL << 30, static_cast<int64_t>(1234.5 * 1073741824.0)},
                                        {"/empty", 0, 0},
                                        {"/srv", 100LL << 30, 1LL << 29}};
        });
    }
    void TearDown() override
    {
        // The source is held outside the fixture, so without this call the made-up volumes would
        // still be there for whatever test runs next.
        P::SetDiskVolumeSource(nullptr);
        ZuvConfigDlg::fUpdateChInfo = true;
        ShellFolderTest::TearDown();
    }

    QString settingsPath() const { return documents + QStringLiteral("/Mirel/ZUV/UserEnv_LA.kzr"); }

    // The rows of the table are plain lambdas with no access to the fixture. They reach this
    // object through modalDialogs() and cast it back, which holds only while the fixture is alive.
    ScriptedModalDialogs dialogs;
    QString documents;
};

class ZuvConfigScenarios : public ZuvConfigDlgTest, public ::testing::WithParamInterface<Scenario>
{
};

} // namespace

TEST_P(ZuvConfigScenarios, RecordInActionsOkRecordOut)
{
    const Scenario &s = GetParam();
    LaCaptureConfig in = Base();
    // Calling an empty std::function throws, so each of the optional functions is tested before it
    // is used.
    if (s.in)
        s.in(in);
    // The dialog is not shown or executed here. That is why the rows ask isHidden(), which tells
    // whether a child was hidden explicitly, and not isVisible(), which is false for everything in
    // a window that is not shown.
    ZuvConfigDlg dlg(in, s.trigType);
    if (s.act)
        s.act(dlg);
    // A failed ASSERT inside act leaves only that lambda. Without this check the test would go on
    // to press OK on a dialog in the wrong state and report a second, misleading failure.
    if (HasFatalFailure())
        return;
    if (s.grab)
        ShowAndGrab(dlg, QString::fromLatin1(s.grab));
    // Runs after act, so an answer that act queued last is used by this click.
    OkButton(dlg)->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    LaCaptureConfig expected = BaseOut();
    if (s.out)
        s.out(expected);
    const LaCaptureConfig got = dlg.GetCaptureConfig();
    // The whole record is compared, so a setting that changes without being listed in out fails
    // the row too.
    EXPECT_TRUE(got == expected) << "got      " << Describe(got) << "\nexpected " << Describe(expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZuvConfigScenarios,
    ::testing::Values(
        Scenario{"UntouchedGivesTheSettingsBack", nullptr, 0,
                 [](ZuvConfigDlg &d) {
                     // The text counts megabits: 1024 MB times 8 is 8192 Mb. The percentage is the
                     // share of device memory, 1024 of 2048 MB.
                     EXPECT_EQ(Child<QProgressBar>(d, "pbMemory")->format(), "8192 Mb (50%)");
                     EXPECT_EQ(Child<QProgressBar>(d, "pbMemory")->value(), 50);
                     // 1024 MiB are 8589934592 bits. Shared by 16 channels that is 536870912
                     // samples each, which at 200 MHz last 2.684 s.
                     EXPECT_EQ(Child<QLabel>(d, "lbRecTime")->text(), "2.684s");
                     EXPECT_EQ(Child<QProgressBar>(d, "pbLAChSel")->text(), "16-Channel");
                     EXPECT_EQ(d.windowTitle(), "Capture Parameter Settings");
                 },
                 nullptr, "ZuvConfigDlg_one_instrument"},
        Scenario{"BothMasksZeroOpensWithChannel0",
                 [](LaCaptureConfig &c) { c.iLASel = 0; },
                 0,
                 [](ZuvConfigDlg &d) {
                     EXPECT_TRUE(Child<QPushButton>(d, "bnCh00")->isChecked());
                     // The number is padded to two digits, so the names run from bnCh01 to bnCh15.
                     for (int k = 1; k < 16; ++k)
                         EXPECT_FALSE(
                             Child<QPushButton>(d, QStringLiteral("bnCh%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1())
                                 ->isChecked());
                 },
                 nullptr},
        Scenario{"TwoInstrumentsShowTwoLineFacesAndNoOperatingMode",
                 [](LaCaptureConfig &c) {
                     c.iDevCnt = 2;
                     c.i64MaxSampleRate = 200000000;
                     // Equal thresholds on both instruments keep OK from asking whether to
                     // overwrite them; this row queues no answer for such a question.
                     c.i64Threshold_uv[2] = c.i64Threshold_uv[3] = 1600000;
                 },
                 0,
                 [](ZuvConfigDlg &d) {
                     // The logic button and the analog button of channel 5, which has the suffix
                     // _2, must carry the same face.
                     for (const char *name : {"bnCh05", "bnCh05_2"}) {
                         QPushButton *b = Child<QPushButton>(d, name);
                         EXPECT_TRUE(b->text().isEmpty());
                         const QFontMetrics m(b->font());
                         // The size is worked out from the button's own font, so the check holds
                         // whichever font the machine has: the width of "CH-00" plus 4, and two
                         // lines plus 11.
                         const QSize face(m.horizontalAdvance("CH-00") + 4, 2 * m.height() + 11);
                         EXPECT_EQ(b->iconSize(), face);
                         EXPECT_EQ(b->size(), face);
                         // Compared as images, pixel by pixel, with a face drawn for channel 5 in
                         // the same font.
                         EXPECT_EQ(b->icon().pixmap(face).toImage(), P::TwoLineChannelFace(b->font(), 5).toImage());
                     }
                     // With two instruments the clock mode, the external clock and both ways of
                     // streaming to the PC are taken away, which leaves capture into device
                     // memory.
                     for (const char *name : {"bnOPMode", "wdExtClk", "label_15", "label_13", "line_8",
                                              "raStreamPCRam", "raStreamPCHDD"})
                         EXPECT_TRUE(Child<QWidget>(d, name)->isHidden()) << name;
                 },
                 [](LaCaptureConfig &c) {
                     c.iDevCnt = 2;
                     c.i64Threshold_uv[2] = c.i64Threshold_uv[3] = 1600000;
                 },
                 "ZuvConfigDlg_two_instruments"},
        Scenario{"DifferentThresholdsOverwrittenWithYes",
                 [](LaCaptureConfig &c) {
                     c.iDevCnt = 2;
                     c.iLaChCnt = 32;
                     c.i64MaxSampleRate = 200000000;
                     // The second instrument has 2.5 V and 0.9 V where the first has 1.6 V twice.
                     // This difference is what makes OK ask.
                     c.i64Threshold_uv[2] = 2500000;
                     c.i64Threshold_uv[3] = 900000;
                 },
                 0,
                 [](ZuvConfigDlg &d) {
                     auto *script = static_cast<ScriptedModalDialogs *>(&modalDialogs());
                     // Answers are queued before the click, because the question is asked and
                     // answered within click().
                     script->answerNext(QMessageBox::No);
                     OkButton(d)->click();
                     EXPECT_EQ(d.result(), 0); // still open
                     // An ASSERT, since the lines below read entry 0 of the list.
                     ASSERT_EQ(script->shown().size(), 1);
                     EXPECT_EQ(script->shown()[0].title, "Overwrite settings");
                     EXPECT_EQ(script->shown()[0].text,
                               "Origin Threshold settings are different between devices,\r\nDo you wish to overwrite "
                               "the threshold settings for all devices?");
                     EXPECT_EQ(script->shown()[0].icon, QMessageBox::Warning);
                     // Waits for the OK that the test body presses after this lambda. It has to be
                     // the last answer queued here.
                     script->answerNext(QMessageBox::Yes);
                 },
                 [](LaCaptureConfig &c) {
                     c.iDevCnt = 2;
                     // Yes copies the first instrument's 1.6 V over the 2.5 V and 0.9 V of the
                     // second.
                     c.i64Threshold_uv[2] = c.i64Threshold_uv[3] = 1600000;
                 }},
        Scenario{"SynchronousModeReturns300MHz", nullptr, 0,
                 [](ZuvConfigDlg &d) {
                     ClockMode(d, 3)->trigger();
                     EXPECT_EQ(Child<QPushButton>(d, "bnOPMode")->text(), "Sync. Mode (Latch on CKI Rising)");
                     // The rate controls for the internal clock give way to those for the external
                     // clock, and the warning about synchronous mode appears.
                     EXPECT_TRUE(Child<QWidget>(d, "wdIntClkSR")->isHidden());
                     EXPECT_FALSE(Child<QWidget>(d, "wdExtClkSR")->isHidden());
                     EXPECT_FALSE(Child<QWidget>(d, "wdExtClk")->isHidden());
                     EXPECT_FALSE(Child<QWidget>(d, "lbSyncDisableWarn")->isHidden());
                     // No recording time can be worked out when the samples follow an outside
                     // clock.
                     EXPECT_EQ(Child<QLabel>(d, "lbRecTime")->text(), "---");
                     EXPECT_EQ(Child<QComboBox>(d, "cbLA_SR_2")->currentText(), "300MHz");
                 },
                 [](LaCaptureConfig &c) {
                     c.i32ClockMode = 3;
                     // The rate comes from the second list, cbLA_SR_2, which stands at 300MHz, and
                     // not from the 200 MHz the record was opened with.
                     c.i64SampleRate = 300000000;
                 },
                 "ZuvConfigDlg_sync_mode"},
        Scenario{"SyncModeUnchecksAnalogAndAsyncBringsThemBack",
                 [](LaCaptureConfig &c) { c.iDsoSel = 0x0005; },
                 0,
                 [](ZuvConfigDlg &d) {
                     // Mode 5 is synchronous and does not allow analog channels: 0 and 2, set by
                     // the mask 0x0005, are unchecked and locked.
                     ClockMode(d, 5)->trigger();
                     EXPECT_FALSE(Child<QPushButton>(d, "bnCh00_2")->isChecked());
                     EXPECT_FALSE(Child<QPushButton>(d, "bnCh02_2")->isEnabled());
                     // Mode 1 is asynchronous again. The dialog must have kept the earlier choice
                     // in the meantime, since both channels come back without a click and the mask
                     // 0x0005 is returned.
                     ClockMode(d, 1)->trigger();
                     EXPECT_TRUE(Child<QPushButton>(d, "bnCh00_2")->isChecked());
                     EXPECT_TRUE(Child<QPushButton>(d, "bnCh02_2")->isChecked());
                 },
                 [](LaCaptureConfig &c) {
                     c.iDsoSel = 0x0005;
                     c.i32ClockMode = 1;
                 }},
        Scenario{"DeviceRamCapsMemoryAtTheInstruments",
                 [](LaCaptureConfig &c) { c.iMemoryMB = 4000; },
                 0, nullptr, [](LaCaptureConfig &c) { c.iMemoryMB = 2048; }},
        Scenario{"MemorySliderTakesItsShareOfDeviceMemory", nullptr, 0,
                 [](ZuvConfigDlg &d) {
                     // 25% of 2048 MB is 512 MB, the value that goes into the record; the bar
                     // shows it as 512 times 8, or 4096 Mb.
                     Child<QSlider>(d, "slMemory")->setValue(25);
                     EXPECT_EQ(Child<QProgressBar>(d, "pbMemory")->format(), "4096 Mb (25%)");
                 },
                 [](LaCaptureConfig &c) { c.iMemoryMB = 512; }},
        Scenario{"Digital8ChecksChannels0To7",
                 [](LaCaptureConfig &c) { c.iDsoSel = 0x0001; },
                 0,
                 [](ZuvConfigDlg &d) {
                     QComboBox *quick = Child<QComboBox>(d, "cbQuickLACh");
                     EXPECT_TRUE(quick->isEnabled());
                     // The text has to match the entry in the list letter for letter, so it
                     // follows the dialog's spelling.
                     ASSERT_TRUE(ChooseText(quick, "Digitial x 8"));
                     // The box works as a menu of actions: after a choice it goes back to its
                     // heading, so the same action can be chosen again.
                     EXPECT_EQ(quick->currentText(), "Quick Setup");
                 },
                 [](LaCaptureConfig &c) {
                     // Eight channels are the low eight bits. The analog mask stays as it was,
                     // because this box acts on the logic channels only.
                     c.iLASel = 0x00FF;
                     c.iDsoSel = 0x0001;
                 }},
        Scenario{"DisableAllAnalogKeepsChannel0WithoutLogic",
                 [](LaCaptureConfig &c) {
                     c.iLASel = 0;
                     c.iDsoSel = 0x000F;
                 },
                 0,
                 [](ZuvConfigDlg &d) {
                     QComboBox *quick = Child<QComboBox>(d, "cbQuickDSCh");
                     ASSERT_TRUE(ChooseText(quick, "Disable All"));
                     EXPECT_EQ(quick->currentIndex(), 0);
                 },
                 [](LaCaptureConfig &c) {
                     c.iLASel = 0;
                     // Channel 0 stays checked although everything was to be disabled, because the
                     // logic mask is 0 and the capture would otherwise have no channel at all.
                     c.iDsoSel = 0x0001;
                 }},
        Scenario{"StreamingWithoutAnalogOffersNoRateBelow10MHz", nullptr, 0,
                 [](ZuvConfigDlg &d) {
                     QComboBox *rates = Child<QComboBox>(d, "cbLA_SR");
                     EXPECT_EQ(rates->count(), 15);
                     Child<QRadioButton>(d, "raStreamPCRam")->click();
                     EXPECT_EQ(rates->itemText(rates->count() - 1), "10MHz");
                     // The six rates below 10MHz are gone from the 15. The list is rebuilt when
                     // streaming is chosen, and the 200 MHz in use is still among the rest.
                     EXPECT_EQ(rates->count(), 9);
                     QCheckBox *tr = Child<QCheckBox>(d, "ckTrMode");
                     // Streaming logic channels alone forces transitional storage on: the box is
                     // checked and the user cannot change it.
                     EXPECT_TRUE(tr->isChecked());
                     EXPECT_FALSE(tr->isEnabled());
                     // One analog channel turns both rules round: the slow rates return, and
                     // transitional storage goes off with a text that gives the reason.
                     Child<QPushButton>(d, "bnCh00_2")->click();
                     EXPECT_EQ(rates->count(), 15);
                     EXPECT_EQ(rates->itemText(rates->count() - 1), "100KHz");
                     EXPECT_FALSE(tr->isChecked());
                     EXPECT_EQ(tr->text(), "Transitional Storage Disabled When Selected Analog Channel");
                 },
                 [](LaCaptureConfig &c) {
                     c.iLaWorkMode = LA_WORK_PC_RAM;
                     // The capture flags stay as in BaseOut, without the transitional flag,
                     // because an analog channel is selected when OK is pressed.
                     c.iDsoSel = 0x0001;
                 }},
        Scenario{"OneGigahertzLogicTriggerOffers8And16",
                 [](LaCaptureConfig &c) {
                     c.i64SampleRate = 1000000000;
                     c.fExtChannel = true;
                 },
                 2,
                 [](ZuvConfigDlg &d) {
                     QSlider *count = Child<QSlider>(d, "slLAChSel");
                     // The slider's positions are indexes into the counts on offer, not counts: 0
                     // stands for 8 channels and 1 for 16.
                     EXPECT_EQ(count->maximum(), 1);
                     EXPECT_EQ(Child<QProgressBar>(d, "pbLAChSel")->value(), 16);
                     EXPECT_TRUE(Child<QProgressBar>(d, "pbLAChSel")->isEnabled());
                     count->setValue(0);
                     EXPECT_EQ(Child<QProgressBar>(d, "pbLAChSel")->value(), 8);
                 },
                 [](LaCaptureConfig &c) {
                     // Eight channels come back as the mask 0x00FF. fExtChannel is a fact about
                     // the instrument and is not expected in the result.
                     c.iLASel = 0x00FF;
                     c.i64SampleRate = 1000000000;
                 }},
        Scenario{"OneGigahertzOtherTriggerOffersOnly8",
                 [](LaCaptureConfig &c) {
                     c.i64SampleRate = 1000000000;
                     c.fExtChannel = true;
                 },
                 8,
                 [](ZuvConfigDlg &d) {
                     // A maximum of 0 leaves a single position. The record opened with 16 channels
                     // is cut to 8 without any action by the user, hence 0x00FF in the result.
                     EXPECT_EQ(Child<QSlider>(d, "slLAChSel")->maximum(), 0);
                     EXPECT_FALSE(Child<QProgressBar>(d, "pbLAChSel")->isEnabled());
                 },
                 [](LaCaptureConfig &c) {
                     c.iLASel = 0x00FF;
                     c.i64SampleRate = 1000000000;
                 }},
        Scenario{"OneGigahertzStreamingOffers6And14",
                 [](LaCaptureConfig &c) {
                     c.iLaWorkMode = LA_WORK_PC_RAM;
                     c.i64SampleRate = 1000000000;
                     c.fExtChannel = true;
                 },
                 2,
                 [](ZuvConfigDlg &d) {
                     EXPECT_EQ(Child<QSlider>(d, "slLAChSel")->maximum(), 1);
                     // Streaming at 1 GHz offers two channels fewer than device memory does, 14 in
                     // place of 16 and 6 in place of 8. The mask 0xFFFF opens at the larger count.
                     EXPECT_EQ(Child<QProgressBar>(d, "pbLAChSel")->value(), 14);
                     Child<QSlider>(d, "slLAChSel")->setValue(0);
                     EXPECT_EQ(Child<QProgressBar>(d, "pbLAChSel")->value(), 6);
                     // Back to the larger count, so that the record shows 14 channels, the mask
                     // 0x3FFF.
                     Child<QSlider>(d, "slLAChSel")->setValue(1);
                 },
                 [](LaCaptureConfig &c) {
                     c.iLaWorkMode = LA_WORK_PC_RAM;
                     c.iLASel = 0x3FFF;
                     c.i64SampleRate = 1000000000;
                     // Logic channels alone are streamed, so the forced transitional storage shows
                     // up in the record as its flag.
                     c.ui32CaptureFlags = kCaptureFlagTransitional;
                     c.dbMemRatio = 2.5;
                 }},
        Scenario{"At250MHzAnalogIsUncheckedAndComesBack",
                 [](LaCaptureConfig &c) {
                     c.iLASel = 0x00FF;
                     c.iDsoSel = 0x0003;
                 },
                 0,
                 [](ZuvConfigDlg &d) {
                     // 250MHz is above what analog capture allows here, so all 16 analog buttons
                     // must be unchecked and locked, not only the two that were in use.
                     ASSERT_TRUE(ChooseText(Child<QComboBox>(d, "cbLA_SR"), "250MHz"));
                     for (int k = 0; k < 16; ++k) {
                         QPushButton *b = Child<QPushButton>(
                             d, QStringLiteral("bnCh%1_2").arg(k, 2, 10, QLatin1Char('0')).toLatin1());
                         EXPECT_FALSE(b->isChecked());
                         EXPECT_FALSE(b->isEnabled());
                     }
                     EXPECT_FALSE(Child<QWidget>(d, "lbSRDisableWarn")->isHidden());
                     EXPECT_TRUE(Child<QWidget>(d, "cbQuickDSCh")->isHidden());
                     // Taken here because the picture named in a row's grab field is made after
                     // act, when the rate is back at 200MHz.
                     ShowAndGrab(d, "ZuvConfigDlg_250MHz");
                     ASSERT_TRUE(ChooseText(Child<QComboBox>(d, "cbLA_SR"), "200MHz"));
                     EXPECT_TRUE(Child<QPushButton>(d, "bnCh00_2")->isChecked());
                     EXPECT_TRUE(Child<QPushButton>(d, "bnCh01_2")->isChecked());
                     // Channel 2 was not selected before. That it stays unchecked shows that the
                     // old mask 0x0003 came back and not simply every channel.
                     EXPECT_FALSE(Child<QPushButton>(d, "bnCh02_2")->isChecked());
                     EXPECT_TRUE(Child<QWidget>(d, "lbSRDisableWarn")->isHidden());
                 },
                 [](LaCaptureConfig &c) {
                     c.iLASel = 0x00FF;
                     c.iDsoSel = 0x0003;
                 }},
        Scenario{"HighRateOnOpenDropsAnalog",
                 [](LaCaptureConfig &c) {
                     c.i64SampleRate = 500000000;
                     // The analog mask is dropped when the dialog opens at 500 MHz, and the result
                     // has none. In the row before, the mask survives because the rate is lowered
                     // again before OK.
                     c.iDsoSel = 0x0003;
                 },
                 0, nullptr, [](LaCaptureConfig &c) { c.i64SampleRate = 500000000; }},
        Scenario{"RateZeroOpensAt200MHz",
                 [](LaCaptureConfig &c) {
                     // A rate of 0 is not usable. Both the logic and the analog rate open at 200
                     // MHz, so the result differs from BaseOut only in the analog rate, which
                     // there is 50 MHz.
                     c.i64SampleRate = 0;
                     c.i64DsoSampleRate = 0;
                 },
                 0, nullptr, [](LaCaptureConfig &c) { c.i64DsoSampleRate = 200000000; }},
        Scenario{"LoggerModeWithFolderAndOptions",
                 [](LaCaptureConfig &c) {
                     c.iLaWorkMode = LA_WORK_PC_DISK;
                     c.iDsoSel = 0x0101;
                     // Two options are set beforehand and a third is added by a click below. The
                     // result must hold all three, so a click may change its own bit only.
                     c.ui32ZuvWorkMode = kZuvHysteresisGroup2 | kZuvSenseGroup1;
                 },
                 41,
                 [](ZuvConfigDlg &d) {
                     EXPECT_TRUE(Child<QWidget>(d, "wdRAM")->isHidden());
                     EXPECT_FALSE(Child<QWidget>(d, "wdHDD")->isHidden());
                     EXPECT_TRUE(Child<QWidget>(d, "lbAnalogTrigWarning")->isHidden());
                     auto *script = static_cast<ScriptedModalDialogs *>(&modalDialogs());
                     // An empty path is what a cancelled folder chooser returns; the folder must
                     // then stay as it was.
                     script->chooseNext(QString());
                     Child<QToolButton>(d, "bnBrowseLoggerDir")->click();
                     EXPECT_EQ(Child<QLabel>(d, "lbLoggerDir")->text(), "/data/logs/");
                     script->chooseNext("/data");
                     Child<QToolButton>(d, "bnBrowseLoggerDir")->click();
                     // The chosen folder is stored with a slash at its end, as /data/logs/ was.
                     EXPECT_EQ(Child<QLabel>(d, "lbLoggerDir")->text(), "/data/");
                     ASSERT_EQ(script->shownChoosers().size(), 2);
                     EXPECT_EQ(script->shownChoosers()[0].caption, "Select Logger save directory");
                     // The chooser opens in the folder that is set at the moment.
                     EXPECT_EQ(script->shownChoosers()[0].dir, "/data/logs/");
                     EXPECT_EQ(script->shownChoosers()[0].kind, ShownChooser::ExistingDirectory);
                     QStringList rows;
                     for (QLabel *l : Child<QGroupBox>(d, "gbHDDInfo")->findChildren<QLabel *>())
                         rows << l->text();
                     // Name and space alternate in the order of the volumes. 123.456 is rounded to
                     // two decimals, 1234.5 gets a thousands comma and no trailing zero, and
                     // /empty is left out because its size is 0. Any further label in the group
                     // would break this list.
                     EXPECT_EQ(rows, QStringList({"/", "123.46 GB", "/data", "1,234.5 GB", "/srv", "0.5 GB"}));
                     Child<QCheckBox>(d, "ckHysteresisA")->click();
                 },
                 [](LaCaptureConfig &c) {
                     c.iLaWorkMode = LA_WORK_PC_DISK;
                     c.iLASel = 0xFFFF;
                     c.iDsoSel = 0x0101;
                     c.strLoggerDir = "/data/";
                     c.ui32ZuvWorkMode = kZuvHysteresisGroup1 | kZuvHysteresisGroup2 | kZuvSenseGroup1;
                 },
                 "ZuvConfigDlg_logger"},
        Scenario{"PresetAndTriggerPositionAndTypedThreshold", nullptr, 0,
                 [](ZuvConfigDlg &d) {
                     ASSERT_TRUE(ChooseText(Child<QComboBox>(d, "cbQuickThres"), "Vcc 1.8 V (Threshold 0.9 V)"));
                     // Typed after the preset, so that the 3.3 V is what stands for group 2 while
                     // group 1 keeps the preset's 0.9 V.
                     Child<QDoubleSpinBox>(d, "spThresGrp2")->setValue(3.3);
                     ASSERT_TRUE(ChooseText(Child<QComboBox>(d, "cbTrigPos"), "90%"));
                 },
                 [](LaCaptureConfig &c) {
                     c.i64Threshold_uv[0] = 900000;
                     c.i64Threshold_uv[1] = 3300000;
                     c.iTrigPos = 90;
                 }}),
    [](const ::testing::TestParamInfo<Scenario> &info) { return std::string(info.param.name); });

TEST_F(ZuvConfigDlgTest, ReturnAndKeypadEnterNeverPressOkAndEscapeRejects)
{
    ZuvConfigDlg dlg(Base(), 0);
    // The dialog has to be really shown and its events processed, or the focus and isVisible()
    // below would mean nothing.
    dlg.show();
    QCoreApplication::processEvents();
    QPushButton *ok = OkButton(dlg);
    ok->setFocus();
    // These keys go to the dialog itself. Space is not sent to the OK button further down, because
    // a focused push button is pressed by it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A})
        QTest::keyClick(&dlg, key);
    QTest::keyClick(&dlg, Qt::Key_Enter, Qt::KeypadModifier);
    // Keys that reach the focused OK button go on to the dialog, which drops them.
    QTest::keyClick(ok, Qt::Key_Return);
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(dlg.isVisible());
    // A dialog that has not been closed has the result 0, the same number as Rejected, so only
    // "not accepted" can be checked here.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(dlg.GetCaptureConfig() == Base()); // the copy is left as it was opened
}

TEST_F(ZuvConfigDlgTest, CancelDropsTheEdits)
{
    ZuvConfigDlg dlg(Base(), 0);
    // Position 0 is -20 V, far from the 1.6 V the dialog opened with. The edit lives in the
    // controls until OK, so the record read after Cancel must still say 1600000.
    Child<QSlider>(dlg, "slThresGrp1")->setValue(0);
    Child<QPushButton>(dlg, "bnCancel")->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.GetCaptureConfig().i64Threshold_uv[0], 1600000);
}

TEST_F(ZuvConfigDlgTest, UncheckedLabelUpdateIsWrittenAndOpensUncheckedNextTime)
{
    {
        // In a block of its own, so that this dialog is gone before the next one reads the file.
        ZuvConfigDlg dlg(Base(), 0);
        QCheckBox *update = Child<QCheckBox>(dlg, "ckUpdateChInfo");
        EXPECT_TRUE(update->isChecked());
        update->click();
        OkButton(dlg)->click();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(ZuvConfigDlg::fUpdateChInfo);
    // The bytes are compared exactly, line ends included: a heading with the key, then the value
    // closed by a semicolon.
    EXPECT_EQ(contents(settingsPath()), QByteArray("[ConfigUpdateChSelection]\r\n0;\r\n"));
    // A reader written in Python goes over the same file, so the format is checked by code other
    // than the one that wrote it.
    const jxtest::PythonRun read = jxtest::RunPython({QStringLiteral(KZR_READER), settingsPath()});
    ASSERT_TRUE(read.ok()) << read;
    EXPECT_EQ(read.out.trimmed(), QByteArray(R"([{"key": "ConfigUpdateChSelection", "text": "0", "block": null}])"));

    // The file decides, not what the program last remembered.
    ZuvConfigDlg::fUpdateChInfo = true;
    ZuvConfigDlg next(Base(), 0);
    EXPECT_FALSE(Child<QCheckBox>(next, "ckUpdateChInfo")->isChecked());
}

TEST_F(ZuvConfigDlgTest, AMissingKeyReadsAsCheckedWhateverTheProgramRemembered)
{
    // Set against the expected result: were the remembered value used when the file has no such
    // key, the box would open unchecked.
    ZuvConfigDlg::fUpdateChInfo = false;
    ZuvConfigDlg dlg(Base(), 0);
    EXPECT_TRUE(Child<QCheckBox>(dlg, "ckUpdateChInfo")->isChecked());
    // The file is already there though OK was never pressed, so opening the dialog is enough to
    // create it.
    EXPECT_TRUE(QFile::exists(settingsPath()));
}

TEST_F(ZuvConfigDlgTest, InformationButtonsShowTheirToolTipsAtOnce)
{
    ZuvConfigDlg dlg(Base(), 0);
    dlg.show();
    QCoreApplication::processEvents();
    for (const char *name : {"bnHystInfo", "bnSenseInfo", "bnStreamRAMInfo", "bnStreamHDDInfo"}) {
        QToolButton *b = Child<QToolButton>(dlg, name);
        ASSERT_FALSE(b->toolTip().isEmpty()) << name;
        // Takes away the tip of the button before, so that a visible tip points to this click. The
        // text is compared as well, since a tip left over would also count as visible.
        QToolTip::hideText();
        b->click();
        EXPECT_TRUE(QToolTip::isVisible()) << name;
        EXPECT_EQ(QToolTip::text(), b->toolTip()) << name;
    }
    const QString sense = Child<QToolButton>(dlg, "bnSenseInfo")->toolTip();
    // The tip describes both positions of the switch, OFF and ON, each with its own vertical range
    // and resolution, so each range must occur exactly once.
    EXPECT_EQ(sense.count("Vertical Range: +20V ~ -20V"), 1);
    EXPECT_EQ(sense.count("Vertical Range: +10V ~ -10V"), 1);
    EXPECT_EQ(sense.count("Resolution: "), 2);
    EXPECT_TRUE(sense.contains(">OFF<") && sense.contains(">ON<"));
    EXPECT_EQ(Child<QToolButton>(dlg, "bnHystInfo")->toolTip(),
              "Enable extra hysteresis on threshold to eliminate glitches on signal transitions, will also reduce "
              "the threshold sensitivity");
    // The tip label goes with a deferred delete, as the program's event loop would run it.
    QToolTip::hideText();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ZuvConfigDlgTest, ExternalClockUnitKeepsTheNumber)
{
    LaCaptureConfig in = Base();
    in.dbExtClk = 12.5;
    ZuvConfigDlg dlg(in, 0);
    QComboBox *unit = Child<QComboBox>(dlg, "cbExtClkUnit");
    QDoubleSpinBox *speed = Child<QDoubleSpinBox>(dlg, "spExtClk");
    EXPECT_EQ(unit->currentText(), "MHz");
    EXPECT_DOUBLE_EQ(speed->value(), 12.5);
    // A change of unit does not convert the number: 12.5 stays 12.5 and only its meaning changes.
    unit->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(speed->value(), 12.5);
    unit->setCurrentIndex(0);
    // Unit 0 allows no decimals, so the number is rounded to a whole one, 12.5 to 13.
    EXPECT_DOUBLE_EQ(speed->value(), 13.0);
    EXPECT_EQ(speed->decimals(), 0);
}

TEST_F(ZuvConfigDlgTest, NoUsableMemoryPutsTheSliderAtOne)
{
    LaCaptureConfig in = Base();
    in.iLaWorkMode = LA_WORK_PC_RAM;
    // Neither memory has any size, so no share can be worked out. The slider goes to 1, the bar
    // shows the 1024 MB of the record with 1%, and storing in device memory cannot be chosen.
    in.iPCMemoryMB = 0;
    in.i64DevMemory = 0;
    ZuvConfigDlg dlg(in, 0);
    EXPECT_EQ(Child<QSlider>(dlg, "slMemory")->value(), 1);
    EXPECT_TRUE(Child<QRadioButton>(dlg, "raStreamPCRam")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dlg, "raStoreDevRam")->isEnabled());
    EXPECT_EQ(Child<QProgressBar>(dlg, "pbMemory")->format(), "1024 MB (1%)");
}

TEST_F(ZuvConfigDlgTest, EightChannelInstrumentNamesTheSecondThresholdCki)
{
    LaCaptureConfig in = Base();
    in.iLaChCnt = 8;
    in.iDsoChCnt = 8;
    // The mask is cut down with the channel count, so that no channel is selected that the
    // instrument does not have.
    in.iLASel = 0xFF;
    ZuvConfigDlg dlg(in, 0);
    EXPECT_EQ(Child<QLabel>(dlg, "lbThresGrp2")->text(), "CKI");
    EXPECT_EQ(Child<QComboBox>(dlg, "cbQuickLACh")->count(), 4);
    EXPECT_EQ(Child<QComboBox>(dlg, "cbQuickDSCh")->count(), 6);
    // Everything that belongs to channels 8 to 15 is locked: the first button above the count and
    // the hysteresis box of the second group.
    EXPECT_FALSE(Child<QPushButton>(dlg, "bnCh08")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(dlg, "ckHysteresisB")->isEnabled());
    EXPECT_EQ(Child<QProgressBar>(dlg, "pbLAChSel")->value(), 8);
}

TEST_F(ZuvConfigDlgTest, TheControllersDoorRunsTheDialogThroughTheSeam)
{
    // Handed over beforehand, because the call below returns only after its dialog has closed.
    dialogs.actOnNextDialog([](QDialog &d) {
        Child<QSlider>(d, "slThresGrp1")->setValue(0);
        Child<QPushButton>(d, "bnOK")->click();
    });
    const ConfigDialogOutcome edited = RunCaptureConfigDialog(Base(), 0, nullptr, false);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "ZuvConfigDlg");
    EXPECT_TRUE(edited.accepted);
    // Position 0 of the slider is the lower limit of the range, -20 V.
    EXPECT_EQ(edited.config.i64Threshold_uv[0], -20000000);
    EXPECT_TRUE(edited.updateChInfo);

    const ConfigDialogOutcome cancelled = RunCaptureConfigDialog(Base(), 0, nullptr, false); // rejected by default
    EXPECT_FALSE(cancelled.accepted);
    // Compared with Base and not with BaseOut: without OK the record comes back as it went in,
    // facts included.
    EXPECT_TRUE(cancelled.config == Base());

    // The series dialog is a later family's: until it registers, a series run changes nothing.
    EXPECT_FALSE(RunCaptureConfigDialog(Base(), 0, nullptr, true).accepted);
    SetSeriesConfigDialogRunner([](const LaCaptureConfig &c, int trigType, QWidget *) {
        ConfigDialogOutcome o;
        // Accepts for one trigger type only, so an accepted outcome proves that the value was
        // passed on to the runner.
        o.accepted = trigType == 41;
        o.config = c;
        return o;
    });
    EXPECT_TRUE(RunCaptureConfigDialog(Base(), 41, nullptr, true).accepted);
    // The runner is kept outside the test, so it has to be removed before another test makes a
    // series run.
    SetSeriesConfigDialogRunner(nullptr);
    // Still the two dialogs from above: neither series run opened one.
    EXPECT_EQ(dialogs.shownDialogs().size(), 2);
}

TEST_F(ZuvConfigDlgTest, ThresholdsAreShownAndTypedWithAPointUnderACommaLocale)
{
    // A copy of the current default locale, kept so that it can be put back at the end.
    const QLocale previous;
    // Set before the dialog is built, because widgets take up the default locale when they are
    // created. German would write 1,60.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        ZuvConfigDlg dlg(Base(), 0);
        QDoubleSpinBox *spin = Child<QDoubleSpinBox>(dlg, "spThresGrp1");
        EXPECT_EQ(spin->text(), "1.60 V");
        // With the whole text selected, the typed characters replace it and are not added to it.
        spin->selectAll();
        QTest::keyClicks(spin, "2.5");
        EXPECT_DOUBLE_EQ(spin->value(), 2.5);
        // The slider follows the typed value: 2.5 V is 22.5 V above the lower limit, or 2250 steps
        // of 10 mV.
        EXPECT_EQ(Child<QSlider>(dlg, "slThresGrp1")->value(), 2250);
    }
    // The default locale holds for the whole program. The checks above are EXPECTs, which do not
    // leave the test, so this line is reached when one of them fails.
    QLocale::setDefault(previous);
}
