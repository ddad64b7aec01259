// The FFT dialog: what a new entry shows, the typed texts and their checks, the steps of the
// scale, the reference level and the frequencies in each unit, the unit changes, the wheel, and
// the apply that keeps a box's stored value while its text does not read.
#include "libs/scopecalc/dialogs/JxFFTSettings.h"

#include "DialogTestHelpers.h"
#include "common/pictures/Pictures.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace fftdialog_cases {

// Works the FFT dialog's controls as a user would and compares the box texts, the red marking and
// the stored entry. The fixture clears the counters, then creates and shows a dialog on its own
// settings record. Apply collects each record the dialog hands over, Changed counts its notices,
// and stored() reads the entry the dialog currently holds. Frequencies are stored in mHz, linear
// and dB levels in millionths and degrees as whole numbers, so 500000000 is 500 kHz and 250000 is
// 250 mV. Typed end frequencies and button steps run as tables of cases.
QList<_FFT_SETTINGS> g_applied;
int g_changes = 0;
void Apply(const _FFT_SETTINGS &s) { g_applied << s; }
void Changed() { ++g_changes; }

// Built from its code point, so that the comparison does not depend on how the source text is
// encoded.
const QString kDegree = QString(QChar(0x00B0));

// Without an argument the single entry is default-constructed, which is what the tests take as a
// new entry.
CtrlPanelParam FftParam(const CtrlPanelSubItem &entry = CtrlPanelSubItem())
{
    CtrlPanelParam p = ParamWithChannels(4);
    p.listFftItem = {entry};
    return p;
}

struct FftFixture
{
    explicit FftFixture(CtrlPanelParam p = FftParam()) : param(p)
    {
        InitPictures();
        // Cleared before the dialog is made, so an apply during construction or showing would be
        // counted; ANewEntryShows relies on that.
        g_applied.clear();
        g_changes = 0;
        dialog = std::make_unique<JxFFTSettings>(QFont(), &param, Apply, Changed);
        dialog->show();
    }
    template <class W>
    W *child(const char *name) { return dialog->findChild<W *>(QString::fromLatin1(name)); }
    QString text(const char *box) { return child<QLineEdit>(box)->text(); }
    // Sends real key events one character at a time, so the box is checked at every intermediate
    // text as well. An empty text sends just the Delete.
    void type(const char *box, const QString &text)
    {
        QLineEdit *edit = child<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Compares the whole style sheet, so any other wording of the red style would read as not red.
    bool red(const char *box) { return child<QLineEdit>(box)->styleSheet() == "color: red;"; }
    void click(const char *button) { QTest::mouseClick(child<QAbstractButton>(button), Qt::LeftButton); }
    // Sends the event straight to the box, so the result depends on neither the pointer's position
    // nor the focus. The delta is the vertical angle, and the pixel delta stays empty.
    void wheel(const char *box, int delta)
    {
        QWidget *w = child<QWidget>(box);
        QWheelEvent event(QPointF(5, 5), w->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &event);
    }
    // value(0) gives a default entry when the list is empty, so a test that depends on the list's
    // length has to check it separately.
    CtrlPanelSubItem stored() const { return dialog->GetSettings().listFftCh.value(0); }

    CtrlPanelParam param;
    // Held by pointer so that it can be made in the constructor's body, after InitPictures.
    // Declared after param, it is destroyed before the record it points to.
    std::unique_ptr<JxFFTSettings> dialog;
};

// Covers the defaults of a fresh entry, and at the end that opening the dialog applies nothing by
// itself.
TEST(FftDialog, ANewEntryShows)
{
    FftFixture f;
    EXPECT_EQ(f.dialog->windowTitle(), "FFT");
    EXPECT_FALSE(f.dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(f.dialog->layout()->sizeConstraint(), QLayout::SetFixedSize);
    for (const char *hidden : {"btnOK", "cbFFTIndex", "lbCenter", "edCenterFreq", "btnCenter_L", "btnCenter_R"})
        EXPECT_FALSE(f.child<QWidget>(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(f.child<QComboBox>("cbFFTIndex")->isEnabled());
    EXPECT_EQ(f.child<QComboBox>("cbSource_1")->currentText(), "Channel 1");
    EXPECT_FALSE(f.child<QCheckBox>("ckOnOff")->isChecked());
    EXPECT_EQ(f.child<QComboBox>("cbWindow")->currentText(), "Rectangular");
    EXPECT_EQ(f.child<QComboBox>("cbWindow")->count(), 9);
    EXPECT_EQ(f.child<QComboBox>("cbScaleUnit")->currentText(), "Linear RMS");
    EXPECT_EQ(f.text("edScale"), "250.000 mV");
    EXPECT_EQ(f.text("edRefLevel"), "1.500 V");
    EXPECT_EQ(f.text("edStart"), "0.000 KHz");
    EXPECT_EQ(f.text("edEnd"), "500.000 KHz");
    EXPECT_FALSE(f.child<QGroupBox>("gbPeak")->isChecked());
    EXPECT_EQ(f.child<QSpinBox>("spPeak")->value(), 5);
    EXPECT_EQ(f.child<QComboBox>("cbPeakUnit")->currentIndex(), 2);
    EXPECT_EQ(f.child<QComboBox>("cbPeakUnit")->currentText(), "V");
    EXPECT_EQ(f.child<QToolButton>("bnScaleUp")->maximumSize(), QSize(24, 24));
    EXPECT_TRUE(g_applied.isEmpty());
    SaveGrab(f.dialog.get(), "fft");
}

// The dialog supplies an entry where the record has none, and the first change hands over a list
// of exactly one. A single index change gives one apply and one notice.
TEST(FftDialog, AnEmptyListOpensOnANewEntryAndHandsOverOne)
{
    CtrlPanelParam p = ParamWithChannels(2);
    p.listFftItem.clear();
    FftFixture f(p);
    EXPECT_EQ(f.child<QLineEdit>("edDisplayName")->text(), "");
    EXPECT_EQ(f.text("edEnd"), "500.000 KHz");
    f.child<QComboBox>("cbWindow")->setCurrentIndex(2);
    ASSERT_EQ(g_applied.size(), 1);
    ASSERT_EQ(g_applied[0].listFftCh.size(), 1);
    EXPECT_EQ(g_applied[0].listFftCh[0].iWindow, 2);
    EXPECT_EQ(g_applied[0].listFftCh[0].iSource, 0);
    EXPECT_EQ(g_changes, 1);
}

// For a refused text storedEnd is the default 500000000, since the stored value must not move.
struct FreqCase
{
    const char *typed;
    bool valid;
    int64_t storedEnd; // mHz
};

class FftEndTexts : public ::testing::TestWithParam<FreqCase>
{
};

TEST_P(FftEndTexts, CheckedWhileTyped)
{
    const FreqCase c = GetParam();
    FftFixture f;
    f.type("edEnd", QString::fromUtf8(c.typed));
    EXPECT_EQ(f.red("edEnd"), !c.valid) << c.typed;
    EXPECT_EQ(f.stored().i64EndFreq, c.storedEnd) << c.typed;
}

// 4000 MHz is accepted and 5 GHz refused, so the upper limit lies at or above the first and below
// the second. A number without a unit is refused, while the unit's letter case does not matter:
// 100khz is stored as 100000000 mHz. A sign, a second point or a comma makes the text invalid.
INSTANTIATE_TEST_SUITE_P(Texts, FftEndTexts,
                         ::testing::Values(FreqCase{"1 GHz", true, 1000000000000}, FreqCase{"5 GHz", false, 500000000},
                                           FreqCase{"100khz", true, 100000000}, FreqCase{"100", false, 500000000},
                                           FreqCase{"-5 Hz", false, 500000000},
                                           FreqCase{"1.2.3 Hz", false, 500000000},
                                           FreqCase{"1,5 KHz", false, 500000000},
                                           FreqCase{"4000 MHz", true, 4000000000000}));

// With the end at 1 kHz a start of 2 kHz is refused and the stored start stays 0. With the start
// at 2 kHz an end of 1 kHz is refused and the default end stays, but 3 kHz is taken and clears the
// red.
TEST(FftDialog, StartAndEndMayNotCross)
{
    CtrlPanelSubItem e;
    e.i64EndFreq = 1000000; // 1 kHz
    FftFixture f(FftParam(e));
    f.type("edStart", "2 KHz");
    EXPECT_TRUE(f.red("edStart"));
    EXPECT_EQ(f.stored().i64StartFreq, 0);
    CtrlPanelSubItem s;
    s.i64StartFreq = 2000000; // 2 kHz
    FftFixture g(FftParam(s));
    g.type("edEnd", "1 KHz");
    EXPECT_TRUE(g.red("edEnd"));
    EXPECT_EQ(g.stored().i64EndFreq, 500000000);
    g.type("edEnd", "3 KHz");
    EXPECT_FALSE(g.red("edEnd"));
    EXPECT_EQ(g.stored().i64EndFreq, 3000000);
}

// The span is a tenth of the range in whole Hz: (1105 - 100) / 10 is 100 after truncation, stored
// as 100000 mHz. The centre frequency is not derived from the two and stays 0.
TEST(FftDialog, TheSpanPerDivisionFollowsStartAndEnd)
{
    FftFixture f;
    f.type("edStart", "100 Hz");
    f.type("edEnd", "1105 Hz");
    EXPECT_EQ(f.stored().i64StartFreq, 100000);
    EXPECT_EQ(f.stored().i64EndFreq, 1105000);
    EXPECT_EQ(f.stored().i64SpanPerDiv, 100000);
    EXPECT_EQ(f.stored().i64CenterFreq, 0);
}

// Scale and reference are given in the unit's stored form: 20000000 means 20 dBV, whereas 45 in
// unit 3 means 45 degrees.
struct StepCase
{
    const char *name;
    int unit;
    int64_t scale;    // stored scale of the unit
    int64_t ref;      // stored reference level of the unit
    const char *button;
    int presses;
    const char *box;
    const char *shown; // the box's text afterwards
};

// googletest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const StepCase &c, std::ostream *os) { *os << c.name; }

class FftSteps : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(FftSteps, StepTheBox)
{
    // Only the slots of the tested unit are set; the other units keep their defaults.
    const StepCase c = GetParam();
    CtrlPanelSubItem e;
    e.iVertUnit = c.unit;
    e.i64Scale[c.unit] = c.scale;
    e.i64RefLevel[c.unit] = c.ref;
    FftFixture f(FftParam(e));
    for (int i = 0; i < c.presses; ++i)
        f.click(c.button);
    EXPECT_EQ(f.text(c.box), QString::fromUtf8(c.shown));
}

// A linear scale step depends on the value: 250 mV goes up by 5 mV to 255 mV, but 3 V goes down by
// 5 V to -2 V. From 5 mV it reaches 0, and a second press stays there. A reference step is five
// scales: 1.5 V + 5 * 250 mV is 2.75 V, and 1 dBV + 5 * 20 dBV is 101 dBV. Degrees are bounded:
// the scale does not drop from 5 to 0 or rise above 90, and the reference keeps within -90 and
// 270.
INSTANTIATE_TEST_SUITE_P(
    Cases, FftSteps,
    ::testing::Values(StepCase{"LinearScaleUp", 0, 250000, 1500000, "bnScaleUp", 1, "edScale", "255.000 mV"},
                      StepCase{"LinearScaleDownToZero", 0, 5000, 1500000, "bnScaleDown", 1, "edScale", "0.000 uV"},
                      StepCase{"LinearScaleDownStops", 0, 5000, 1500000, "bnScaleDown", 2, "edScale", "0.000 uV"},
                      StepCase{"LinearScaleDownNegative", 0, 3000000, 1500000, "bnScaleDown", 1, "edScale", "-2.000 V"},
                      StepCase{"LinearRefUp", 0, 250000, 1500000, "btnRefLevel_L", 1, "edRefLevel", "2.750 V"},
                      StepCase{"LinearRefDown", 0, 250000, 1500000, "btnRefLevel_R", 1, "edRefLevel", "250.000 mV"},
                      StepCase{"DbScaleUp", 1, 20000000, 1000000, "bnScaleUp", 1, "edScale", "25.000 dBV"},
                      StepCase{"DbRefUp", 1, 20000000, 1000000, "btnRefLevel_L", 1, "edRefLevel", "101.000 dBV"},
                      StepCase{"DbmRefDown", 2, 20000000, 1000000, "btnRefLevel_R", 1, "edRefLevel", "-99.000 dBm"},
                      StepCase{"DegreeScaleUpAtTop", 3, 90, 180, "bnScaleUp", 1, "edScale", "90.000 \u00B0"},
                      StepCase{"DegreeScaleDown", 3, 6, 180, "bnScaleDown", 1, "edScale", "1.000 \u00B0"},
                      StepCase{"DegreeScaleDownStops", 3, 5, 180, "bnScaleDown", 1, "edScale", "5.000 \u00B0"},
                      StepCase{"DegreeRefDownToBottom", 3, 45, -85, "btnRefLevel_R", 1, "edRefLevel", "-90.000 \u00B0"},
                      StepCase{"DegreeRefDownAtBottom", 3, 45, -90, "btnRefLevel_R", 1, "edRefLevel", "-90.000 \u00B0"},
                      StepCase{"DegreeRefUpAtTop", 3, 45, 270, "btnRefLevel_L", 1, "edRefLevel", "270.000 \u00B0"},
                      StepCase{"DegreeZero", 3, 45, 180, "btnRefLevel_Zero", 1, "edRefLevel", "0.000 \u00B0"},
                      StepCase{"LinearZero", 0, 250000, 1500000, "btnRefLevel_Zero", 1, "edRefLevel", "0.000 uV"}));

// The order matters: the reference step uses the scale as just raised, so it becomes 1500000 + 5 *
// 255000 = 2775000. Each click is applied on its own, which makes two records.
TEST(FftDialog, AStepIsStored)
{
    FftFixture f;
    f.click("bnScaleUp");
    EXPECT_EQ(f.stored().i64Scale[0], 255000);
    f.click("btnRefLevel_L");
    EXPECT_EQ(f.stored().i64RefLevel[0], 1500000 + 5 * 255000);
    EXPECT_EQ(g_applied.size(), 2);
}

// A bare number is refused for degrees as it is for frequencies. The accepted text is stored as
// the plain 30, without a factor of a million.
TEST(FftDialog, ADegreeTextNeedsItsUnit)
{
    CtrlPanelSubItem e;
    e.iVertUnit = 3;
    FftFixture f(FftParam(e));
    f.type("edScale", "45");
    EXPECT_TRUE(f.red("edScale"));
    f.type("edScale", "30 \u00B0");
    EXPECT_FALSE(f.red("edScale"));
    EXPECT_EQ(f.stored().i64Scale[3], 30);
}

// A start of 0 cannot be doubled and goes to 2 Hz, and 1 Hz halves to 0. A step that would break
// the order or the limit leaves the box alone: 250 kHz doubled would meet the end of 500 kHz, 300
// kHz halved would fall to 150 kHz below the start of 200 kHz, and 4 GHz is not doubled.
TEST(FftDialog, DoublingAndHalvingTheFrequencies)
{
    struct Case
    {
        int64_t start; // mHz
        int64_t end;
        const char *button;
        const char *box;
        const char *shown;
    };
    for (const Case &c : {Case{0, 500000000, "btnStart_L", "edStart", "2.000 Hz"},
                          Case{1000, 500000000, "btnStart_R", "edStart", "0.000 Hz"},
                          Case{250000000, 500000000, "btnStart_L", "edStart", "250.000 KHz"},
                          Case{0, 500000000, "btnEnd_L", "edEnd", "1.000 MHz"},
                          Case{0, 500000000, "btnEnd_R", "edEnd", "250.000 KHz"},
                          Case{200000000, 300000000, "btnEnd_R", "edEnd", "300.000 KHz"},
                          Case{0, 4000000000000, "btnEnd_L", "edEnd", "4.000 GHz"}}) {
        CtrlPanelSubItem e;
        e.i64StartFreq = c.start;
        e.i64EndFreq = c.end;
        FftFixture f(FftParam(e));
        f.click(c.button);
        EXPECT_EQ(f.text(c.box), c.shown) << c.button << " " << c.start << " " << c.end;
    }
}

// Nothing is converted between units. Linear shows 250 mV, dB its own 20 dBV and degrees its own
// 45, and going back to linear brings the 250 mV back. The peak unit's item texts change along
// with the scale unit.
TEST(FftDialog, UnitChangesShowEachUnitsOwnValues)
{
    FftFixture f;
    auto *unit = f.child<QComboBox>("cbScaleUnit");
    auto *peak = f.child<QComboBox>("cbPeakUnit");
    unit->setCurrentIndex(1);
    EXPECT_EQ(f.text("edScale"), "20.000 dBV");
    EXPECT_EQ(f.text("edRefLevel"), "1.000 dBV");
    QStringList items;
    for (int i = 0; i < peak->count(); ++i)
        items << peak->itemText(i);
    EXPECT_EQ(items, (QStringList{"dBuV", "dBmV", "dBV", "dBKV", "dBMV"}));
    EXPECT_EQ(f.stored().iVertUnit, 1);
    EXPECT_EQ(f.stored().i64Scale[1], 20000000);
    unit->setCurrentIndex(3);
    EXPECT_EQ(f.text("edScale"), "45.000 " + kDegree);
    EXPECT_EQ(f.text("edRefLevel"), "180.000 " + kDegree);
    items.clear();
    for (int i = 0; i < peak->count(); ++i)
        items << peak->itemText(i);
    EXPECT_EQ(items, (QStringList{kDegree, kDegree, kDegree, kDegree, "dBMV"}));
    unit->setCurrentIndex(0);
    EXPECT_EQ(f.text("edScale"), "250.000 mV");
    EXPECT_EQ(f.stored().i64Scale[0], 250000) << "each unit keeps its own values";
}

// The sign of the delta decides and not its size, so 120 and 15 both double the end frequency: 500
// kHz, 1 MHz, 2 MHz. A delta of 0 does nothing. On the scale box one event equals one press of the
// up button.
TEST(FftDialog, TheWheelStepsOncePerEvent)
{
    FftFixture f;
    f.wheel("edEnd", 120);
    EXPECT_EQ(f.text("edEnd"), "1.000 MHz");
    f.wheel("edEnd", 15);
    EXPECT_EQ(f.text("edEnd"), "2.000 MHz");
    f.wheel("edEnd", -15);
    EXPECT_EQ(f.text("edEnd"), "1.000 MHz");
    f.wheel("edEnd", 0);
    EXPECT_EQ(f.text("edEnd"), "1.000 MHz");
    f.wheel("edScale", 120);
    EXPECT_EQ(f.text("edScale"), "255.000 mV");
    EXPECT_EQ(f.stored().i64EndFreq, 1000000000);
}

// The switched-off channel keeps its place in the list, so an item's index still equals the
// channel index that is stored. Down from index 0 therefore lands on 2.
TEST(FftDialog, AnOffChannelIsListedButNotSelectable)
{
    CtrlPanelParam p = FftParam();
    p.i64ChannelWord[1] = CtrlPanelParam::kChannelOff;
    FftFixture f(p);
    auto *box = f.child<QComboBox>("cbSource_1");
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(1), "Channel 2");
    EXPECT_FALSE(box->model()->flags(box->model()->index(1, 0)) & Qt::ItemIsSelectable);
    // The key has to act on the focused box as it would for a user.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 2) << "the keys pass over it";
    EXPECT_EQ(f.stored().iSource, 2);
}

// Each box is made unreadable in a different way, and then a control that has nothing to do with
// them triggers the apply. The stored values must come through unchanged, not as zeros or as a
// half-read text.
TEST(FftDialog, AnApplyFromAnotherControlKeepsAnUnreadableBoxsValue)
{
    CtrlPanelSubItem e;
    // 100 Hz instead of the default 0, so that a kept start can be told from one that was reset.
    e.i64StartFreq = 100000;
    FftFixture f(FftParam(e));
    f.type("edScale", "abc");
    f.type("edRefLevel", "1.2.3 V");
    f.type("edStart", "x");
    f.type("edEnd", "");
    EXPECT_TRUE(f.red("edScale") && f.red("edRefLevel") && f.red("edStart") && f.red("edEnd"));
    auto *onOff = f.child<QCheckBox>("ckOnOff");
    // Clicks near the left edge at mid-height, because a check box reacts on its indicator and
    // label but not on the empty space beside them.
    QTest::mouseClick(onOff, Qt::LeftButton, {}, QPoint(5, onOff->height() / 2));
    ASSERT_FALSE(g_applied.isEmpty());
    const CtrlPanelSubItem s = g_applied.last().listFftCh[0];
    EXPECT_TRUE(s.bOn);
    EXPECT_EQ(s.i64Scale[0], 250000);
    EXPECT_EQ(s.i64RefLevel[0], 1500000);
    EXPECT_EQ(s.i64StartFreq, 100000);
    EXPECT_EQ(s.i64EndFreq, 500000000);
    // The span is still computed, from the kept values: (500000 - 100) / 10 is 49990 Hz, which is
    // 49990000 mHz.
    EXPECT_EQ(s.i64SpanPerDiv, ((500000 - 100) / 10) * 1000);
}

TEST(FftDialog, TextReadersAndWriters)
{
    FftFixture f;
    // Start values that no successful read here would give, so a result that was not written would
    // show.
    int64_t v = -1;
    int k = -9;
    // The reader answers in Hz and not in the stored mHz, so 1 GHz is 1000000000; the last
    // argument receives the unit's index, or -1 when the text does not read.
    EXPECT_TRUE(f.dialog->ParseFreqText("1 GHz", &v, &k));
    EXPECT_EQ(v, 1000000000);
    EXPECT_EQ(k, 3);
    EXPECT_FALSE(f.dialog->ParseFreqText("12 Hzz", &v, &k));
    EXPECT_EQ(k, -1);
    // The unit pointer may be null. Levels are read in millionths, so -2.5 V gives -2500000, and a
    // minus sign is accepted only at the front.
    EXPECT_TRUE(f.dialog->ParseVertText("-2.5 V", true, &v, nullptr));
    EXPECT_EQ(v, -2500000);
    EXPECT_FALSE(f.dialog->ParseVertText("-2-5 V", true, &v, nullptr));
    EXPECT_FALSE(f.dialog->ParseVertText("2-5 V", true, &v, nullptr));
    QString text = "kept";
    // A value that is too large answers false and leaves the caller's text untouched, so the
    // caller can keep what it showed.
    EXPECT_FALSE(JxFFTSettings::FormatFreqText(1000000000000, &text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(JxFFTSettings::FormatFreqText(500000, &text));
    EXPECT_EQ(text, "500.000 KHz");
    EXPECT_FALSE(JxFFTSettings::FormatFreqLoadText(-1, &text));
    EXPECT_TRUE(f.dialog->FormatVertText(0, &text));
    EXPECT_EQ(text, "0.000 uV");
    // The load writer and the step writer differ at zero: an opened entry shows mV, a stepped one
    // uV.
    EXPECT_TRUE(f.dialog->FormatVertLoadText(0, &text));
    EXPECT_EQ(text, "0.000 mV");
    EXPECT_FALSE(f.dialog->FormatVertText(int64_t(1000000000000000), &text));
}

} // namespace
