// Configuration changes as a whole: the real capture configuration dialogs opened from the
// memory button and driven by QTest, the refresh without a dialog, the remote commands' channel
// count and storage choice, and the series' volts/div and offset rules.
#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDialogDoor.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/Lp4wConfigDlg.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ZuvConfigDlg.h"
#include "apps/mixscope/logicanalyser/capture/engine/QuickEnvSetting.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestTrigDialogs.h"
#include "common/labels/CHINFO.h"
#include "core/settings/tests/ShellFolderFixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

// Held in 64 bits so that products past 32 bits stay exact: 4096 * kMiB is already 2^32.
constexpr int64_t kMiB = int64_t(1) << 20;

// The controller under test lives in `capture`. connect() builds it and hooks its signals to the
// recorders below, a test scripts the next dialog through actOnNextDialog(), and askConfig() then
// plays the memory button from record to applied choice. The script has to be in place before
// askConfig(), because the dialog opens and closes inside that call.
class ConfigChange : public StandInCapture<ShellFolderTest>
{
protected:
    void SetUp() override
    {
        StandInCapture::SetUp();
        useDocumentFolder();
        // A static flag outlives a test, so it is set here and again in TearDown; otherwise one
        // test's unticked box could reach the next.
        ZuvConfigDlg::fUpdateChInfo = true;
        RegisterTestTrigDialogs({2, 3}, {8}, {});
        connect();
    }
    void TearDown() override
    {
        // The controller holds a pointer to the window, so it is destroyed before the base takes
        // its own parts down.
        capture.reset();
        ClearTrigDialogs();
        SetSeriesConfigDialogRunner(nullptr);
        ZuvConfigDlg::fUpdateChInfo = true;
        StandInCapture::TearDown();
    }
    // Replaces the controller by a fresh one with one instrument, number 1, and empties the
    // recorders. Tests with several rows call it once per row so that signal counts start from
    // zero, and tests that change window.model call it afterwards so that the new controller is
    // built under that model. The name hides QObject::connect, hence the qualified calls.
    void connect()
    {
        capture = std::make_unique<ZUV_LaCapture>(&window);
        int vm[1] = {1};
        capture->setVMIndex(vm, 1);
        // Both masks are written in decimal, so logic channels 0xFFFF without analog channels on
        // one instrument read "65535,0,1".
        QObject::connect(capture.get(), &ZUV_LaCapture::sig_UpdateZuvChMask,
                         [this](int la, int dso, int n) { masks << QString("%1,%2,%3").arg(la).arg(dso).arg(n); });
        QObject::connect(capture.get(), &ZUV_LaCapture::sig_UpdateZD5TDsoChCfg, [this] { ++seriesSignals; });
        QObject::connect(capture.get(), &ZUV_LaCapture::sig_UpdateCaptureInfoPic, [this] { ++pictures; });
        // The + binds before the <<, so text and state form one entry per signal, such as
        // "Disabled off".
        QObject::connect(capture.get(), &ZUV_LaCapture::sig_UpdateGlitchFilter,
                         [this](const QString &text, bool off) { glitch << text + (off ? " off" : " on"); });
        // Comes last because setting up the new controller, and the old one's destruction in the
        // assignment above, may call the instrument too; tests see just the calls made after
        // connect().
        standIn.reset();
        masks.clear();
        glitch.clear();
        seriesSignals = pictures = 0;
    }
    // The memory button as the window answers it: the dialog over the capture's record, then
    // the choice handed to the capture.
    void askConfig()
    {
        const LaCaptureConfig record = capture->BeginConfigChange();
        const ConfigDialogOutcome chosen =
            RunCaptureConfigDialog(record, capture->TriggerType(), &toolbar, capture->IsSeries());
        // The outcome is passed even when the dialog was cancelled. A null pointer means something
        // else, the refresh without a dialog: with a depth of 0, a cancel leaves 0 while the
        // refresh makes it 250 MiB.
        capture->onMemoryChanged(&chosen);
    }
    // Finds a widget of the dialog by object name and type, at any depth. A name that does not
    // match is recorded as a failure with EXPECT, since ASSERT cannot be used in a function that
    // returns a value.
    template <class W>
    static W *Child(QDialog &d, const char *name)
    {
        W *w = d.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::unique_ptr<ZUV_LaCapture> capture;
    // Handed to the dialog as its parent, which the first test checks through hadParent.
    QWidget toolbar;
    // One entry per signal received, so an empty list means that the signal was not sent and a
    // size of 1 that it was sent once.
    QStringList masks, glitch;
    int seriesSignals = 0, pictures = 0;
};

} // namespace

// Follows a typed threshold the whole way: 2.5 V in the spin box becomes 2500 in the controller's
// thresholds and in the call to instrument 1.
TEST_F(ConfigChange, TheConfigurationDialogAcceptedByQTestIsAppliedToControllerAndInstrument)
{
    capture->ApplyCaptureConfig(DeviceRamConfig(0xFFFF, 0));
    // Drops the calls made by ApplyCaptureConfig, so a threshold call found below comes from the
    // accepted dialog.
    standIn.reset();
    // Names a folder for pictures of the dialog. When the variable is unset or empty, no picture
    // is taken and the test checks the same things.
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    dialogs.actOnNextDialog([&](QDialog &d) {
        QDoubleSpinBox *volts = Child<QDoubleSpinBox>(d, "spThresGrp1");
        // The typed digits have to replace the old value; without the selection they would be
        // inserted into it.
        volts->selectAll();
        QTest::keyClicks(volts, "2.5");
        if (!grabs.isEmpty()) {
            d.show();
            d.grab().save(QString::fromLocal8Bit(grabs) + "/config_from_memory_button.png");
        }
        QTest::mouseClick(Child<QPushButton>(d, "bnOK"), Qt::LeftButton);
    });
    askConfig();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "ZuvConfigDlg");
    EXPECT_TRUE(dialogs.shownDialogs()[0].hadParent);
    EXPECT_EQ(capture->Thresholds()[0], 2500);
    const auto sent = standIn.callsOf("paSetLAThresholdEx");
    // Searched for in the list instead of compared with all of it, so threshold calls for other
    // groups do not matter here.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "paSetLAThresholdEx(1,2500,0)"), sent.end());
    LaCaptureConfig now;
    capture->FillCaptureConfig(&now);
    // The record counts whole MiB and the controller bytes; the two have to describe the same
    // depth after the dialog.
    EXPECT_EQ(int64_t(now.iMemoryMB) * kMiB, capture->MemoryDepth());
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(masks, (QStringList{"65535,0,1"})) << "the labels follow the masks";
    EXPECT_EQ(glitch, (QStringList{"Disabled off"}));
}

// SetUp leaves the flag true, so the box starts ticked and one click unticks it. The rest of the
// choice is still applied, which the one picture shows.
TEST_F(ConfigChange, LabelsDoNotFollowWhenTheUserUnticksTheChoice)
{
    dialogs.actOnNextDialog([&](QDialog &d) {
        QTest::mouseClick(Child<QCheckBox>(d, "ckUpdateChInfo"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(d, "bnOK"), Qt::LeftButton);
    });
    askConfig();
    EXPECT_TRUE(masks.isEmpty());
    EXPECT_EQ(pictures, 1);
}

// The depth of 0 serves as a marker: a refresh would replace it by 250 MiB, so finding it
// unchanged shows that the cancel stopped before that step. The single paSelectProtocol call is
// the mode being selected again.
TEST_F(ConfigChange, ACancelledDialogOnlySelectsTheModeAgain)
{
    capture->SetMemoryDepth(0);
    askConfig(); // rejected: nothing scripted
    EXPECT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(capture->MemoryDepth(), 0);
    EXPECT_EQ(pictures, 0);
    EXPECT_TRUE(glitch.isEmpty());
    EXPECT_EQ(standIn.callsOf("paSelectProtocol").size(), 1u);
}

TEST_F(ConfigChange, TheSeriesDialogAcceptedByQTestRoundsTheMemoryForAnalogChannels)
{
    // The model is set before connect(), so that the new controller is a series one and the series
    // dialog opens.
    window.model = 500;
    connect();
    RegisterSeriesConfigDialog();
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    dialogs.actOnNextDialog([&](QDialog &d) {
        if (!grabs.isEmpty()) {
            d.show();
            d.grab().save(QString::fromLocal8Bit(grabs) + "/series_config_from_memory_button.png");
        }
        QTest::mouseClick(Child<QPushButton>(d, "bnOK"), Qt::LeftButton);
    });
    askConfig();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "Lp4wConfigDlg");
    EXPECT_EQ(seriesSignals, 1);
    const int64_t depth = capture->MemoryDepth();
    // The rounding applies with analog channels alone, so the check depends on the selection. A
    // power of two shares no bit with the number below it: 0x200 & 0x1FF is 0, while 0x300 & 0x2FF
    // leaves 0x200.
    if (capture->DsoSel() != 0) {
        EXPECT_EQ(depth & (depth - 1), 0) << "a power of two: " << depth;
    }
}

TEST_F(ConfigChange, SeriesMemoryWithAnalogChannelsBecomesAPowerOfTwo)
{
    window.model = 500;
    struct Row
    {
        int64_t depth;
        uint32_t dso;
        int64_t after;
    };
    // With analog channels the depth goes up to the next power of two, and one that is already a
    // power stays, down to 1 = 2^0. The row past 2^32 needs 64-bit arithmetic. An empty depth ends
    // at 256 MiB, which is the refresh's 250 MiB rounded up. Without analog channels 300 MiB stays
    // as it is.
    const Row rows[] = {{300 * kMiB, 1, 512 * kMiB}, {256 * kMiB, 1, 256 * kMiB}, {300 * kMiB, 0, 300 * kMiB},
                        {(int64_t(1) << 32) + 1, 1, int64_t(1) << 33}, {1, 1, 1}, {0, 1, 256 * kMiB}};
    for (const Row &r : rows) {
        connect();
        capture->ApplyCaptureConfig(DeviceRamConfig(0xFF, r.dso));
        capture->SetMemoryDepth(r.depth);
        capture->onMemoryChanged(nullptr);
        EXPECT_EQ(capture->MemoryDepth(), r.after) << r.depth << " with " << r.dso;
        EXPECT_EQ(seriesSignals, 1);
        EXPECT_TRUE(masks.isEmpty());
    }
}

// A null outcome stands for the refresh. It still sends the picture and the filter text once each,
// but leaves the labels alone, as no user chose to update them.
TEST_F(ConfigChange, ARefreshWithoutADialogGivesAnEmptyMemoryTwoHundredFiftyMebibytes)
{
    capture->SetMemoryDepth(0);
    capture->onMemoryChanged(nullptr);
    EXPECT_EQ(capture->MemoryDepth(), 250 * kMiB);
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(seriesSignals, 0);
    EXPECT_EQ(glitch.size(), 1);
    EXPECT_TRUE(masks.isEmpty());
}

// Both rows hold the same filter entries, so the text can differ only through the rate used: 20 ns
// is two periods at the configured 100 MHz, 10 ns two periods at 200 MHz.
TEST_F(ConfigChange, TheGlitchFilterIsDescribedAtTwoHundredMegahertzWithAnalogChannels)
{
    for (const auto &[dso, text] : std::vector<std::pair<uint32_t, QString>>{{0, "20 ns on"}, {1, "10 ns on"}}) {
        connect();
        capture->ApplyCaptureConfig(DeviceRamConfig(0xFF, dso)); // 100 MHz
        capture->GlitchFilter()[0] = 1;
        capture->GlitchFilter()[16] = 2;
        capture->onMemoryChanged(nullptr);
        EXPECT_EQ(glitch, QStringList{text}) << dso;
    }
}

TEST_F(ConfigChange, SynchronousClocksFallBackToFreeRunForOtherTriggers)
{
    struct Row
    {
        uint32_t type;
        int32_t clock;
        uint32_t after;
    };
    // With a clock other than 0, types 2, 3 and 4 are kept while 7 and 8 become 0, free run. The
    // row {8, 0, 8} shows that type 8 itself is accepted when the clock is 0.
    const Row rows[] = {{8, 3, 0}, {8, 0, 8}, {2, 3, 2}, {3, 3, 3}, {4, 3, 4}, {0, 3, 0}, {7, 1, 0}};
    for (const Row &r : rows) {
        connect();
        capture->setClockMode(r.clock);
        // Written straight into the trigger, past any setter, so it is the refresh that has to
        // bring type and clock into agreement.
        capture->CurrentTrigger().trigType = r.type;
        capture->onMemoryChanged(nullptr);
        EXPECT_EQ(capture->CurrentTrigger().trigType, r.after) << r.type << " at clock " << r.clock;
    }
}

TEST_F(ConfigChange, ChannelCountsFromTheRemoteCommand)
{
    struct Row
    {
        int n;
        int64_t rate;
        bool transitional;
        uint32_t laSel;
        int32_t dataWidth;
    };
    // The mask gets the lowest n bits and is full from 32 on, so 40 and 60 both give 0xFFFFFFFF
    // while the width still follows the real count. Transitional storage adds 8 bits before the
    // width is chosen: 16 + 8 = 24 goes to 32, 30 + 8 = 38 to 64, and 60 + 8 = 68 is past 64 and
    // is kept.
    const Row rows[] = {
        {16, 100000000, true, 0xFFFF, 32},      // 24 -> 32
        {30, 100000000, true, 0x3FFFFFFF, 64},  // 38 -> 64
        {60, 100000000, true, 0xFFFFFFFF, 68},  // 68 stays
        {16, 100000000, false, 0xFFFF, 16},
        {32, 100000000, false, 0xFFFFFFFF, 32},
        {40, 100000000, false, 0xFFFFFFFF, 40}, // the width follows the count
        {16, 500000000, false, 0xFFFF, 32},     // two samples per 250 MHz clock
        {0, 100000000, false, 0, 0},
    };
    for (const Row &r : rows) {
        connect();
        // Starts with analog channels 0x3 selected, so that a DsoSel() of 0 afterwards shows the
        // command clearing them, even for a count of 0.
        LaCaptureConfig c = DeviceRamConfig(0xF, 0x3);
        c.i64SampleRate = r.rate;
        capture->ApplyCaptureConfig(c);
        // Set before the count: switching it on with analog channels selected replaces the masks
        // itself, and the count must have the last word on them.
        capture->setTransitionalStorage(r.transitional);
        capture->setLaChannelCount(r.n);
        EXPECT_EQ(capture->LaSel(), r.laSel) << r.n;
        EXPECT_EQ(capture->DsoSel(), 0u);
        EXPECT_EQ(capture->DataWidth(), r.dataWidth) << r.n << (r.transitional ? " transitional" : "");
    }
    connect();
    capture->ApplyCaptureConfig(DeviceRamConfig(0xF, 0x3));
    const int32_t width = capture->DataWidth();
    // The controller is new and its width was noted just before, so masks, width and picture count
    // together show that -1 is ignored and not taken as a huge count.
    capture->setLaChannelCount(-1);
    EXPECT_EQ(capture->LaSel(), 0xFu) << "a negative count changes nothing";
    EXPECT_EQ(capture->DsoSel(), 0x3u);
    EXPECT_EQ(capture->DataWidth(), width);
    EXPECT_EQ(pictures, 0);
}

// Switching on drops the analog channels and widens logic 0xF to 0xFFFF. Switching off clears the
// flag bit (value 2) but does not bring the earlier masks back.
TEST_F(ConfigChange, TransitionalStorageWithAnalogChannelsRecordsSixteenLogicChannels)
{
    capture->ApplyCaptureConfig(DeviceRamConfig(0xF, 0x3));
    capture->setTransitionalStorage(true);
    EXPECT_NE(capture->CurrentTrigger().captureFlags & 2u, 0u);
    EXPECT_EQ(capture->LaSel(), 0xFFFFu);
    EXPECT_EQ(capture->DsoSel(), 0u);
    capture->setTransitionalStorage(false);
    EXPECT_EQ(capture->CurrentTrigger().captureFlags & 2u, 0u);
    EXPECT_EQ(capture->LaSel(), 0xFFFFu) << "without analog channels the masks stay";
}

TEST_F(ConfigChange, DefaultLogicRateFollowsTheSampleWord)
{
    struct Row
    {
        int32_t word;
        int channels;
        bool transitional;
        int64_t rate;
    };
    // For 16 channels, wider words allow faster rates. Transitional words carry 8 bits more for
    // the same rate: 136 matches 128 at 1 GHz, and 40 matches 32 at 200 MHz.
    const Row rows[] = {{256, 16, false, 2000000000}, {32, 16, false, 200000000}, {256, 16, true, 2000000000},
                        {64, 16, false, 500000000},   {40, 16, true, 200000000},  {128, 16, false, 1000000000},
                        {136, 16, true, 1000000000}};
    for (const Row &r : rows) {
        standIn.setResult("paGetInfo", 19, 1);
        standIn.setBytes("paGetInfo", 19, &r.word, 4);
        EXPECT_EQ(capture->defaultLaSampleRate(r.channels, r.transitional), r.rate) << r.word;
    }
    ZUV_LaCapture none(&window);
    EXPECT_EQ(none.defaultLaSampleRate(16, false), 200000000) << "no instrument: no word";
}

// Despite the name, the step is the smallest one not below the value at the probe tip: 1000001
// goes to 2000000. The value is divided by the probe factor, stepped, then multiplied back: 300000
// / 2.5 = 120000, step 200000, result 500000. Results are held between the 2000 and 10000000
// steps, and a factor of 0 or less counts as 1.
TEST(SeriesScales, NearestVoltDivStep)
{
    const std::tuple<int64_t, double, int64_t> rows[] = {
        {3000000, 10, 5000000},   {1000, 1, 2000},           {15, 10, 20000},         {200000000, 1, 10000000},
        {1000000, 1, 1000000},    {1000001, 1, 2000000},     {10000000, 1, 10000000}, {1999, 1, 2000},
        {2000, 1, 2000},          {3000000, 0, 5000000},     {3000000, -2, 5000000},  {300000, 2.5, 500000}};
    for (const auto &[v, p, out] : rows)
        EXPECT_EQ(NearestVoltDivStep(v, p), out) << v << " at " << p;
}

// The limit in divisions depends on the scale at the probe tip, in microvolts. Steps of 1 V and
// 100 mV stop at 15 divisions (15 V and 1.5 V), steps of 2 V and 200 mV at 75 (150 V and 15 V).
// The sign is kept, a factor of 0 counts as 1, and a scale of 0 gives an offset of 0.
TEST(SeriesScales, ClampedOffsetDiv)
{
    const std::tuple<int64_t, double, double, double> rows[] = {
        {1000000, 1, 2.0, 2.0},    {1000000, 1, 20, 15.0},  {2000000, 1, 100, 75.0}, {100000, 1, 20, 15.0},
        {100000, 1, -20, -15.0},   {0, 1, 3, 0.0},          {1000000, 0, 20, 15.0},  {10000000, 10, -20, -15.0},
        {200000, 1, 100, 75.0}};
    for (const auto &[v, p, o, out] : rows)
        EXPECT_DOUBLE_EQ(ClampedOffsetDiv(v, p, o), out) << v << " at " << p << " offset " << o;
}

TEST_F(ConfigChange, TheFilledRecordCarriesTheFactsTheDialogsLayOutFrom)
{
    struct Row
    {
        int32_t model;
        int devices;
        int32_t max, min, step;
        int32_t dsoChannels;
        uint64_t maxRate;
    };
    window.maxRate = 1000000000;
    // Threshold limits follow the model. The window's 1 GHz is offered with one instrument; with
    // two or three the rate stops at 200 MHz. The series counts four analog inputs per instrument,
    // so two give 8, while the other models report 16 whatever the number of instruments.
    const Row rows[] = {{403, 1, 20000000, -20000000, 10000, 16, 1000000000},
                        {443, 1, 40000000, -40000000, 20000, 16, 1000000000},
                        {500, 2, 30000000, -30000000, 20000, 8, 200000000},
                        {403, 3, 20000000, -20000000, 10000, 16, 200000000}};
    for (const Row &r : rows) {
        window.model = r.model;
        ZUV_LaCapture c(&window);
        int vm[3] = {1, 2, 3};
        c.setVMIndex(vm, r.devices);
        LaCaptureConfig config;
        c.FillCaptureConfig(&config);
        EXPECT_EQ(config.iThresMax_uv, r.max) << r.model;
        EXPECT_EQ(config.iThresMin_uv, r.min);
        EXPECT_EQ(config.iThresStep_uv, r.step);
        EXPECT_EQ(config.iDsoChCnt, r.dsoChannels);
        EXPECT_EQ(config.i64MaxSampleRate, r.maxRate);
        EXPECT_EQ(config.iPCMemoryMB, (250000000u - 327680u) / 1024u);
    }
    // The controller from SetUp already exists, so this also shows that the window's memory is
    // read when the record is filled, not when the controller is built.
    window.memory = 8000ull << 20;
    LaCaptureConfig config;
    capture->FillCaptureConfig(&config);
    EXPECT_EQ(config.i64DevMemory, 4000ull << 20) << "4000 MiB at most";
}

// A stream to PC memory may take what the main window's memory manager reports as usable, less
// 320 MiB; a window without a main window plans with 250,000,000 KiB.
TEST_F(ConfigChange, ThePcMemoryOfferedIsTheMainWindowsUsableMemoryLessItsReserve)
{
    // The reserve of 327680 KiB is taken off first and the rest cut to whole MiB: 4000000 - 327680
    // = 3672320 KiB, or 3586.25, gives 3586, and 2047 KiB left gives 1. Less than the reserve
    // gives 0; an unsigned subtraction would wrap to a huge size. The value -1 stands for a window
    // without a main window.
    const struct
    {
        int64_t usableKiB;
        uint32_t mib;
    } rows[] = {{-1, (250000000u - 327680u) / 1024u}, {4000000, 3586}, {327680 + 2047, 1},
                {327680, 0}, {300000, 0}, {0, 0}};
    for (const auto &r : rows) {
        window.usableKiB = r.usableKiB;
        LaCaptureConfig config;
        capture->FillCaptureConfig(&config);
        EXPECT_EQ(config.iPCMemoryMB, r.mib) << r.usableKiB << " KiB usable";
    }
}

// A fresh controller stores into the instrument's memory: its dialog opens on Store to Device
// RAM without the stream-speed warning. Stream to PC RAM, once chosen, offers the usable PC
// memory at the slider's end, and the default channels (four logic and two analog at 50 MHz,
// 175 MB/s) are too fast for it.
TEST_F(ConfigChange, AFreshControllerStoresToDeviceMemoryWithoutTheStreamWarning)
{
    window.usableKiB = 4000000;
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *deviceRam = Child<QRadioButton>(d, "raStoreDevRam");
        auto *pcRam = Child<QRadioButton>(d, "raStreamPCRam");
        auto *warning = Child<QLabel>(d, "lbStreamSpeedWarning");
        auto *memory = Child<QProgressBar>(d, "pbMemory");
        if (!grabs.isEmpty())
            d.grab().save(QString::fromLocal8Bit(grabs) + "/config_fresh_defaults.png");
        EXPECT_TRUE(deviceRam->isChecked());
        // isVisibleTo() asks whether the label would show once the dialog does, so the answer does
        // not depend on the dialog being on screen at this moment.
        EXPECT_FALSE(warning->isVisibleTo(&d));
        pcRam->click();
        Child<QSlider>(d, "slMemory")->setValue(100);
        EXPECT_EQ(memory->format().toStdString(), "3586 MB (100%)");
        EXPECT_TRUE(warning->isVisibleTo(&d));
        if (!grabs.isEmpty())
            d.grab().save(QString::fromLocal8Bit(grabs) + "/config_fresh_stream.png");
        QTest::mouseClick(Child<QPushButton>(d, "bnCancel"), Qt::LeftButton);
    });
    askConfig();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    // PC RAM was chosen in the dialog, but Cancel was clicked, so the controller still stores to
    // the device.
    EXPECT_EQ(capture->LaWorkMode(), LA_WORK_DEVICE_RAM);
}

// With no logic channels named, analog capture takes channels 0 to 3 of both kinds. The single
// threshold given is spread over all 16 entries.
TEST_F(ConfigChange, AQuickEnvironmentWithoutLogicChannelsRecordsChannelsZeroToThree)
{
    QuickEnvSetting env;
    env.fAnalogCapture = true;
    env.fClearMasks = true;
    env.i64Threshold[0] = (int64_t(7) << 32) | 1200; // only the low 32 bits count
    env.iTrigType = 2;
    // The environment sets the trigger type but carries no position here, so 40 has to survive the
    // change.
    capture->CurrentTrigger().triggerPosition = 40;
    // Streaming to PC memory decides the protocol expected below: with analog channels it is 2730,
    // where device memory would select 2731.
    capture->setLAWorkMode(LA_WORK_PC_RAM);
    EXPECT_TRUE(capture->applyQuickEnv(env));
    EXPECT_EQ(capture->LaSel(), 0xFu);
    EXPECT_EQ(capture->DsoSel(), 0xFu);
    EXPECT_EQ(capture->GetSampleRate(false), 200000000) << "analog capture chooses 200 MHz";
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(capture->Thresholds()[i], 1200);
    const auto &t = capture->CurrentTrigger();
    EXPECT_EQ(t.trigType, 2u);
    EXPECT_EQ(t.triggerPosition, 40u);
    EXPECT_EQ(t.captureFlags, 1u) << "accepted, no transitional storage with analog capture";
    EXPECT_EQ(uint64_t(jx::triggers::LaRecordOf(t)->levelRise[0].low), 1u);
    EXPECT_EQ(capture->FwTrigBlock().size(), 412u);
    EXPECT_EQ(capture->UniqueId(), 2730u);
    EXPECT_EQ(standIn.callsOf("paEnableNoPAMode"), (std::vector<std::string>{"paEnableNoPAMode(1,1)"}));
    EXPECT_EQ(standIn.callsOf("paSelectProtocol"), (std::vector<std::string>{"paSelectProtocol(1,2730)"}))
        << "analog channels were selected before, streaming to PC memory";
    // The table entry is indexed by the trigger type. It must equal the current trigger byte for
    // byte, so the environment's trigger is stored there as well as made current.
    EXPECT_EQ(std::memcmp(&capture->TrigTable().Entry(2), &t, sizeof t), 0);
}

// The environment never mentions storage; naming logic channels alone switches it to transitional.
// Just the three named bits of the mask are checked, so other channels may be on too. The
// controller's width and the one sent to the instrument have to agree.
TEST_F(ConfigChange, AQuickEnvironmentOfLogicChannelsUsesTransitionalStorage)
{
    QuickEnvSetting env;
    env.i64SampleRate = 100000000;
    env.fClearMasks = true;
    env.logicChannels = {0, 1, 2};
    env.iTrigType = 9;
    EXPECT_TRUE(capture->applyQuickEnv(env));
    EXPECT_EQ(capture->DsoSel(), 0u);
    EXPECT_EQ(capture->LaSel() & 0x7u, 0x7u);
    EXPECT_NE(capture->CurrentTrigger().captureFlags & 2u, 0u);
    EXPECT_EQ(capture->DataWidth(), 32);
    EXPECT_EQ(standIn.callsOf("paSetChWidth"), (std::vector<std::string>{"paSetChWidth(1,32)"}));
    EXPECT_EQ(capture->CurrentTrigger().trigType, 9u);
}

TEST_F(ConfigChange, SeriesAnalogScalesFollowTheirLabels)
{
    window.model = 500;
    connect();
    CHINFO synced, unsynced, logic, outside;
    // Analog channels are numbered from 8192 and logic channels from 0, so channel 8193 is entry 1
    // of the series' configuration.
    const int32_t ch1 = 8192 + 1, ch2 = 8192 + 2, ch40 = 8192 + 40, d0 = 0;
    synced.iType = kLabelScope;
    synced.uiFlags = kChFlagSyncHw;
    synced.SetChannels(&ch1, 1);
    synced.i64VoltDiv = 3000000; // at probe 10: 300 mV/div, the 500 mV step
    synced.iOffset = 25;         // 2.5 divisions
    unsynced = synced;
    unsynced.uiFlags = 0;
    unsynced.SetChannels(&ch2, 1);
    // On logic channel 0 with the same scale and flag as the synced label: if the type were
    // ignored, entry 0 of the analog configuration would change, which the last check would catch.
    logic = synced;
    logic.iType = kLabelSignal;
    logic.SetChannels(&d0, 1);
    outside = synced;
    outside.SetChannels(&ch40, 1);
    window.labels = {&synced, &unsynced, &logic, &outside};
    // A live reference next to a copy taken before the update, so that untouched entries can be
    // compared with their old values.
    LP4W_DSO_CH_CFG &cfg = capture->SeriesChannelConfig();
    const LP4W_DSO_CH_CFG before = cfg;
    capture->updateAnalogScalesFromLabels();
    EXPECT_EQ(cfg.i64VoltDiv[1], 5000000);
    EXPECT_DOUBLE_EQ(cfg.dbOffsetDiv[1], 2.5);
    EXPECT_EQ(cfg.i64VoltDiv[2], before.i64VoltDiv[2]) << "labels that do not follow the hardware";
    EXPECT_EQ(cfg.i64VoltDiv[0], before.i64VoltDiv[0]);
    // The list holds pointers to labels local to this test, while the window lives on into
    // TearDown.
    window.labels.clear();
}

// The folder goes through the record, an accepted dialog and back. A leading "c:" becomes "C:",
// while an absolute path without a drive and a relative one keep their first letter. Only the
// start is compared, which leaves open what may follow the folder.
TEST_F(ConfigChange, OnlyADriveLetterOfTheLoggerFolderIsCapitalised)
{
    for (const auto &[folder, kept] : std::vector<std::pair<QString, QString>>{
             {"c:/logs/", "C:/logs/"}, {"/home/user/logs/", "/home/user/logs/"}, {"data/", "data/"}}) {
        connect();
        LaCaptureConfig c = DeviceRamConfig(0xFFFF, 0);
        c.strLoggerDir = folder;
        capture->ApplyCaptureConfig(c);
        dialogs.actOnNextDialog([&](QDialog &d) { QTest::mouseClick(Child<QPushButton>(d, "bnOK"), Qt::LeftButton); });
        askConfig();
        LaCaptureConfig now;
        capture->FillCaptureConfig(&now);
        EXPECT_TRUE(now.strLoggerDir.startsWith(kept)) << now.strLoggerDir.toStdString();
    }
}
