// The painted diagram, read back pixel by pixel from an offscreen grab: legends at their
// rectangles, the pens of the three transitions, the labels of the states, the lanes.
#include "DialogDriver.h"
#include "TestTriggerDialog.h"

#include "core/triggers/clause/dialog/ClauseAdvSetting.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/clause/dialog/cJxClosableBtn.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace jx::triggers;

namespace {

// Holds() compares colours exactly, so these must equal the painted pens; a blended edge pixel
// does not count.
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 125, 0);
const QColor kRed(200, 0, 0);
const QColor kOrange(236, 128, 9);
const QColor kBlack(0, 0, 0);

// Whether some pixel of the rectangle has the colour.
bool Holds(const QImage &image, const QRect &area, const QColor &colour)
{
    // QRect's bottom() and right() are the last row and column inside it, hence the <=. Points
    // outside the image are skipped, so an area wholly outside gives false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// A square of 2r + 1 pixels a side around the point: 3 by 3 for the default r, which allows a line
// to lie one pixel off.
QRect Around(QPoint p, int r = 1)
{
    return QRect(p - QPoint(r, r), p + QPoint(r, r));
}

// Renders the widget with its children into an image. The name matters only when JX_DIALOG_GRABS
// is set, as the file name of the saved picture.
QImage Grab(QWidget &widget, const char *name)
{
    const QImage image = widget.grab().toImage();
    const QByteArray folder = qgetenv("JX_DIALOG_GRABS");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    return image;
}

class DiagramPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        record = FreshRecord(100000000);
        dialog = std::make_unique<Test_Trigger>(&record);
        // The dialog has to be shown, since a child such as the advanced panel reports itself
        // visible only while its parents are.
        dialog->show();
    }
    // A box's geometry is relative to the diagram, while the grab covers the whole dialog. Adding
    // the diagram's position turns one into the other.
    QRect Placed(const QWidget *widget) const { return widget->geometry().translated(dialog->diagram->pos()); }
    // The first click picks the box the link starts from and the second its target, so swapping
    // them reverses the link.
    void Link(int from, int to)
    {
        pointer.Click(dialog->Box(from));
        pointer.Click(dialog->Box(to));
    }

    ClauseTrigRecord record;
    std::unique_ptr<Test_Trigger> dialog;
    PointerDriver pointer;
};

TEST_F(DiagramPaint, WithoutBoxesOnlyTheLegendsArePainted)
{
    const QImage image = Grab(*dialog, "ClauseDialogEmpty");
    const QPoint origin = dialog->diagram->pos();
    const struct
    {
        // Built from two corner points, both inside, so the first legend is 100 by 28 pixels.
        QRect rect;
        QColor pen;
    } legends[] = {{QRect(QPoint(190, 50), QPoint(289, 77)), kBlue},
                   {QRect(QPoint(190, 85), QPoint(289, 112)), kGreen},
                   {QRect(QPoint(190, 120), QPoint(289, 147)), kRed}};
    for (const auto &legend : legends) {
        const QRect r = legend.rect.translated(origin);
        // For the first legend, with the diagram at 0,0, midY is 63 and midX is 239. The line is
        // then sought at x 192 to 221, the arrowhead at 231 to 238 and the text at 244 to 288.
        const int midY = (r.top() + r.bottom()) / 2;
        const int midX = (r.left() + r.right()) / 2;
        EXPECT_TRUE(Holds(image, QRect(r.left() + 2, midY - 1, 30, 3), legend.pen)) << "line of " << r.top();
        EXPECT_TRUE(Holds(image, QRect(midX - 8, midY - 7, 8, 15), legend.pen)) << "arrowhead of " << r.top();
        EXPECT_TRUE(Holds(image, QRect(midX + 5, r.top(), r.right() - midX - 5, r.height()), kBlack))
            << "text of " << r.top();
    }
    // Ends left of the legends, which start at x 190, and 60 pixels above the bottom, which leaves
    // out the row of buttons.
    const QRect column = QRect(QPoint(0, 150), QPoint(180, image.height() - 60));
    for (const QColor &pen : {kBlue, kGreen, kRed})
        EXPECT_FALSE(Holds(image, column, pen)) << "no arrows without boxes";
}

TEST_F(DiagramPaint, ThreeBoxesWithTheAdvancedPanelOpen)
{
    pointer.Click(dialog->addStateButton);
    pointer.Click(dialog->addStateButton);
    pointer.Click(dialog->addStateButton);
    Link(1, 0);                                           // box 1 falls back to box 0
    pointer.Click(dialog->Box(2));
    pointer.Click(dialog->triggerButton, {20, 10});       // box 2 triggers
    // Entering box 0 makes its state the one shown, so the check boxes clicked below act on state
    // 0. Without it they would not be tied to that box.
    pointer.Enter(dialog->Box(0));                        // box 0 keeps its self-link
    pointer.Click(dialog->advButton);
    pointer.Click(dialog->advPanel->findChild<QCheckBox *>(QStringLiteral("ckRstCnt1")));
    pointer.Click(dialog->advPanel->findChild<QCheckBox *>(QStringLiteral("ckRstTimer2")));
    pointer.Click(dialog->advPanel->findChild<QCheckBox *>(QStringLiteral("ckTimer1")));
    ASSERT_TRUE(dialog->advPanel->isVisible());
    const QImage image = Grab(*dialog, "ClauseDialogThreeBoxes");

    // Positions are read after the panel has opened, together with the grab, so that they describe
    // the same layout as the image.
    const QRect b0 = Placed(dialog->Box(0));
    const QRect b1 = Placed(dialog->Box(1));
    const QRect b2 = Placed(dialog->Box(2));
    const QRect trigger = Placed(dialog->triggerButton);
    const QRect run = Placed(dialog->runLabel);
    const int midX = (b0.left() + b0.right()) / 2;

    // True: blue chain from "Run" down through the boxes.
    EXPECT_TRUE(Holds(image, QRect(midX - 1, run.bottom() + 2, 3, 6), kBlue));
    EXPECT_TRUE(Holds(image, QRect(midX - 1, b0.bottom() + 3, 3, 5), kBlue));
    EXPECT_TRUE(Holds(image, QRect(midX - 7, b2.top() - 8, 14, 6), kBlue)) << "arrowhead into box 2";
    // False: box 0's self-loop above its top right, box 1's lane 13 pixels left of it.
    const int quarter = b0.height() / 4;
    // For a box 40 pixels high, quarter is 10 and the area is 22 by 11 pixels. Its last row is the
    // one just above the box, so the box's own pixels cannot match.
    EXPECT_TRUE(Holds(image, QRect(b0.right() - quarter, b0.top() - quarter - 1, (b0.height() + 1) / 2 + 2,
                                   quarter + 1),
                      kGreen));
    // The expected distance grows by 3 pixels per box, 10 + 3 * n: 13 for box 1 and 37 for box 9.
    const int lane = b1.left() - 13;
    EXPECT_TRUE(Holds(image, Around(QPoint(lane, (b0.center().y() + b1.center().y()) / 2)), kGreen));
    // The level piece from the lane to the box, sought from 11 to 3 pixels left of the box, clear
    // of both the lane and the box edge.
    EXPECT_TRUE(Holds(image, QRect(lane + 2, (b1.top() + b1.bottom()) / 2 - 1, b1.left() - lane - 4, 3), kGreen));
    // By the same rule a lane of box 0 would lie at 10 pixels. The 3 by 3 square covers 9 to 11
    // and so misses box 1's lane at 13.
    EXPECT_FALSE(Holds(image, Around(QPoint(b0.left() - 10, (b0.center().y() + b1.center().y()) / 2)), kGreen))
        << "box 0 has no lane";
    // Trigger: red from box 2's right edge to the Trigger button.
    const int toTrigger = (b2.right() + trigger.left()) / 2;
    // The level piece stops three pixels before the turn at toTrigger; the next check looks at the
    // upright piece, halfway between the two heights.
    EXPECT_TRUE(Holds(image, QRect(b2.right() + 2, (b2.top() + b2.bottom()) / 2 - 1, toTrigger - b2.right() - 4, 3),
                      kRed));
    EXPECT_TRUE(Holds(image, Around(QPoint(toTrigger, (trigger.center().y() + b2.center().y()) / 2)), kRed));
    // State 0's labels in the gap below it: C1 at the left, T2 at the right.
    const int third = b0.width() / 3;
    // In a box 90 pixels wide, third is 30 and each area is 36 wide, so the left and right labels
    // are sought in separate places.
    EXPECT_TRUE(Holds(image, QRect(b0.left(), b0.bottom() + 1, third + 6, 13), kOrange));
    EXPECT_TRUE(Holds(image, QRect(b0.right() - (third + 5), b0.bottom() + 1, third + 6, 13), kOrange));
    EXPECT_FALSE(Holds(image, QRect(b1.left(), b1.bottom() + 1, b1.width(), 13), kOrange)) << "state 1 resets nothing";
    // The box shows its timer mark: "T1" in green.
    EXPECT_TRUE(Holds(image, QRect(b0.left(), b0.center().y(), b0.width() / 2, b0.height() / 2), QColor(34, 177, 36)));
}

TEST_F(DiagramPaint, LinksOfTheTenthBoxRunThirtySevenPixelsBesideIt)
{
    // Eight states and two counters make the ten boxes, so the counter boxes are numbers 8 and 9.
    for (int i = 0; i < 8; ++i)
        pointer.Click(dialog->addStateButton);
    pointer.Click(dialog->addCounterButton);
    pointer.Click(dialog->addCounterButton);
    ASSERT_EQ(dialog->boxCount, 10);
    EXPECT_LE(dialog->Box(9)->geometry().bottom(), dialog->diagram->height() - 1) << "the tenth box is whole";
    Link(9, 0);
    const QImage image = Grab(*dialog, "ClauseDialogTenBoxes");
    const QRect b9 = Placed(dialog->Box(9));
    const QRect b5 = Placed(dialog->Box(5));
    const int lane = b9.left() - 37;
    // The link from box 9 to box 0 passes every box between them, so its lane can be read beside
    // box 5.
    EXPECT_TRUE(Holds(image, QRect(lane, b5.top(), 1, 30), kGreen)) << "lane at " << lane;
    // The columns two and three pixels to either side must be free of green. Those directly beside
    // the lane are not checked, which leaves room for the pen's width.
    EXPECT_FALSE(Holds(image, QRect(lane - 3, b5.top(), 2, 30), kGreen));
    EXPECT_FALSE(Holds(image, QRect(lane + 2, b5.top(), 2, 30), kGreen));
    // A counter box carries no T or C labels even when its state's word would have them.
    EXPECT_FALSE(Holds(image, QRect(b9.left(), b9.bottom() + 1, b9.width(), 13), kOrange));
}

TEST_F(DiagramPaint, LinkPreviewFollowsThePointer)
{
    pointer.Click(dialog->addStateButton);
    pointer.Click(dialog->addStateButton);
    // One click starts a link. Entering another box without clicking then only previews it, in a
    // blue of its own that an exact comparison tells apart from kBlue.
    pointer.Click(dialog->Box(1));
    pointer.Enter(dialog->Box(0));
    EXPECT_EQ(dialog->hoverBox, 0);
    const QImage toBox = Grab(*dialog, "ClauseDialogPreview");
    const QRect b1 = Placed(dialog->Box(1));
    // Covers 14 to 12 pixels left of box 1, around the lane at 13 that the finished link would
    // use.
    EXPECT_TRUE(Holds(toBox, QRect(b1.left() - 14, b1.top() - 20, 3, 20), QColor(10, 100, 250)));
    pointer.Enter(dialog->triggerButton);
    EXPECT_TRUE(dialog->hoverTrigger);
    const QImage toTrigger = dialog->grab().toImage();
    EXPECT_TRUE(Holds(toTrigger, QRect(b1.right() + 2, b1.center().y() - 1, 10, 3), QColor(10, 100, 250)));
}

TEST(DiagramPaintScope, ScopeVariantGrab)
{
    ClauseTrigRecord record = FreshRecord(100000000);
    Test_Trigger scope(&record, nullptr, ClauseDialogLayout::Scope);
    scope.show();
    // The handlers are called directly, so this test needs no pointer and does not depend on where
    // the scope layout puts its buttons.
    scope.OnBnClickedBnAddstate();
    scope.OnBnClickedBnAddcnter();
    const QImage image = Grab(scope, "ClauseDialogScope");
    EXPECT_TRUE(Holds(image, QRect(QPoint(190, 60), QPoint(239, 66)), kBlue));
}

} // namespace
