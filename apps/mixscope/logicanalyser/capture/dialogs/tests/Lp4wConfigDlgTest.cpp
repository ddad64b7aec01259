// The series configuration dialog driven as a user drives it: faces drawn offscreen and read at
// pixels computed from their geometry, the storage and rate rules as a table of scenarios, the
// quick analog selection, the Schmitt option, the channel count and the record that OK returns.
#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDialogDoor.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgParts.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/LP4W_ChannelSetting.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/Lp4wConfigDlg.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/tests/DialogTestSupport.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace P = ConfigDlgParts;

namespace {

// A 64-bit factor: 2048 * kMiB is 2147483648, one more than a signed 32-bit int can hold.
constexpr uint64_t kMiB = 1u << 20;

// Instruments of 16 logic and 4 analog channels, 2048 MiB of device memory each, ±30 V
// thresholds in 20 mV steps; every analog channel at 1 V/div with a ×1 probe, DC, full band.
LaCaptureConfig Series(uint32_t instruments = 1)
{
    LaCaptureConfig c;
    c.iLaWorkMode = LA_WORK_DEVICE_RAM;
    // One bit per logic channel: 0xFFFF selects all 16.
    c.iLASel = 0xFFFF;
    c.i64SampleRate = 100000000;
    c.i64DsoSampleRate = 100000000;
    // 1.6 V in microvolts. In 20 mV steps from -30 V this is slider position (1.6 + 30) / 0.02 =
    // 1580, the value the Schmitt test starts from.
    c.i64Threshold_uv[0] = c.i64Threshold_uv[1] = 1600000;
    c.strLoggerDir = QStringLiteral("/data/logs/");
    c.iMemoryMB = 1024;
    c.iPCMemoryMB = 4096;
    c.iTrigPos = 50;
    c.iLaChCnt = 16;
    // Only the analog count grows with the number of instruments: Series(8) gives 32 analog
    // channels while iLaChCnt stays 16.
    c.iDsoChCnt = static_cast<int32_t>(4 * instruments);
    c.i64DevMemory = 2048 * kMiB;
    c.i64MaxSampleRate = 2000000000;
    c.iDevCnt = instruments;
    c.iThresMax_uv = 30000000;
    c.iThresMin_uv = -30000000;
    c.iThresStep_uv = 20000;
    // Fills the scale and probe factor for the full range of kLp4wDsoChannels, not just for the
    // iDsoChCnt channels present, so a test can raise the instrument count or select other
    // channels without leaving a zero scale behind.
    for (int k = 0; k < kLp4wDsoChannels; ++k) {
        c.ZD5TChCfg.i64VoltDiv[k] = 1000000;
        c.ZD5TChCfg.dbProbeFactor[k] = 1.0;
    }
    return c;
}

// Surrounds each test with known process-wide state. The label-update flag and the disk volume
// source are static, so they outlive a dialog; both are set before a test and again after it,
// which keeps tests independent of the order they run in.
class Lp4wConfigDlgTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        Lp4wConfigDlg::fUpdateChInfo = true;
        // A fixed volume list keeps the dialogs from depending on the disks of the machine running
        // the tests. The LL suffix is needed because 500 << 30 does not fit in 32 bits.
        P::SetDiskVolumeSource([] { return QList<P::DiskVolume>{{"/", 500LL << 30, 123LL << 30}}; });
    }
    void TearDown() override
    {
        // The statics are put back before the base class takes down its own set-up, the reverse of
        // the order in SetUp.
        P::SetDiskVolumeSource(nullptr);
        Lp4wConfigDlg::fUpdateChInfo = true;
        ShellFolderTest::TearDown();
    }

    ScriptedModalDialogs dialogs;
};

QRgb At(const QImage &image, int x, int y)
{
    return image.pixel(x, y);
}

// Pixels drawn in one colour inside a rectangle: the text is smoothed, so its edge pixels carry
// the pen colour at partial coverage (compared unpremultiplied, within 2 per channel).
int CountColour(const QImage &image, const QRect &r, const QColor &colour)
{
    // Format_ARGB32 is not premultiplied, so a half-covered edge pixel shows the pen colour itself
    // again instead of a darkened one.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = plain.pixel(x, y);
            // The comparison adds 0 or 1. Pixels under half coverage are left out because undoing
            // the premultiplication loses precision as alpha falls: at alpha 128 one stored step
            // is already about 2 in the restored channel, which is also the tolerance used here.
            n += qAlpha(p) >= 128 && std::abs(qRed(p) - colour.red()) <= 2 &&
                 std::abs(qGreen(p) - colour.green()) <= 2 && std::abs(qBlue(p) - colour.blue()) <= 2;
        }
    return n;
}

// Font-dependent sizes of an analog channel face, in pixels: the number box, the scale text, the
// bandwidth marker and the side of the square box.
struct FaceGeometry
{
    int boxW, textW, bwW, side;
};

// Measures the same sample strings with the font under test, because text widths differ between
// machines and cannot be written as constants. The formulas have to stay in step with
// DrawAnalogChannelFace: if its layout changes, the size assertions in the face test fail first.
FaceGeometry GeometryOf(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics fm(font), bm(bold);
    FaceGeometry g;
    g.boxW = bm.horizontalAdvance(QStringLiteral("16")) + 4;
    g.textW = fm.horizontalAdvance(QStringLiteral("500mV"));
    g.bwW = fm.horizontalAdvance(QStringLiteral("BW"));
    // The box is as wide as a bold "16" plus margin, or as high as two text lines plus 2,
    // whichever is larger. With a 20 pixel boxW and 14 pixel lines, side is max(20, 30) = 30.
    g.side = std::max(g.boxW, 2 * fm.height() + 2);
    return g;
}

} // namespace

// ---- Faces -----------------------------------------------------------------------------------

struct FaceCase
{
    const char *name;
    bool bw, ac, selected, enabled;
    QColor box;       // inside the number box, away from the digits
    bool boxFilled;   // false: the box stays transparent
    // Also the expected colour of the scale text, since the test looks for this same colour there.
    QColor outline;
    // Expected colour of the upper marker: orange with the bandwidth flag set, grey without it.
    QColor bwColour;
};

// Needs no dialog fixture, as the face is drawn by a static function from its arguments alone.
class Lp4wFaces : public ::testing::TestWithParam<FaceCase>
{
};

// Draws one face per table row and samples it at places computed from the font metrics. A smoothed
// glyph has no predictable single pixel, so the box and outline are read as exact pixels, while
// text and markers are only required to contain some pixels of the expected colour.
TEST_P(Lp4wFaces, BoxOutlineAndMarkersFollowTheFlags)
{
    const FaceCase &c = GetParam();
    const QFont font(QStringLiteral("Arial"), 9);
    const QColor channel = SeriesChannelColor(2);
    const QImage face =
        Lp4wConfigDlg::DrawAnalogChannelFace(font, 2, channel, QStringLiteral("1V"), QStringLiteral("+0.00"), c.bw,
                                             c.ac, c.selected, c.enabled)
            .toImage();
    const FaceGeometry g = GeometryOf(font);
    // Fatal on purpose: the coordinates below are derived from g, so with a different image size
    // they would point at the wrong parts or outside the image.
    ASSERT_EQ(face.width(), g.boxW + g.textW + g.bwW + 14);
    ASSERT_EQ(face.height(), g.side + 4);

    // Inside the box, one pixel in from its top-left corner: no digit reaches there.
    const QRgb inside = At(face, 4, 4);
    // A box that is both selected and enabled takes the channel's colour, so those rows leave
    // FaceCase::box unset; only the disabled row needs its own value.
    if (c.boxFilled)
        EXPECT_EQ(QColor(inside).rgb(), (c.selected && c.enabled ? channel : c.box).rgb()) << c.name;
    else
        EXPECT_EQ(qAlpha(inside), 0) << c.name;
    // Column 2 at half height lies on the left edge of the box, where only the outline is drawn.
    EXPECT_EQ(QColor(At(face, 2, 2 + g.side / 2)).rgb(), c.outline.rgb()) << c.name;

    // The marker column starts 12 pixels after box and text and ends 2 before the right edge. With
    // boxW 20, textW 40 and bwW 16 the face is 90 wide, markX is 72, and the rectangles below
    // cover columns 70 to 89, exactly up to the last one.
    const int markX = g.boxW + g.textW + 12;
    const QRect top(markX - 2, 2, g.bwW + 4, g.side / 2);
    const QRect bottom(markX - 2, 2 + g.side / 2, g.bwW + 4, g.side / 2);
    EXPECT_GT(CountColour(face, top, c.bwColour), 0) << c.name;
    // The lower marker is orange for AC and DC alike, so c.ac does not enter here; the next test
    // checks that the two drawings differ.
    EXPECT_GT(CountColour(face, bottom, QColor(255, 146, 26)), 0) << c.name;
    // The scale text is drawn in the pen of the enabled state.
    const QRect text(g.boxW + 7, 2, g.textW, g.side / 2);
    EXPECT_GT(CountColour(face, text, c.outline), 0) << c.name;
}

// The "disabled" row is also selected, which shows that the disabled grey wins over the channel
// colour. The name function supplies the gtest suffix, so each name must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lp4wFaces,
    ::testing::Values(FaceCase{"selected", false, false, true, true, QColor(), true, Qt::black, QColor(191, 191, 191)},
                      FaceCase{"unselected", false, false, false, true, QColor(), false, Qt::black,
                               QColor(191, 191, 191)},
                      FaceCase{"disabled", false, false, true, false, QColor(128, 128, 128), true,
                               QColor(192, 192, 192), QColor(191, 191, 191)},
                      FaceCase{"bandwidth", true, false, true, true, QColor(), true, Qt::black, QColor(255, 146, 26)},
                      FaceCase{"ac", false, true, false, true, QColor(), false, Qt::black, QColor(191, 191, 191)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Lp4wFaces2, AcAndDcDifferOnlyInTheLowerMarker)
{
    const QFont font(QStringLiteral("Arial"), 9);
    const FaceGeometry g = GeometryOf(font);
    // Everything except ac is held constant, so a difference between the two images can come from
    // that flag alone.
    const auto draw = [&](bool ac) {
        return Lp4wConfigDlg::DrawAnalogChannelFace(font, 0, SeriesChannelColor(0), "1V", "+0.00", false, ac, true,
                                                    true)
            .toImage();
    };
    const QImage dc = draw(false), ac = draw(true);
    const int markX = g.boxW + g.textW + 12;
    // The left part stops one column short of the markers and must match exactly; the next line
    // requires a difference in the lower half of the marker column.
    EXPECT_EQ(dc.copy(0, 0, markX - 1, dc.height()), ac.copy(0, 0, markX - 1, ac.height()));
    EXPECT_NE(dc.copy(markX, 2 + g.side / 2, g.bwW, g.side / 2), ac.copy(markX, 2 + g.side / 2, g.bwW, g.side / 2));
}

// Three entries pin the start, a middle one and the end of the sixteen-colour table; the loop then
// covers the second round, where for example channel 16 has the colour of channel 0 and channel 31
// that of channel 15.
TEST(Lp4wFaces2, ChannelColoursRepeatEverySixteen)
{
    EXPECT_EQ(SeriesChannelColor(0), QColor(255, 255, 0));
    EXPECT_EQ(SeriesChannelColor(5), QColor(255, 127, 39));
    EXPECT_EQ(SeriesChannelColor(15), QColor(239, 228, 176));
    for (int k = 16; k < 32; ++k)
        EXPECT_EQ(SeriesChannelColor(k), SeriesChannelColor(k - 16)) << k;
}

TEST_F(Lp4wConfigDlgTest, AnalogButtonsSitFourToARowAndChannelZeroReadsOne)
{
    // Eight instruments are needed to reach bnCh31_2, the last of 32 analog buttons.
    Lp4wConfigDlg d(Series(8), 0);
    auto *grid = Child<QGridLayout>(d, "gridLayout_2");
    int row = 0, column = 0, rs = 0, cs = 0;
    // Channel k sits at row k / 4, column k % 4: channel 5 at (1, 1) and channel 31 at (7, 3).
    grid->getItemPosition(grid->indexOf(Child<QPushButton>(d, "bnCh05_2")), &row, &column, &rs, &cs);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    grid->getItemPosition(grid->indexOf(Child<QPushButton>(d, "bnCh31_2")), &row, &column, &rs, &cs);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 3);

    // Channel 0's face is the face of number 1, selected (the record selects no channel, so
    // only the colour box differs from a selected one).
    auto *b0 = Child<QPushButton>(d, "bnCh00_2");
    // Asking the icon for its pixmap at the button's own icon size gives the picture as the button
    // shows it.
    const QImage shown = b0->icon().pixmap(b0->iconSize()).toImage();
    const QImage one = Lp4wConfigDlg::DrawAnalogChannelFace(QFont(QStringLiteral("Arial"), 9), 0, SeriesChannelColor(0),
                                                            "1V", "+0.00", false, false, false, true)
                           .toImage();
    // QImage equality also compares the pixel format, so both sides are converted to one format
    // and only the pixels decide.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), one.convertToFormat(QImage::Format_ARGB32));
    // The counter-check: index 1 in channel 0's colour differs from the expected face only in its
    // number, so an unequal result proves that the digit on the button is really being compared.
    const QImage two = Lp4wConfigDlg::DrawAnalogChannelFace(QFont(QStringLiteral("Arial"), 9), 1, SeriesChannelColor(0),
                                                            "1V", "+0.00", false, false, false, true)
                           .toImage();
    EXPECT_NE(shown.convertToFormat(QImage::Format_ARGB32), two.convertToFormat(QImage::Format_ARGB32));
}

// ---- Storage rules ---------------------------------------------------------------------------

struct StorageCase
{
    const char *name;
    uint32_t instruments;
    // Bit k selects analog channel k in the record the dialog opens with.
    uint32_t dsoSel;
    // Index into the bnOPMode menu; 0 leaves the menu untouched.
    int clockMode;                                  // chosen from the menu after opening
    int trigType;
    // May be null when opening the dialog, and possibly the menu choice, is all the case needs.
    std::function<void(Lp4wConfigDlg &)> act;       // what the user does next
    // Called unconditionally, so each row has to supply one.
    std::function<void(Lp4wConfigDlg &)> check;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second ::testing::Test base beside the one Lp4wConfigDlgTest already has.
class Lp4wStorage : public Lp4wConfigDlgTest, public ::testing::WithParamInterface<StorageCase>
{
};

// Runs each scenario in a fixed order: open with the record, choose the clock mode, do the user's
// action, then check. The checks may go on operating the dialog, so several rows also cover the
// way back out of a state.
TEST_P(Lp4wStorage, ControlsFollowTheRules)
{
    const StorageCase &c = GetParam();
    LaCaptureConfig in = Series(c.instruments);
    in.iDsoSel = c.dsoSel;
    Lp4wConfigDlg d(in, c.trigType);
    d.show();
    if (c.clockMode > 0) {
        auto *menu = Child<QPushButton>(d, "bnOPMode")->menu();
        menu->actions()[c.clockMode]->trigger();
    }
    // Calling an empty std::function throws, so rows with a null action are skipped here.
    if (c.act)
        c.act(d);
    c.check(d);
}

namespace {

// isVisibleTo asks whether the widget would show if the dialog did, so a hidden container counts
// as well as the widget's own state. The name must exist, because the result of findChild is used
// unchecked.
bool Shown(Lp4wConfigDlg &d, const char *name)
{
    return d.findChild<QWidget *>(QLatin1String(name))->isVisibleTo(&d);
}
// isEnabled is also false when a parent widget is disabled, so this reports what the user can
// actually operate.
bool Enabled(Lp4wConfigDlg &d, const char *name)
{
    return d.findChild<QWidget *>(QLatin1String(name))->isEnabled();
}
QCheckBox *TrMode(Lp4wConfigDlg &d)
{
    return d.findChild<QCheckBox *>("ckTrMode");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, Lp4wStorage,
    ::testing::Values(
        StorageCase{"SyncOneInstrument", 1, 0x1, 3, 0, nullptr,
                    [](Lp4wConfigDlg &d) {
                        EXPECT_TRUE(Shown(d, "wdExtClk"));
                        EXPECT_FALSE(Enabled(d, "cbDS_SR"));
                        EXPECT_EQ(TrMode(d)->text(), "Enable Transitional Storage (Long Time Recording)");
                        EXPECT_TRUE(Shown(d, "lbSyncDisableWarn"));
                        EXPECT_FALSE(Enabled(d, "bnCh00_2"));
                        // The record came in with channel 0 selected, yet in the synchronous mode
                        // the dialog reports no analog channel at all.
                        EXPECT_EQ(d.GetCaptureConfig().iDsoSel, 0u);
                        // Back to an asynchronous mode: the selection made before returns.
                        d.findChild<QPushButton *>("bnOPMode")->menu()->actions()[0]->trigger();
                        EXPECT_EQ(d.GetCaptureConfig().iDsoSel, 0x1u);
                        EXPECT_TRUE(Enabled(d, "cbDS_SR"));
                        EXPECT_FALSE(Shown(d, "lbSyncDisableWarn"));
                    }},
        StorageCase{"SyncTwoInstruments", 2, 0x0, 3, 0, nullptr,
                    [](Lp4wConfigDlg &d) {
                        // With two instruments the same menu entry hides the external clock
                        // controls and both streaming choices, which leaves device memory as the
                        // storage.
                        EXPECT_FALSE(Shown(d, "wdExtClk"));
                        EXPECT_FALSE(Shown(d, "raStreamPCRam"));
                        EXPECT_FALSE(Shown(d, "raStreamPCHDD"));
                        EXPECT_TRUE(d.findChild<QRadioButton *>("raStoreDevRam")->isChecked());
                    }},
        StorageCase{"OneAnalogChannel", 1, 0x1, 0, 0, nullptr,
                    [](Lp4wConfigDlg &d) {
                        // One selected analog channel is enough to rule out streaming and
                        // transitional storage; the checkbox text then gives the reason.
                        EXPECT_TRUE(d.findChild<QRadioButton *>("raStoreDevRam")->isChecked());
                        for (const char *n : {"raStreamPCRam", "raStreamPCHDD", "bnStreamRAMInfo", "bnStreamHDDInfo"})
                            EXPECT_FALSE(Enabled(d, n)) << n;
                        EXPECT_FALSE(TrMode(d)->isEnabled());
                        EXPECT_FALSE(TrMode(d)->isChecked());
                        EXPECT_EQ(TrMode(d)->text(), "Transitional Storage Disabled When Selected Analog Channel");
                        EXPECT_TRUE(Enabled(d, "cbDS_SR"));
                    }},
        StorageCase{"StreamingForcesTransitional", 1, 0x0, 0, 0,
                    [](Lp4wConfigDlg &d) { QTest::mouseClick(d.findChild<QRadioButton *>("raStreamPCRam"), Qt::LeftButton); },
                    [](Lp4wConfigDlg &d) {
                        // Streaming ticks transitional storage and locks it. Going back to device
                        // memory unlocks the box but keeps the tick, so the forced choice remains
                        // until the user clears it.
                        EXPECT_TRUE(TrMode(d)->isChecked());
                        EXPECT_FALSE(TrMode(d)->isEnabled());
                        QTest::mouseClick(d.findChild<QRadioButton *>("raStoreDevRam"), Qt::LeftButton);
                        EXPECT_TRUE(TrMode(d)->isEnabled());
                        EXPECT_TRUE(TrMode(d)->isChecked());
                    }},
        StorageCase{"AnalogTriggerWarning", 1, 0x0, 0, 41, nullptr,
                    [](Lp4wConfigDlg &d) {
                        // The warning depends on the trigger type and the storage together: type
                        // 41 shows it with device memory, and choosing the streaming option hides
                        // it.
                        EXPECT_TRUE(Shown(d, "lbAnalogTrigWarning"));
                        QTest::mouseClick(d.findChild<QRadioButton *>("raStreamPCHDD"), Qt::LeftButton);
                        EXPECT_FALSE(Shown(d, "lbAnalogTrigWarning"));
                    }},
        StorageCase{"ZeroDigitalChannels", 1, 0x1, 0, 0,
                    [](Lp4wConfigDlg &d) { d.findChild<QSlider *>("slLAChSel")->setValue(0); },
                    [](Lp4wConfigDlg &d) {
                        auto *bar = d.findChild<QProgressBar *>("pbLAChSel");
                        EXPECT_EQ(bar->format(), "Disabled");
                        EXPECT_EQ(bar->value(), 0);
                        EXPECT_FALSE(Enabled(d, "cbLA_SR"));
                        // OK is accepted with no logic channel because analog channel 0 is
                        // selected; both masks come back just as the user left them.
                        QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton);
                        EXPECT_EQ(d.result(), QDialog::Accepted);
                        EXPECT_EQ(d.GetCaptureConfig().iLASel, 0u);
                        EXPECT_EQ(d.GetCaptureConfig().iDsoSel, 0x1u);
                    }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Selection, thresholds, rates ------------------------------------------------------------

TEST_F(Lp4wConfigDlgTest, QuickAnalogSelectionPerInstrument)
{
    {
        Lp4wConfigDlg d(Series(3), 0);
        ASSERT_TRUE(ChooseText(Child<QComboBox>(d, "cbQuickDSCh"), "Analog x 2"));
        // The box works as a list of commands: after applying a choice it returns to its first
        // item, so the same choice can be made again.
        EXPECT_EQ(Child<QComboBox>(d, "cbQuickDSCh")->currentIndex(), 0);
        QTest::mouseClick(Child<QPushButton>(d, "bnOK"), Qt::LeftButton);
        // Each instrument owns four bits, and two channels on each are binary 0011, or 3; three
        // instruments give 0x333.
        EXPECT_EQ(d.GetCaptureConfig().iDsoSel, 0x333u);
    }
    {
        LaCaptureConfig in = Series(3);
        // Starts with an analog channel selected so that the logic slider can go down to 0; the
        // assertion below confirms it got there.
        in.iDsoSel = 0x1;
        Lp4wConfigDlg d(in, 0);
        Child<QSlider>(d, "slLAChSel")->setValue(0);
        ASSERT_EQ(Child<QProgressBar>(d, "pbLAChSel")->value(), 0);
        ASSERT_TRUE(ChooseText(Child<QComboBox>(d, "cbQuickDSCh"), "Disable All"));
        QTest::mouseClick(Child<QPushButton>(d, "bnOK"), Qt::LeftButton);
        // With no logic channel left, "Disable All" cannot empty the selection: the first analog
        // channel of each instrument stays on, binary 0001 three times, 0x111.
        EXPECT_EQ(d.GetCaptureConfig().iDsoSel, 0x111u);
        EXPECT_EQ(d.GetCaptureConfig().iLASel, 0u);
    }
}

TEST_F(Lp4wConfigDlgTest, SchmittAtOnePointSixMovesTheThresholdsApart)
{
    Lp4wConfigDlg d(Series(), 0);
    auto *s1 = Child<QSlider>(d, "slThresGrp1");
    auto *s2 = Child<QSlider>(d, "slThresGrp2");
    ASSERT_EQ(s1->value(), 1580);
    QTest::mouseClick(Child<QCheckBox>(d, "ckSchmitt"), Qt::LeftButton);
    // The sliders move ten 20 mV steps each way from 1580: 1590 is 1.8 V and 1570 is 1.4 V, which
    // are the two thresholds read back after OK.
    EXPECT_EQ(s1->value(), 1590);
    EXPECT_EQ(s2->value(), 1570);
    EXPECT_TRUE(Child<QLabel>(d, "lbThresGrp1")->text().contains("(V<sub>th High</sub>)"));
    EXPECT_TRUE(Child<QLabel>(d, "lbThresGrp2")->text().contains("(From CH 08 - 15)"));
    EXPECT_EQ(Child<QLabel>(d, "lbThresIcon")->pixmap(Qt::ReturnByValue).toImage(),
              QPixmap(QStringLiteral(":/icon/res/WZK_Threshold_Schmitt.png")).toImage());
    QTest::mouseClick(Child<QPushButton>(d, "bnOK"), Qt::LeftButton);
    const LaCaptureConfig out = d.GetCaptureConfig();
    EXPECT_EQ(out.ui32ZuvWorkMode, kZuvSchmittLp4w);
    EXPECT_EQ(out.i64Threshold_uv[0], 1800000);
    EXPECT_EQ(out.i64Threshold_uv[1], 1400000);

    // Other thresholds: only the labels and icon change.
    LaCaptureConfig in = Series();
    // 3.3 V is slider position (3.3 + 30) / 0.02 = 1665, and both sliders must still be there
    // after the click.
    in.i64Threshold_uv[0] = in.i64Threshold_uv[1] = 3300000;
    Lp4wConfigDlg e(in, 0);
    QTest::mouseClick(Child<QCheckBox>(e, "ckSchmitt"), Qt::LeftButton);
    EXPECT_EQ(Child<QSlider>(e, "slThresGrp1")->value(), 1665);
    EXPECT_EQ(Child<QSlider>(e, "slThresGrp2")->value(), 1665);
    // A second click clears the option, and the label names its channel group again.
    QTest::mouseClick(Child<QCheckBox>(e, "ckSchmitt"), Qt::LeftButton);
    EXPECT_EQ(Child<QLabel>(e, "lbThresGrp1")->text(), "CH 00 - 07");
}

TEST_F(Lp4wConfigDlgTest, RateItemsCarryTheirChannelCounts)
{
    Lp4wConfigDlg d(Series(), 0);
    auto *la = Child<QComboBox>(d, "cbLA_SR");
    // Fatal, so that the item texts below are not read from a list that is too short.
    ASSERT_GT(la->count(), 3);
    // Logic only in device memory: key 0 of the limit table.
    EXPECT_EQ(la->itemText(0), "2GHz\t(4 Ch)");
    EXPECT_EQ(la->itemText(1), "1GHz\t(8 Ch)");
    // The part after the tab is the channel count; the last rate in the list is available with all
    // 16 channels.
    EXPECT_EQ(la->itemText(la->count() - 1).section('\t', 1), "(16 Ch)");
}

TEST_F(Lp4wConfigDlgTest, OneAnalogChannelPerInstrumentOffersTheFastAnalogRates)
{
    LaCaptureConfig in = Series(2);
    // One channel on each of two instruments: bit 0 and bit 4.
    in.iDsoSel = 0x11;
    Lp4wConfigDlg d(in, 0);
    auto *ds = Child<QComboBox>(d, "cbDS_SR");
    ASSERT_GT(ds->count(), 2);
    EXPECT_EQ(ds->itemText(0), "1GHz");
    EXPECT_EQ(ds->itemText(1), "500MHz");
    EXPECT_EQ(ds->itemText(2), "250MHz");

    // Again two bits, but now both on the first instrument, and the top rate drops to 500 MHz. The
    // limit therefore follows the channels used on one instrument, not the total.
    in.iDsoSel = 0x3;
    Lp4wConfigDlg e(in, 0);
    EXPECT_EQ(Child<QComboBox>(e, "cbDS_SR")->itemText(0), "500MHz");
}

TEST_F(Lp4wConfigDlgTest, LogicOnlyRecordableTimeAtOneGigahertz)
{
    LaCaptureConfig in = Series();
    in.iLASel = 0xFF;
    in.i64SampleRate = 1000000000;
    Lp4wConfigDlg d(in, 0);
    EXPECT_EQ(Child<QProgressBar>(d, "pbLAChSel")->value(), 8);
    // 1.074 s at 1 GHz is 2^30 samples. Eight channels at one bit each fill a byte per sample, so
    // this is what the record's 1024 MB holds.
    EXPECT_EQ(Child<QLabel>(d, "lbRecTime")->text(), "1.074s");
}

TEST_F(Lp4wConfigDlgTest, NothingSelectedOpensWithTheTableCount)
{
    LaCaptureConfig in = Series();
    in.iLASel = 0;
    in.iDsoSel = 0;
    Lp4wConfigDlg d(in, 0);
    // An entirely empty record opens with 16 logic channels, and OK then returns them as 0xFFFF.
    // This differs from a user moving the slider to 0 while an analog channel is on, where 0 is
    // kept.
    EXPECT_EQ(Child<QProgressBar>(d, "pbLAChSel")->value(), 16);
    QTest::mouseClick(Child<QPushButton>(d, "bnOK"), Qt::LeftButton);
    EXPECT_EQ(d.GetCaptureConfig().iLASel, 0xFFFFu);
}

TEST_F(Lp4wConfigDlgTest, LabelUpdateChoiceIsTheSeriesDialogsOwn)
{
    {
        Lp4wConfigDlg d(Series(), 0);
        EXPECT_TRUE(Child<QCheckBox>(d, "ckUpdateChInfo")->isChecked());
        QTest::mouseClick(Child<QCheckBox>(d, "ckUpdateChInfo"), Qt::LeftButton);
        // OK carries the cleared tick into the static flag, which the next dialog reads when it
        // opens.
        QTest::mouseClick(Child<QPushButton>(d, "bnOK"), Qt::LeftButton);
    }
    EXPECT_FALSE(Lp4wConfigDlg::UpdateChInfo());
    Lp4wConfigDlg next(Series(), 0);
    EXPECT_FALSE(Child<QCheckBox>(next, "ckUpdateChInfo")->isChecked());
}

TEST_F(Lp4wConfigDlgTest, TheDoorRunsTheRegisteredSeriesDialog)
{
    RegisterSeriesConfigDialog();
    // The script has to be queued first, because RunCaptureConfigDialog does not return until its
    // modal dialog has closed.
    dialogs.actOnNextDialog([](QDialog &d) {
        EXPECT_EQ(d.objectName(), "Lp4wConfigDlg");
        d.findChild<QPushButton *>("bnOK")->click();
    });
    const ConfigDialogOutcome out = RunCaptureConfigDialog(Series(), 0, nullptr, true);
    // The runner is global, so it is cleared here to keep this registration from reaching later
    // tests.
    SetSeriesConfigDialogRunner(nullptr);
    EXPECT_TRUE(out.accepted);
    EXPECT_EQ(out.config.iLASel, 0xFFFFu);
    EXPECT_TRUE(out.updateChInfo);
}

TEST_F(Lp4wConfigDlgTest, EscapeRejectsAndReturnDoesNotPressOk)
{
    Lp4wConfigDlg d(Series(), 0);
    // Shown without exec(), so the test keeps control between the two key presses and can see that
    // Return left the dialog open.
    d.show();
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(Lp4wConfigDlgTest, PictureOfTwoInstrumentsWithAnalogChannels)
{
    LaCaptureConfig in = Series(2);
    in.i64SampleRate = 250000000;
    in.i64DsoSampleRate = 125000000;
    // Binary 0011 0101: channels 0 and 2 on the first instrument, 4 and 5 on the second. The
    // settings below give three of them differing faces for the picture.
    in.iDsoSel = 0x35;
    in.ZD5TChCfg.i64ChWord[2] = 0x11; // 100 MHz limit, AC
    in.ZD5TChCfg.dbOffsetDiv[4] = -1.5;
    in.ZD5TChCfg.i64VoltDiv[5] = 200000;
    Lp4wConfigDlg d(in, 0);
    ShowAndGrab(d, QStringLiteral("lp4w_config_two_instruments"));
    // Two instruments have channels 0 to 7, so button 07 is the last one shown; button 08 exists
    // but is hidden.
    EXPECT_TRUE(Child<QPushButton>(d, "bnCh07_2")->isVisibleTo(&d));
    EXPECT_FALSE(Child<QPushButton>(d, "bnCh08_2")->isVisibleTo(&d));
}
