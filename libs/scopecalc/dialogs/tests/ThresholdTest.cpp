// Threshold texts: the parser and the button texts as one table, the custom-threshold dialog, and
// the threshold menu's slot on a real page (preset, custom, refused, cancelled).
#include "libs/scopecalc/dialogs/JxMeasAdjustThresUI.h"
#include "libs/scopecalc/dialogs/meas/JxMeasCount.h"

#include "DialogTestHelpers.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace threshold_cases {

struct ParseCase
{
    const char *text;
    bool valid;
    double value;
    int inVolts;
};

class ParseThresholdTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseThresholdTest, ReadsTheText)
{
    const ParseCase c = GetParam();
    // No row expects -7, so finding it afterwards proves that nothing was written.
    double value = -7.0;
    int volts = -7;
    EXPECT_EQ(VirtualMeasSettings_UI::ParseThreshold(QString::fromUtf8(c.text), &value, &volts), c.valid) << c.text;
    if (c.valid) {
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        EXPECT_EQ(volts, c.inVolts) << c.text;
    } else {
        EXPECT_EQ(value, -7.0) << "a refused text stores nothing";
        EXPECT_EQ(volts, -7);
    }
    // Validation alone, with no place to store.
    EXPECT_EQ(VirtualMeasSettings_UI::ParseThreshold(QString::fromUtf8(c.text), nullptr, nullptr), c.valid);
}

// Percent takes whole numbers up to 100 and is stored as a fraction, so 12.5% and 101% are
// refused. Volts may have decimals, millivolts may not: 250mV gives 0.25 while 2.5mV is refused.
// KV multiplies by 1000, so 0.5kv is 500. A number without a unit is refused, but a bare V reads
// as 0 volts.
INSTANTIATE_TEST_SUITE_P(Texts, ParseThresholdTest,
                         ::testing::Values(ParseCase{"50%", true, 0.5, 0}, ParseCase{"100%", true, 1.0, 0},
                                           ParseCase{"101%", false, 0, 0}, ParseCase{"12.5%", false, 0, 0},
                                           ParseCase{"50", false, 0, 0}, ParseCase{"1.25V", true, 1.25, 1},
                                           ParseCase{"1.2.5V", false, 0, 0}, ParseCase{"250mV", true, 0.25, 1},
                                           ParseCase{"250mv", true, 0.25, 1}, ParseCase{"2.5mV", false, 0, 0},
                                           ParseCase{"2KV", true, 2000, 1}, ParseCase{"0.5kv", true, 500, 1},
                                           ParseCase{"V", true, 0, 1}, ParseCase{"", false, 0, 0}));

struct TextCase
{
    double value;
    int inVolts;
    const char *text;
};

class ThresholdTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ThresholdTextTest, ShowsTheLevel)
{
    const TextCase c = GetParam();
    EXPECT_EQ(VirtualMeasSettings_UI::ThresholdText(c.value, c.inVolts), QString::fromUtf8(c.text));
}

// 0.29 * 100 is slightly below 29 in double precision, so cutting off the decimals would show 28%.
// 1.5 shows as 150% even though the parser refuses percentages above 100, and small voltages stay
// in V rather than turning to mV.
INSTANTIATE_TEST_SUITE_P(Levels, ThresholdTextTest,
                         ::testing::Values(TextCase{0.5, 0, "50%"}, TextCase{0.29, 0, "29%"}, TextCase{0.9, 0, "90%"},
                                           TextCase{0.05, 0, "5%"}, TextCase{1.5, 0, "150%"},
                                           TextCase{1.5, 1, "1.5V"}, TextCase{0.001, 1, "0.001V"},
                                           TextCase{0.25, 1, "0.25V"}));

TEST(StdThresholdMenu, HoldsThePresetsASeparatorAndCustomize)
{
    CtrlPanelParam param = ParamWithChannels(2);
    JxMeasHighCount page(QFont(), nullptr, &param);
    auto *button = page.findChild<QToolButton *>("btnThreshold");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    QStringList texts;
    QList<int> data;
    for (QAction *a : button->menu()->actions()) {
        // QMenu lists its separator among the actions, so it takes a place in both lists.
        texts << (a->isSeparator() ? QString() : a->text());
        data << (a->isSeparator() ? -1 : a->data().toInt());
    }
    EXPECT_EQ(texts, (QStringList{"90%", "80%", "50%", "20%", "10%", "", "Customize..."}));
    // Customize carries 6, not 5: the numbers follow the place in the menu, and the separator
    // holds place 5.
    EXPECT_EQ(data, (QList<int>{0, 1, 2, 3, 4, -1, 6}));
    // 5 belongs to no preset and falls back to 50%.
    EXPECT_EQ(VirtualMeasSettings_UI::StdThresText(5), "50%");
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
}

// ---- The custom-threshold dialog.

struct AdjustCase
{
    const char *start;
    const char *shown;     // the spin box's text
    int unit;              // cbUnit index
    const char *returned;  // GetThresText after OK at once
};

class AdjustDialogTest : public ::testing::TestWithParam<AdjustCase>
{
};

TEST_P(AdjustDialogTest, OpensOnTheButtonText)
{
    const AdjustCase c = GetParam();
    JxMeasAdjustThresUI dialog(QFont(), QString::fromUtf8(c.start), nullptr);
    auto *spin = dialog.findChild<QDoubleSpinBox *>("spValue");
    auto *unit = dialog.findChild<QComboBox *>("cbUnit");
    ASSERT_TRUE(spin && unit);
    EXPECT_EQ(spin->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(unit->currentIndex(), c.unit);
    ScriptedModalDialogs seam;
    // OK is clicked without touching a field, so the returned text comes from the start value
    // alone.
    seam.actOnNextDialog([](QDialog &d) { QTest::mouseClick(d.findChild<QPushButton *>("btnOK"), Qt::LeftButton); });
    EXPECT_EQ(modalDialogs().execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.GetThresText(), QString::fromUtf8(c.returned));
}

// Percent starts are held between 1 and 99: 150% opens as 99% and 0% as 1%, while an unreadable
// text also opens on 1%. Volts show three decimals, so 1.5V comes back as 1.500V.
INSTANTIATE_TEST_SUITE_P(Starts, AdjustDialogTest,
                         ::testing::Values(AdjustCase{"20%", "20%", 0, "20%"}, AdjustCase{"1.5V", "1.500V", 1, "1.500V"},
                                           AdjustCase{"150%", "99%", 0, "99%"}, AdjustCase{"0%", "1%", 0, ""},
                                           AdjustCase{"1%", "1%", 0, ""}, AdjustCase{"abc", "1%", 0, ""}));

TEST(AdjustDialog, TheUnitSwitchesBetweenPercentAndVolts)
{
    JxMeasAdjustThresUI dialog(QFont(), "20%", nullptr);
    auto *spin = dialog.findChild<QDoubleSpinBox *>("spValue");
    auto *unit = dialog.findChild<QComboBox *>("cbUnit");
    // Changing the index from code emits currentIndexChanged just as a user's choice does, so the
    // dialog reacts without a click.
    unit->setCurrentIndex(1);
    // Each unit starts from its own default and nothing is converted: 20% becomes 1.600V, and the
    // way back gives 50%, not the 20% it opened with.
    EXPECT_EQ(spin->text(), "1.600V");
    EXPECT_DOUBLE_EQ(spin->singleStep(), 0.5);
    EXPECT_EQ(dialog.GetThresText(), "1.600V");
    unit->setCurrentIndex(0);
    EXPECT_EQ(spin->text(), "50%");
    EXPECT_DOUBLE_EQ(spin->singleStep(), 1.0);
    EXPECT_EQ(dialog.windowTitle(), "Threshold Settings");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    // The spin box is framed like the other inputs here (and only here).
    EXPECT_TRUE(dialog.styleSheet().contains("QDoubleSpinBox, QSpinBox, QMenu"));
    dialog.show();
    SaveGrab(&dialog, "threshold_adjust");
}

TEST(AdjustDialog, CancelReturnsZero)
{
    JxMeasAdjustThresUI dialog(QFont(), "20%", nullptr);
    ScriptedModalDialogs seam;
    seam.actOnNextDialog([](QDialog &d) {
        d.findChild<QDoubleSpinBox *>("spValue")->setValue(30);
        QTest::mouseClick(d.findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(modalDialogs().execDialog(dialog), 0);
}

// ---- The threshold slot on a page.

QAction *MenuAction(QToolButton *button, const QString &text)
{
    // An exact match: the callers trigger the result directly, so the text must be one the menu
    // holds.
    for (QAction *a : button->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Member order matters: page points to param and button is found inside page, so each is built
// after what it needs, and page is destroyed before param.
struct SlotFixture
{
    CtrlPanelParam param = ParamWithChannels(2);
    JxMeasHighCount page{QFont(), nullptr, &param};
    QToolButton *button = page.findChild<QToolButton *>("btnThreshold");
    ScriptedModalDialogs seam;
};

TEST(ThresholdSlot, APresetSetsItsText)
{
    SlotFixture f;
    MenuAction(f.button, "20%")->trigger();
    EXPECT_EQ(f.button->text(), "20%");
    EXPECT_TRUE(f.seam.shownDialogs().isEmpty());
}

TEST(ThresholdSlot, ACustomTextWithABlankIsStoredWithout)
{
    SlotFixture f;
    f.seam.actOnNextDialog([](QDialog &d) {
        auto *spin = d.findChild<QDoubleSpinBox *>("spValue");
        spin->setSuffix(" %"); // what a user could end with: a blank before the unit
        spin->setValue(50);
        d.accept();
    });
    MenuAction(f.button, "Customize...")->trigger();
    ASSERT_EQ(f.seam.shownDialogs().size(), 1);
    EXPECT_EQ(f.seam.shownDialogs().at(0).className, "JxMeasAdjustThresUI");
    EXPECT_FALSE(f.seam.shownDialogs().at(0).hadParent);
    // The spin box reads 50 % with a blank; the button shows the text with the blank taken out.
    EXPECT_EQ(f.button->text(), "50%");
    // shown() holds the message boxes and shownDialogs() the other dialogs, so this says that no
    // warning came up.
    EXPECT_TRUE(f.seam.shown().isEmpty());
}

TEST(ThresholdSlot, ARefusedTextWarnsAndKeepsTheButton)
{
    SlotFixture f;
    f.button->setText("20%");
    f.seam.actOnNextDialog([](QDialog &d) {
        // Volts first, because this unit keeps the decimals: 2.25 under the mV suffix reads
        // 2.250mV, which the parser refuses like 2.5mV.
        d.findChild<QComboBox *>("cbUnit")->setCurrentIndex(1);
        d.findChild<QDoubleSpinBox *>("spValue")->setValue(2.5);
        d.findChild<QDoubleSpinBox *>("spValue")->setSuffix("mV"); // 2.500mV: decimals in millivolts
        d.findChild<QDoubleSpinBox *>("spValue")->setValue(2.25);
        d.accept();
    });
    MenuAction(f.button, "Customize...")->trigger();
    ASSERT_EQ(f.seam.shown().size(), 1);
    EXPECT_EQ(f.seam.shown().at(0).title, "Error");
    EXPECT_EQ(f.seam.shown().at(0).text, "Input Threshold is Invalid!!");
    EXPECT_EQ(f.seam.shown().at(0).icon, QMessageBox::Warning);
    EXPECT_EQ(f.seam.shown().at(0).standardButtons, QMessageBox::Ok);
    EXPECT_TRUE(f.seam.shown().at(0).hadParent);
    EXPECT_EQ(f.button->text(), "20%");
}

TEST(ThresholdSlot, CancellingKeepsTheTextAndShowsNothing)
{
    SlotFixture f;
    f.button->setText("80%");
    f.seam.rejectNextDialog();
    MenuAction(f.button, "Customize...")->trigger();
    EXPECT_EQ(f.button->text(), "80%");
    // A cancel is not a refused text, so the warning of the case above must not appear.
    EXPECT_TRUE(f.seam.shown().isEmpty());
}

TEST(ThresholdSlot, AnActionWithoutIntDataIsIgnored)
{
    SlotFixture f;
    f.button->setText("80%");
    // An action without data reads as 0 through toInt, which is also the number of the 90% preset.
    // The slot has to tell the two apart, or the button would change to 90%.
    QAction stray("stray");
    // The slot is found by its name at run time, so a rename has to be repeated in this string.
    // Page and caller share a thread, so the call is direct and finished before the text is read.
    QMetaObject::invokeMethod(&f.page, "on_StdThresMenuTriggered", Q_ARG(QAction *, &stray));
    EXPECT_EQ(f.button->text(), "80%");
}

} // namespace
