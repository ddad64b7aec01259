/*
 * Checks a rotating wait indicator and the overlay that centres one over a dialog. The spinner
 * tests call rotate() by hand and follow the bright spoke's index, then check tick interval, size
 * and trail colours as results of the settings. Drawing is tested by comparing pixels between two
 * renderings, so no reference image is needed.
 */
#include "apps/mixscope/widgets/JxBusyWidget.h"
#include "apps/mixscope/widgets/QtWaitingSpinner.h"

#include <QDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

// The interval is 1000 ms / (12 spokes * 1 turn) = 83.3, cut to 83.
TEST(Spinner, FreshSpinnerIsHiddenFiftyPixelsTicking83)
{
    QtWaitingSpinner spinner;
    EXPECT_EQ(spinner.size(), QSize(50, 50));
    EXPECT_TRUE(spinner.isHidden());
    EXPECT_EQ(spinner.tickInterval(), 83);
    EXPECT_FALSE(spinner.isSpinning());
}

// The bright spoke's index runs from 0 to 11 and wraps to 0 on the twelfth tick. No event loop
// runs in between, so the spinner's own timer adds no ticks.
TEST(Spinner, TwelveTicksBringTheBrightSpokeBack)
{
    QtWaitingSpinner spinner;
    spinner.start();
    EXPECT_FALSE(spinner.isHidden());
    EXPECT_TRUE(spinner.isSpinning());
    EXPECT_EQ(spinner.currentSpoke(), 0);
    for (int tick = 1; tick <= 12; ++tick) {
        spinner.rotate();
        EXPECT_EQ(spinner.currentSpoke(), tick % 12);
    }
    spinner.stop();
    EXPECT_TRUE(spinner.isHidden());
    EXPECT_FALSE(spinner.isSpinning());
}

// rotate() works without start(), and stop() leaves the spoke index where it was.
TEST(Spinner, StopOnASpinnerThatNeverStartedOnlyHidesIt)
{
    QtWaitingSpinner spinner;
    spinner.show();
    spinner.rotate();
    spinner.stop();
    EXPECT_TRUE(spinner.isHidden());
    EXPECT_EQ(spinner.currentSpoke(), 1);
}

struct TickCase
{
    int spokes;
    int turns;
    int interval;
};

class SpinnerTicks : public ::testing::TestWithParam<TickCase>
{
};

TEST_P(SpinnerTicks, IntervalFromSpokesAndTurns)
{
    const TickCase &c = GetParam();
    QtWaitingSpinner spinner;
    // Moves the bright spoke to 1 first; otherwise a restart at 0 could not be told from no
    // change.
    spinner.rotate();
    spinner.setTurnsPerSecond(c.turns);
    spinner.setSpokeCount(c.spokes);
    EXPECT_EQ(spinner.tickInterval(), c.interval);
    EXPECT_EQ(spinner.spokeCount(), c.spokes < 1 ? 12 : c.spokes);
    EXPECT_EQ(spinner.currentSpoke(), c.spokes < 1 ? 1 : 0) << "a new count restarts the bright spoke";
}

// Fractions are cut: 1000 / (8 * 2) = 62.5 gives 62, and 1000 / (10 * 3) gives 33.
INSTANTIATE_TEST_SUITE_P(Table, SpinnerTicks,
                         ::testing::Values(TickCase{12, 1, 83}, TickCase{8, 2, 62}, TickCase{1, 1, 1000},
                                           TickCase{10, 3, 33},
                                           // Refused: the old count stays, no division by zero.
                                           TickCase{0, 1, 83}, TickCase{-3, 1, 83}));

// A refused value keeps the last good one: two turns stay, and 1000 / (12 * 2) = 41.7 is cut to
// 41.
TEST(Spinner, TurnsBelowOneAreRefused)
{
    QtWaitingSpinner spinner;
    spinner.setTurnsPerSecond(2);
    spinner.setTurnsPerSecond(0);
    EXPECT_EQ(spinner.turnsPerSecond(), 2);
    EXPECT_EQ(spinner.tickInterval(), 41);
    spinner.setTurnsPerSecond(-1);
    EXPECT_EQ(spinner.turnsPerSecond(), 2);
}

TEST(Spinner, CornerRoundnessIsClamped)
{
    QtWaitingSpinner spinner;
    spinner.setCornerRoundness(150);
    EXPECT_EQ(spinner.cornerRoundness(), 100);
    spinner.setCornerRoundness(-5);
    EXPECT_EQ(spinner.cornerRoundness(), 0);
    spinner.setCornerRoundness(42.5);
    EXPECT_EQ(spinner.cornerRoundness(), 42.5);
}

// The side is twice the hub radius plus spoke length: 2 * (10 + 10) = 40, then 2 * (5 + 10) = 30.
// Spoke width has no part in it.
TEST(Spinner, SizeFollowsHubAndSpokeLength)
{
    QtWaitingSpinner spinner;
    spinner.setSpokeLength(10);
    EXPECT_EQ(spinner.size(), QSize(40, 40));
    spinner.setHubRadius(5);
    EXPECT_EQ(spinner.size(), QSize(30, 30));
    spinner.setSpokeWidth(9);
    EXPECT_EQ(spinner.size(), QSize(30, 30));
}

TEST(Spinner, TrailAlphas)
{
    // Twelve spokes, 70 % fade, 15 % floor: eight fading steps of 0.85 / 9, then the floor.
    const double expected[12] = {1.0, 0.906, 0.811, 0.717, 0.622, 0.528, 0.433, 0.339, 0.244, 0.15, 0.15, 0.15};
    // The distance d counts spokes behind the bright one. Distance 1 gives 1 - 0.85 / 9 = 0.906,
    // and distance 9 reaches the floor of 0.15. Only alpha changes, so the colour is compared with
    // alpha masked out.
    for (int d = 0; d < 12; ++d) {
        const QColor c = QtWaitingSpinner::SpokeColor(d, 12, 70, 15, QColor(0, 162, 232));
        EXPECT_NEAR(c.alphaF(), expected[d], 0.001) << d;
        EXPECT_EQ(c.rgb() & 0xFFFFFF, QColor(0, 162, 232).rgb() & 0xFFFFFF);
    }
    // A half-transparent base fades from its own alpha.
    QColor half(0, 0, 0);
    half.setAlphaF(0.5);
    // The way from 0.5 down to 0.15 is 0.35, split into the same nine steps, so the first one
    // lands near 0.461.
    EXPECT_NEAR(QtWaitingSpinner::SpokeColor(1, 12, 70, 15, half).alphaF(), 0.5 - 0.35 / 9, 0.002);
    // No fade: every trailing spoke sits on the floor.
    EXPECT_NEAR(QtWaitingSpinner::SpokeColor(1, 12, 0, 15, Qt::black).alphaF(), 0.15, 0.002);
}

TEST(Spinner, TheBrightSpokeIsDrawnAtItsPlace)
{
    QtWaitingSpinner spinner;
    spinner.setSpinnerColor(Qt::black);
    spinner.start();
    // Spoke 0 points right of the centre (rotation 0); spoke 3 points down.
    auto render = [&spinner] {
        QImage image(spinner.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Leaving out the window background keeps the image transparent, so the alpha of a pixel
        // comes from the spokes alone.
        spinner.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage atZero = render();
    // Three of twelve spokes make a quarter turn, from right to down.
    for (int i = 0; i < 3; ++i)
        spinner.rotate();
    const QImage atThree = render();
    // Both points lie on a spoke: 25 is the centre of the 50-pixel widget, 10 the hub radius, and
    // 7 is about half the spoke length of 15.
    const QPoint right(25 + 10 + 7, 25), down(25, 25 + 10 + 7);
    auto alphaAt = [](const QImage &img, QPoint p) { return qAlpha(img.pixel(p)); };
    // Comparing the two places with each other avoids tying the test to exact alpha values.
    EXPECT_GT(alphaAt(atZero, right), alphaAt(atZero, down));
    EXPECT_GT(alphaAt(atThree, down), alphaAt(atThree, right));
}

TEST(BusyOverlay, CoversTheDialogWithACentredSpinner)
{
    QDialog dialog;
    dialog.resize(160, 100);
    JxBusyWidget overlay(&dialog);
    EXPECT_EQ(overlay.geometry(), QRect(0, 0, 160, 100));
    QtWaitingSpinner *spinner = overlay.Spinner();
    EXPECT_EQ(spinner->size(), QSize(40, 40));
    EXPECT_TRUE(spinner->isSpinning());
    EXPECT_EQ(spinner->tickInterval(), 83);
    // QRectF gives the true middle, whereas the integer QRect::center() rounds down; one pixel of
    // slack covers whole-pixel placement.
    const QPointF middle = QRectF(spinner->geometry()).center();
    EXPECT_NEAR(middle.x(), QRectF(overlay.rect()).center().x(), 1.0);
    EXPECT_NEAR(middle.y(), QRectF(overlay.rect()).center().y(), 1.0);

    overlay.CenterSpinnerIn(QRect(0, 0, 100, 60));
    // QRect::center() of a 100 by 60 area is (49, 29), and that of a 40 by 40 spinner is (19, 19),
    // so the spinner lands at (30, 10).
    EXPECT_EQ(spinner->pos(), QPoint(49 - 19, 29 - 19));
}

TEST(BusyOverlay, StatusTextAppearsAtTheBottomCentre)
{
    QDialog dialog;
    dialog.resize(160, 100);
    JxBusyWidget overlay(&dialog);
    // A running spinner would also differ between the two grabs and be taken for text.
    overlay.Spinner()->stop(); // keep the spinner out of the picture
    const QImage plain = overlay.grab().toImage();
    overlay.SetBusyText("Copying File");
    const QImage withText = overlay.grab().toImage();
    // A grab is measured in device pixels; dividing by the ratio brings positions back to the
    // widget's coordinates on scaled screens.
    const qreal ratio = plain.devicePixelRatio();
    // The start values are impossible positions, so the first differing pixel replaces them. Rows
    // are scanned from the top, which makes the first hit the upper edge of the text.
    int top = -1, changedLeft = 1 << 30, changedRight = -1;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != withText.pixel(x, y)) {
                if (top < 0)
                    top = y;
                changedLeft = std::min(changedLeft, x);
                changedRight = std::max(changedRight, x);
            }
    // Stops here if nothing changed, because the left and right limits would still hold their
    // start values.
    ASSERT_GE(top, 0) << "the text was drawn";
    EXPECT_GT(top / ratio, 100 / 2) << "in the lower half";
    // The middle of the changed pixels should be near 160 / 2 = 80; the slack allows for uneven
    // glyph edges.
    EXPECT_NEAR((changedLeft + changedRight) / 2.0 / ratio, 80, 4) << "centred";
    // The shade: the palette's dark colour at alpha 150 over the dialog.
    EXPECT_EQ(plain.pixelColor(2, 2).rgb(), withText.pixelColor(2, 2).rgb());
}
