/*
 * Tests the threshold control, which ties a slider, a progress bar used as a text display and a
 * preset list to one value in thousandths of a volt. The slider runs from 0 to 1200 in steps of
 * 10, so its position is (value + 6000) / 10, and 1600 sits at 760. The tests find the inner
 * widgets by object name through Parts, change the value by call, slider or preset, and check
 * value, text and signal count together. The last test covers the Schmitt option, which can
 * disable the threshold controls.
 */
#include "apps/mixscope/widgets/cThresWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Pointers to the widget's children, found by object name. They belong to the cThresWidget and are
// valid only as long as it lives. A name that doesn't match yields null, so renaming a child in
// the widget has to be repeated here.
struct Parts
{
    explicit Parts(cThresWidget &w)
        : bar(w.findChild<QProgressBar *>("m_ThresProgress")), slider(w.findChild<QSlider *>("m_ThresSlider")),
          list(w.findChild<QComboBox *>("m_CBSelectThres")), schmitt(w.findChild<QCheckBox *>("m_ckSchmitt")),
          schmittButton(w.findChild<QToolButton *>("m_bnSchmitt"))
    {
    }
    QProgressBar *bar;
    QSlider *slider;
    QComboBox *list;
    QCheckBox *schmitt;
    QToolButton *schmittButton;
};

} // namespace

TEST(ThresholdWidget, StartsAt1600WithPresetsAndSchmittHidden)
{
    cThresWidget w;
    Parts p(w);
    // Stops here if a child is missing, before the lines below would use a null pointer.
    ASSERT_TRUE(p.bar && p.slider && p.list && p.schmitt && p.schmittButton);
    EXPECT_EQ(w.GetThreshold(), 1600);
    EXPECT_EQ(p.slider->value(), 760);
    EXPECT_EQ(p.bar->format(), "1.60V");
    EXPECT_EQ(p.slider->maximum(), 1200);
    ASSERT_EQ(p.list->count(), 4);
    EXPECT_EQ(p.list->itemText(0), "Quick Setup");
    EXPECT_EQ(p.list->itemText(1), "Vcc 5 V   (Threshold 2.5 V)");
    EXPECT_EQ(p.list->itemText(3), "Vcc 1.8 V (Threshold 0.9 V)");
    // isHidden() tells whether a child was hidden explicitly. isVisible() would be false for all
    // children here, because the widget itself is never shown.
    EXPECT_TRUE(p.schmitt->isHidden());
    EXPECT_TRUE(p.schmittButton->isHidden());
}

struct ThresholdCase
{
    // Value passed to SetThreshold(). It may differ from read: 1605 falls between two slider steps
    // and reads back as 1600.
    int set;
    // 0 writes two decimals and 1 writes one, rounded: 1950 is "1.95V" in mode 0 and "2.0V" in
    // mode 1. The stored value is not rounded by it.
    int decimalsMode;
    int read;     // GetThreshold afterwards
    QString text; // the bar's text afterwards
};

class ThresholdValues : public ::testing::TestWithParam<ThresholdCase>
{
};

TEST_P(ThresholdValues, ValueAndText)
{
    const ThresholdCase &c = GetParam();
    cThresWidget w;
    w.SetDecimalsMode(c.decimalsMode);
    w.SetThreshold(c.set);
    Parts p(w);
    EXPECT_EQ(w.GetThreshold(), c.read);
    EXPECT_EQ(p.bar->format(), c.text);
    // Whichever value was set or refused, the bar's fill must follow the slider.
    EXPECT_EQ(p.slider->value(), p.bar->value());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThresholdValues,
    ::testing::Values(ThresholdCase{1600, 0, 1600, "1.60V"}, ThresholdCase{1605, 0, 1600, "1.60V"},
                      ThresholdCase{-500, 0, -500, "-0.50V"}, ThresholdCase{2510, 0, 2510, "2.51V"},
                      ThresholdCase{1620, 1, 1620, "1.6V"}, ThresholdCase{-6000, 0, -6000, "-6.00V"},
                      ThresholdCase{6000, 0, 6000, "6.00V"}, ThresholdCase{0, 0, 0, "0.00V"},
                      // Off the scale: the start value stays.
                      ThresholdCase{7000, 0, 1600, "1.60V"}, ThresholdCase{-6010, 0, 1600, "1.60V"},
                      // One decimal rounds into the volts instead of writing "1.10V".
                      ThresholdCase{1950, 1, 1950, "2.0V"}, ThresholdCase{-1990, 1, -1990, "-2.0V"}));

// The signal follows the slider's movement and not the call, so setting the present value or one
// off the scale stays silent.
TEST(ThresholdWidget, SetThresholdEmitsOnlyWhenTheSliderMoves)
{
    cThresWidget w;
    QSignalSpy moved(&w, &cThresWidget::sig_m_ThresSlider_valueChanged);
    w.SetThreshold(1600);
    EXPECT_EQ(moved.count(), 0);
    w.SetThreshold(900);
    EXPECT_EQ(moved.count(), 1);
    w.SetThreshold(7000);
    EXPECT_EQ(moved.count(), 1);
    // The refused 7000 leaves the last accepted value, not the start value.
    EXPECT_EQ(w.GetThreshold(), 900);
}

TEST(ThresholdWidget, ThresholdTextLeavesTheSliderWhereItIs)
{
    cThresWidget w;
    Parts p(w);
    QSignalSpy moved(&w, &cThresWidget::sig_m_ThresSlider_valueChanged);
    w.SetThresholdText(2500);
    EXPECT_EQ(p.bar->format(), "2.50V");
    // The threshold is kept apart from the slider: it reads 2500 while the slider still stands at
    // 760, the position of 1600.
    EXPECT_EQ(w.GetThreshold(), 2500);
    EXPECT_EQ(p.slider->value(), 760);
    EXPECT_EQ(moved.count(), 0);
}

TEST(ThresholdWidget, PresetChosenWithTheKeyboardSetsItOnceAndReturnsToQuickSetup)
{
    cThresWidget w;
    // Shown first, since a widget can hold the keyboard focus only while it is visible.
    w.show();
    Parts p(w);
    QSignalSpy moved(&w, &cThresWidget::sig_m_ThresSlider_valueChanged);
    // The overload is named because activated may exist with both an int and a string argument,
    // and the spy needs one of them.
    QSignalSpy activated(p.list, QOverload<int>::of(&QComboBox::activated));
    // End picks the last preset, as a user stepping through the closed list does.
    p.list->setFocus();
    QTest::keyClick(p.list, Qt::Key_End);
    // Confirms that the key reached the list, so that a failure below points at the preset's
    // handling.
    ASSERT_GE(activated.count(), 1);
    EXPECT_EQ(p.bar->format(), "0.90V");
    EXPECT_EQ(w.GetThreshold(), 900);
    // One signal for the whole choice: the return to "Quick Setup" must not set a threshold of its
    // own.
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(p.list->currentIndex(), 0);
}

TEST(ThresholdWidget, SliderDragRenewsTextAndSignals)
{
    cThresWidget w;
    Parts p(w);
    QSignalSpy moved(&w, &cThresWidget::sig_m_ThresSlider_valueChanged);
    p.slider->setValue(550);
    EXPECT_EQ(moved.count(), 1);
    // 550 * 10 - 6000 = -500.
    EXPECT_EQ(w.GetThreshold(), -500);
    EXPECT_EQ(p.bar->format(), "-0.50V");
}

TEST(ThresholdWidget, SchmittOnlyDisablesTheThresholdWhenItsButtonSaysOn)
{
    cThresWidget w;
    // The Schmitt widgets start hidden and would not take the click below without this.
    w.ShowSchmitt(true);
    w.show();
    Parts p(w);
    EXPECT_FALSE(p.schmitt->isHidden());

    QTest::mouseClick(p.schmitt, Qt::LeftButton);
    EXPECT_TRUE(p.schmitt->isChecked());
    // Checking the box just makes the button available. Its text stays "..." and the threshold
    // remains usable until the state is reported as on.
    EXPECT_EQ(w.GetSchmittText(), "...");
    EXPECT_TRUE(p.schmittButton->isEnabled());
    EXPECT_TRUE(p.slider->isEnabled());
    EXPECT_TRUE(p.list->isEnabled());

    w.SetSchmitt(true);
    EXPECT_EQ(w.GetSchmittText(), "ON");
    EXPECT_FALSE(p.slider->isEnabled());
    EXPECT_FALSE(p.list->isEnabled());
    EXPECT_FALSE(p.bar->isEnabled());

    w.SetSchmitt(false);
    EXPECT_EQ(w.GetSchmittText(), "...");
    // Switching off also disables the button again, while the slider becomes usable.
    EXPECT_FALSE(p.schmittButton->isEnabled());
    EXPECT_TRUE(p.slider->isEnabled());
}
