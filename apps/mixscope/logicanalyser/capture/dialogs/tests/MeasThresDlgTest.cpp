// The measurement threshold dialogs as the measurement report runs them: the layout modes, the
// preset menu, "Customized" through the input dialog (run by the scripted modal seam), the
// menu rule's warning and the levels read back after OK.
#include "apps/mixscope/logicanalyser/capture/dialogs/ZUV_MeasThresDlg.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/tests/DialogTestSupport.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Finds a menu entry by its visible text. The failure is recorded before the null return because
// callers trigger the result at once, so the message tells which text was missing.
QAction *Preset(QToolButton *button, const QString &text)
{
    for (QAction *a : button->menu()->actions())
        if (a->text() == text)
            return a;
    ADD_FAILURE() << "no preset " << text.toStdString();
    return nullptr;
}

// Clicks the real button rather than calling accept(), so whatever the dialog connects to OK runs
// too.
void PressOk(ZUV_MeasThresDlg &dlg)
{
    Child<QDialogButtonBox>(dlg, "btnOKCancel")->button(QDialogButtonBox::Ok)->click();
}

struct LayoutCase
{
    const char *name;
    uint8_t mode;
    double a;
    // Units as the texts in this file show them: 1 is a fraction shown as a percentage, 2 is
    // volts, 3 is millivolts.
    int32_t unitA;
    double b;
    int32_t unitB;
    bool shownA, shownB;
    const char *titleA, *titleB, *textA, *textB;
    // Expected return value of GetThresholds; the four fields after it are what it must write,
    // including zeros for a group the mode does not use.
    bool got;
    double outA;
    int32_t outUnitA;
    double outB;
    int32_t outUnitB;
};

// Each row opens the dialog in one mode, then checks what it displays and what it gives back after
// OK.
class MeasThresLayouts : public ::testing::TestWithParam<LayoutCase>
{
protected:
    ScriptedModalDialogs dialogs;
};

// A level typed in the input dialog behind "Customized".
struct TypedCase
{
    const char *name;
    double a;
    int32_t unitA;
    const char *typed;       // into edValue; null: the input dialog is cancelled untouched
    const char *valueText;   // GetValueText afterwards
    bool valid;              // black and OK enabled
    const char *buttonText;  // btnThresA after the menu
    bool warned;             // the menu rule refused the text
    double out;
    int32_t outUnit;
};

// Each row types one text into the nested input dialog and follows it through three stages: the
// input's own validation, the menu rule, and the level read back.
class MeasThresTyped : public ::testing::TestWithParam<TypedCase>
{
protected:
    ScriptedModalDialogs dialogs;
};

} // namespace

TEST_P(MeasThresLayouts, ModeDecidesGroupsTitlesAndLevels)
{
    const LayoutCase &c = GetParam();
    ZUV_MeasThresDlg dlg(c.mode, c.a, c.unitA, c.b, c.unitB);
    EXPECT_EQ(dlg.objectName(), "ZUV_MeasThresDlg");
    EXPECT_EQ(dlg.windowTitle(), "Threshold Settings");
    // Masks out the two title-bar hints and requires both to be off, whatever other flags the
    // window has.
    EXPECT_EQ(dlg.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint), Qt::WindowFlags());
    QGroupBox *a = Child<QGroupBox>(dlg, "gbSourceA");
    QGroupBox *b = Child<QGroupBox>(dlg, "gbSourceB");
    // The dialog is never shown here, so isVisible() would be false for both groups. isHidden()
    // reports only whether the group itself was hidden.
    EXPECT_EQ(!a->isHidden(), c.shownA);
    EXPECT_EQ(!b->isHidden(), c.shownB);
    EXPECT_EQ(a->title(), c.titleA);
    EXPECT_EQ(b->title(), c.titleB);
    EXPECT_EQ(Child<QToolButton>(dlg, "btnThresA")->text(), c.textA);
    EXPECT_EQ(Child<QToolButton>(dlg, "btnThresB")->text(), c.textB);
    PressOk(dlg);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Starting from -1 makes the zeros in the table meaningful: GetThresholds must write them
    // itself, even in mode 7 where it returns false.
    double va = -1, vb = -1;
    int32_t ua = -1, ub = -1;
    EXPECT_EQ(dlg.GetThresholds(va, ua, vb, ub), c.got);
    EXPECT_DOUBLE_EQ(va, c.outA);
    EXPECT_EQ(ua, c.outUnitA);
    EXPECT_DOUBLE_EQ(vb, c.outB);
    EXPECT_EQ(ub, c.outUnitB);
}

// The level handed back matches the button's text, not the number passed in: 0.12345 V is
// displayed as "0.123V" and returns as 0.123. Millivolts are converted on the way out, so 1.5 with
// unit 3 returns as 0.0015 with unit 2.
INSTANTIATE_TEST_SUITE_P(
    Table, MeasThresLayouts,
    ::testing::Values(
        LayoutCase{"Mode1OnlySourceA", 1, 0.5, 1, 0.1, 1, true, false, "Source A:", "Source B", "50%", "...", true,
                   0.5, 1, 0, 0},
        LayoutCase{"Mode0HighAndLow", 0, 0.9, 1, 0.1, 1, true, true, "Source A High:", "Source A Low:", "90%", "10%",
                   true, 0.9, 1, 0.1, 1},
        LayoutCase{"Mode2TwoSourcesInVolts", 2, 1.25, 2, 0.5, 2, true, true, "Source A:", "Source B:", "1.25V",
                   "0.5V", true, 1.25, 2, 0.5, 2},
        LayoutCase{"UntouchedLevelComesBackRounded", 1, 0.12345, 2, 0, 0, true, false, "Source A:", "Source B",
                   "0.123V", "...", true, 0.123, 2, 0, 0},
        LayoutCase{"MillivoltsComeBackAsVolts", 1, 1.5, 3, 0, 0, true, false, "Source A:", "Source B", "1.5mV", "...",
                   true, 0.0015, 2, 0, 0},
        LayoutCase{"OtherModeShowsNothingAndGivesNothing", 7, 0.5, 1, 0.1, 1, false, false, "Source A", "Source B",
                   "...", "...", false, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST_P(MeasThresTyped, CustomizedLevelThroughTheInputDialog)
{
    const TypedCase &c = GetParam();
    ZUV_MeasThresDlg dlg(1, c.a, c.unitA, 0, 0);
    QToolButton *button = Child<QToolButton>(dlg, "btnThresA");
    // The input dialog must open with this same text.
    const QString before = button->text();
    QString valueText, style;
    bool okEnabled = false;
    // Runs while trigger() below is still inside the input dialog's modal loop, so the captured
    // locals are alive and hold the results once trigger() returns.
    dialogs.actOnNextDialog([&](QDialog &input) {
        EXPECT_EQ(input.objectName(), "ZUV_ThresInputDlg");
        EXPECT_EQ(input.windowTitle(), "Threshold Voltage");
        auto &typed = static_cast<ZUV_ThresInputDlg &>(input);
        QLineEdit *edit = Child<QLineEdit>(input, "edValue");
        EXPECT_EQ(edit->text(), before);
        QPushButton *ok = Child<QPushButton>(input, "btnOK");
        if (!c.typed) {
            Child<QPushButton>(input, "btnCancel")->click();
            // The text is read after cancelling, since the menu still goes on to check it.
            valueText = typed.GetValueText();
            return;
        }
        // Selecting everything first makes the typed keys replace the old text instead of adding
        // to it.
        edit->selectAll();
        // Keys arrive one at a time, so the input is validated for each partial text as well. That
        // is why typing "12" over "50%" still yields "50%": no text on the way had a unit.
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        valueText = typed.GetValueText();
        style = edit->styleSheet();
        okEnabled = ok->isEnabled();
        // One of the two buttons has to close the dialog, or the modal loop would not end; Cancel
        // is used when validation has disabled OK.
        if (ok->isEnabled())
            ok->click();
        else
            Child<QPushButton>(input, "btnCancel")->click();
    });
    Preset(button, "Customized")->trigger();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(valueText, c.valueText);
    // A cancelled row never fills in style and okEnabled, so there is nothing to compare.
    if (c.typed) {
        EXPECT_EQ(style, c.valid ? "color: black;" : "color: red;");
        EXPECT_EQ(okEnabled, c.valid);
    }
    EXPECT_EQ(button->text(), c.buttonText);
    // The input dialog and the message box are recorded separately: shownDialogs() counts the
    // former, shown() the warnings.
    if (c.warned) {
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].title, "Error");
        EXPECT_EQ(dialogs.shown()[0].text, "Input Threshold is Invalid!!");
        EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(dialogs.shown()[0].hadParent);
    } else {
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    PressOk(dlg);
    double v = -1, vb = -1;
    int32_t u = -1, ub = -1;
    ASSERT_TRUE(dlg.GetThresholds(v, u, vb, ub));
    EXPECT_DOUBLE_EQ(v, c.out);
    EXPECT_EQ(u, c.outUnit);
}

// Acceptance by the input dialog is not the last word: "1.5mV" turns black and enables OK, but the
// menu rule refuses it and the button keeps "50%". In the cancelled row the button's own "1.5mV"
// goes through that rule again, so a warning appears although nothing was typed, and the level
// still returns as 0.0015 V.
INSTANTIATE_TEST_SUITE_P(
    Table, MeasThresTyped,
    ::testing::Values(
        TypedCase{"VoltsWithBlanks", 0.5, 1, "1.25 V", "1.25V", true, "1.25V", false, 1.25, 2},
        TypedCase{"Millivolts", 0.5, 1, "500mV", "500mV", true, "500mV", false, 0.5, 2},
        TypedCase{"MillivoltsLowerCase", 0.5, 1, "500mv", "500mv", true, "500mv", false, 0.5, 2},
        TypedCase{"MillivoltsUpperCase", 0.5, 1, "500MV", "500MV", true, "500MV", false, 0.5, 2},
        TypedCase{"FractionalMillivoltsRefusedByTheMenuRule", 0.5, 1, "1.5mV", "1.5mV", true, "50%", true, 0.5, 1},
        TypedCase{"ZeroPercentRed", 0.5, 1, "0%", "0%", false, "50%", false, 0.5, 1},
        TypedCase{"HundredPercentRed", 0.5, 1, "100%", "100%", false, "50%", false, 0.5, 1},
        TypedCase{"HundredFiftyPercentRed", 0.5, 1, "150%", "150%", false, "50%", false, 0.5, 1},
        TypedCase{"NinetyNineAndAHalfPercent", 0.5, 1, "99.5%", "99.5%", true, "99.5%", false, 0.995, 1},
        TypedCase{"MinusSixtyVoltsAccepted", 0.5, 1, "-60V", "-60V", true, "-60V", false, -60.0, 2},
        TypedCase{"NoUnitRedKeepsTheLastUnitText", 0.5, 1, "12", "50%", false, "50%", false, 0.5, 1},
        TypedCase{"CancelledMillivoltTextIsCheckedAgain", 1.5, 3, nullptr, "1.5mV", false, "1.5mV", true, 0.0015, 2}),
    [](const ::testing::TestParamInfo<TypedCase> &info) { return std::string(info.param.name); });

TEST(MeasThresPresets, MenuEntriesSetTheirTextsAndCancelKeepsTheLevels)
{
    ScriptedModalDialogs dialogs;
    ZUV_MeasThresDlg dlg(0, 0.9, 1, 0.1, 1);
    QToolButton *a = Child<QToolButton>(dlg, "btnThresA");
    QToolButton *b = Child<QToolButton>(dlg, "btnThresB");
    QStringList entries;
    for (QAction *act : a->menu()->actions())
        entries << act->text();
    // The order matters as well as the texts, because the lists are compared entry by entry.
    EXPECT_EQ(entries, QStringList({"90%", "80%", "50%", "20%", "10%", "Customized"}));
    EXPECT_EQ(a->popupMode(), QToolButton::InstantPopup);
    Preset(a, "80%")->trigger();
    Preset(b, "20%")->trigger();
    EXPECT_EQ(a->text(), "80%");
    EXPECT_EQ(b->text(), "20%");
    Child<QDialogButtonBox>(dlg, "btnOKCancel")->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    double va, vb;
    int32_t ua, ub;
    // The buttons read "80%" and "20%" by now, yet the constructor's 0.9 and 0.1 come back:
    // picking a preset changes only the text, and the levels are taken over on OK.
    ASSERT_TRUE(dlg.GetThresholds(va, ua, vb, ub));
    EXPECT_DOUBLE_EQ(va, 0.9);
    EXPECT_DOUBLE_EQ(vb, 0.1);
}

// The unit decides both suffix and scaling: unit 1 multiplies by 100, units 2 and 3 print the
// number as it is, and an unknown unit such as 4 gives an empty text.
TEST(MeasThresText, ThreeSignificantDigits)
{
    EXPECT_EQ(MeasThresLevelText(0.5, 1), "50%");
    EXPECT_EQ(MeasThresLevelText(1.25, 2), "1.25V");
    EXPECT_EQ(MeasThresLevelText(0.1234, 2), "0.123V");
    EXPECT_EQ(MeasThresLevelText(1.5, 3), "1.5mV");
    EXPECT_EQ(MeasThresLevelText(1.5, 4), "");
}

TEST(MeasThresPictures, BothDialogsAsTheUserSeesThem)
{
    ZUV_MeasThresDlg levels(0, 0.9, 1, 0.1, 1);
    ShowAndGrab(levels, "ZUV_MeasThresDlg_mode0");
    // The shown dialog must be wide enough to contain the right edge of the second group.
    EXPECT_GE(levels.width(), Child<QGroupBox>(levels, "gbSourceB")->geometry().right());
    ZUV_ThresInputDlg input("1.25V");
    ShowAndGrab(input, "ZUV_ThresInputDlg");
    EXPECT_EQ(Child<QLineEdit>(input, "edValue")->styleSheet(), "color: black;");
    // Nothing is typed here, so the red text and disabled OK prove that the constructor's own text
    // is validated too.
    ZUV_ThresInputDlg invalid("12");
    ShowAndGrab(invalid, "ZUV_ThresInputDlg_invalid");
    EXPECT_EQ(Child<QLineEdit>(invalid, "edValue")->styleSheet(), "color: red;");
    EXPECT_FALSE(Child<QPushButton>(invalid, "btnOK")->isEnabled());
}
