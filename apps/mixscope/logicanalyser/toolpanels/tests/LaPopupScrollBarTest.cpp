/*
 * Drives the threshold popup as a real widget, finding its child widgets by object name. A slider
 * move is followed to the three places it must reach: the value getters, the text field and
 * sig_sliderMoved. SetScale comes before the moves because it decides how a position turns into a
 * value. Further tests cover hiding the second row, the rounded window mask and creation through
 * the toolbar's factory registry, which is cleared again at the end.
 */
#include "apps/mixscope/logicanalyser/toolpanels/LaPopupScrollBar.h"
#include "apps/mixscope/logicanalyser/toolpanels/ToolPanels.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/EventLoopWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Finds a child by object name, which must match exactly. It uses EXPECT because gtest's ASSERT
// macros cannot stand in a function that returns a value.
template <typename T>
T *Child(QWidget &w, const char *name)
{
    T *child = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The expected value is offset + position * step, held at maximum; text is that value put through
// format.
struct ScaleCase {
    const char *what;
    double maximum, offset, step;
    int decimals;
    const char *format;
    int position;
    double value;
    const char *text;
};

class PopupScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PopupScale, FieldShowsTheClampedValueOfTheSliderPosition)
{
    const ScaleCase &c = GetParam();
    LaPopupScrollBar popup;
    popup.SetScale(c.maximum, c.offset, c.step, c.decimals, QString::fromLatin1(c.format));
    QSignalSpy moved(&popup, &ToolBarThresholdPopup::sig_sliderMoved);
    auto *slider = Child<QSlider>(popup, "slSlider2");
    // QSlider silently clamps a position beyond its range, so without this check a short range
    // would test a different position.
    ASSERT_LE(c.position, slider->maximum());
    slider->setValue(c.position);
    EXPECT_DOUBLE_EQ(popup.GetValue2(), c.value);
    EXPECT_DOUBLE_EQ(popup.GetGroupValue(1), c.value);
    EXPECT_EQ(Child<QLineEdit>(popup, "edValue2")->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(moved.count(), 1);
}

// Position 3 gives 0.15 + 3 * 0.5 = 1.65, cut to "1" with 0 decimals. Otherwise the decimals act
// as significant digits: 3 keep 1.65 whole, while 2 turn -4.99 into "-5". An empty format shows
// the bare number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupScale,
    ::testing::Values(
        // 14 steps of 0.25 reach 3.5, past the maximum: the field shows the maximum.
        ScaleCase{"past maximum", 3.3, 0.0, 0.25, 3, "%1 V", 14, 3.3, "3.3 V"},
        ScaleCase{"decimals 0 truncate", 5.0, 0.15, 0.5, 0, "%1", 3, 1.65, "1"},
        ScaleCase{"significant digits", 5.0, -5.0, 0.01, 3, "", 665, 1.65, "1.65"},
        ScaleCase{"offset only", 5.0, -5.0, 0.01, 2, "%1V", 1, -4.99, "-5V"}),
    [](const ::testing::TestParamInfo<ScaleCase> &info) {
        // gtest allows only letters, digits and underscores in the name of a parameterised case,
        // so the spaces must go.
        QString name = QString::fromLatin1(info.param.what);
        name.replace(' ', '_');
        return name.toStdString();
    });

TEST(PopupScrollBar, DraggingTheFirstSliderUpdatesItsFieldAndTellsTheToolbar)
{
    LaPopupScrollBar popup;
    popup.SetScale(5.0, 0.0, 0.1, 2, QStringLiteral("%1 V"));
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup, jx::test::HangBound()));
    QSignalSpy moved(&popup, &ToolBarThresholdPopup::sig_sliderMoved);
    auto *slider = Child<QSlider>(popup, "slSlider");
    slider->setFocus();
    // The End key takes the slider to its maximum the way a user would, so the key handling is
    // covered as well as the value.
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_DOUBLE_EQ(popup.GetValue1(), 5.0);
    EXPECT_EQ(Child<QLineEdit>(popup, "edValue")->text(), QStringLiteral("5 V"));
    EXPECT_GE(moved.count(), 1);
    SaveWidgetGrab(popup.grab(), "la_popup_scrollbar");
}

TEST(PopupScrollBar, HidingTheSecondRowHidesBothGroupLabels)
{
    LaPopupScrollBar popup;
    popup.show();
    // The height is taken with both rows shown, to prove below that the popup shrinks instead of
    // leaving a gap.
    const int tall = popup.height();
    popup.ShowSecondRow(false);
    for (const char *name : {"labelPod1", "labelPod2", "lbUnit2"})
        EXPECT_FALSE(Child<QLabel>(popup, name)->isVisible()) << name;
    EXPECT_FALSE(Child<QSlider>(popup, "slSlider2")->isVisible());
    EXPECT_FALSE(Child<QLineEdit>(popup, "edValue2")->isVisible());
    EXPECT_TRUE(Child<QSlider>(popup, "slSlider")->isVisible());
    EXPECT_TRUE(Child<QLabel>(popup, "lbUnit")->isVisible());
    EXPECT_LT(popup.height(), tall);
    SaveWidgetGrab(popup.grab(), "la_popup_scrollbar_one_row");
    // Showing the second group has to bring back the first group's label too, since hiding the row
    // took both labels away.
    popup.SetSecondGroupVisible(true);
    EXPECT_TRUE(Child<QLabel>(popup, "labelPod1")->isVisible());
    EXPECT_TRUE(Child<QSlider>(popup, "slSlider2")->isVisible());
}

TEST(PopupScrollBar, CornersAreCutRound)
{
    LaPopupScrollBar popup;
    popup.resize(420, 120);
    popup.show();
    const int right = popup.width() - 1, bottom = popup.height() - 1;
    const QRegion mask = popup.mask();
    // The corner pixels lie outside the mask, while points five pixels along an edge are already
    // inside, which bounds the size of the rounding.
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(right, bottom)));
    EXPECT_TRUE(mask.contains(QPoint(5, 0)));
    EXPECT_TRUE(mask.contains(QPoint(right, 5)));
    EXPECT_TRUE(mask.contains(QPoint(right / 2, bottom / 2)));
}

TEST(PopupScrollBar, RegisteredAsTheToolbarsThresholdPopup)
{
    QWidget toolbar;
    RegisterToolPanels();
    // Declared after its parent, so the popup is deleted first and takes itself off the toolbar's
    // child list; in the other order it would be deleted twice.
    std::unique_ptr<ToolBarThresholdPopup> popup(CreateThresholdPopup(&toolbar));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(qobject_cast<LaPopupScrollBar *>(popup.get()), nullptr);
    EXPECT_EQ(popup->parentWidget(), &toolbar);
    // The factories outlive this test, so both are cleared to keep later tests from picking them
    // up.
    RegisterThresholdPopupFactory(nullptr);
    RegisterCursorMoveFactory(nullptr);
}

} // namespace
