// The label button painted under the offscreen platform and read back by pixel.
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/widgets/panels/tests/PanelFixture.h"
#include "common/labels/CHINFO.h"

#include <gtest/gtest.h>

namespace {

// The same width as a fresh label's; with the height of 40 it fixes the pixel positions the tests
// below work out.
constexpr int kWidth = 265;
constexpr int kHeight = 40;

// One label kind with its name for traces and grabbed pictures, and the background it must paint
// while not selected.
struct KindCase
{
    const char *name;
    int kind;
    QColor background; // when not selected
};

// Signal and kind3 share one grey, so a background check alone can't tell those two apart.
const KindCase kKinds[] = {{"signal", kLabelSignal, QColor(240, 240, 240)},
                           {"group", kLabelGroup, QColor(255, 255, 196)},
                           {"decode", kLabelDecode, QColor(200, 255, 255)},
                           {"kind3", kLabelKind3, QColor(240, 240, 240)},
                           {"extscope", kLabelExtScope, QColor(254, 220, 230)},
                           {"scope", kLabelScope, QColor(255, 220, 169)}};

// Selection replaces the background of every kind in the table with this one blue.
const QColor kSelected(0, 0, 255);

// Each test gets its own label, already sized. Within a test the loops reuse that label, so each
// pass must set again every field its checks depend on.
class ChannelLabelTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        label.resize(kWidth, kHeight);
    }

    // The signal picture's square at the right end.
    QRect PictureRect() const
    {
        // At height 40 the side is 36, so the square covers x 228..263 and y 2..37, leaving one
        // free column at the right edge.
        const int side = int(kHeight * 0.9);
        return QRect(kWidth - 1 - side, (kHeight - side) / 2, side, side);
    }

    ChannelLabel label;
};

// Allows a difference of 2 per colour component, so slight rounding in the painting isn't taken
// for a picture; alpha is not compared.
bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

} // namespace

TEST_F(ChannelLabelTest, StartsAsTheEmptyForm)
{
    // A second label is needed here because SetUp() has already resized the fixture's own.
    ChannelLabel fresh;
    EXPECT_EQ(fresh.size(), QSize(265, 73));
    EXPECT_EQ(fresh.m_strLabel, "Label");
    EXPECT_EQ(fresh.m_strDecode, "Decode");
    EXPECT_EQ(fresh.m_iType, 0);
    EXPECT_FALSE(fresh.m_fSelected || fresh.m_fExpandable || fresh.m_fExpanded || fresh.m_fMarked ||
                 fresh.m_fShowSettingBtn);
    EXPECT_EQ(fresh.font().family(), "Arial");
    EXPECT_EQ(fresh.font().pointSize(), 10);
}

TEST_F(ChannelLabelTest, EveryKindSelectedAndNotPaintsItsBackground)
{
    for (const KindCase &k : kKinds) {
        for (bool selected : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (selected ? " selected" : ""));
            label.m_iType = k.kind;
            label.m_fSelected = selected;
            // The button flag is on for every kind, so the background and text checks also hold
            // for kinds that paint no button.
            label.m_fShowSettingBtn = true;
            label.m_fExpandable = k.kind == kLabelGroup;
            label.SetTexts(QStringLiteral("Label %1").arg(k.name), QStringLiteral("I2C"));
            const QImage image = Grab(label, QStringLiteral("ChannelLabel_%1%2").arg(k.name, selected ? "_sel" : ""));
            const QColor expected = selected ? kSelected : k.background;
            // The top row's middle: no text or picture reaches it.
            EXPECT_EQ(image.pixelColor(kWidth / 2, 1), expected);
            // The bottom row is sampled at the same column, x 132, so a background that stops
            // short of the label's height fails.
            EXPECT_EQ(image.pixelColor(kWidth / 2, kHeight - 1), expected);

            // Label text in black, or white on the selected blue.
            auto ink = [selected](QColor c) { return selected ? c.red() > 200 && c.green() > 200 : c.value() < 80; };
            // Counts ink in the left half, rows 8..31. The test for white looks at red and green
            // because the selected blue has neither; the test for black uses value(), the largest
            // component, which is 240 or more on all the pale backgrounds.
            EXPECT_GT(CountPixels(image, QRect(0, 8, kWidth / 2, kHeight - 16), ink), 20);
        }
    }
}

TEST_F(ChannelLabelTest, ScopeKindsShowTheSignalPictureOnlyWhenNotSelected)
{
    for (const KindCase &k : kKinds) {
        for (bool selected : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (selected ? " selected" : ""));
            label.m_iType = k.kind;
            label.m_fSelected = selected;
            // A one-letter name at the left and no decode text keep writing out of the picture's
            // square. The settings button stays off as in a fresh label, so only the picture can
            // change pixels there.
            label.SetTexts(QStringLiteral("A"), QString());
            const QImage image = label.grab().toImage();
            const QColor background = selected ? kSelected : k.background;
            // Counts the pixels of the square that differ from the expected background; the square
            // holds 36 x 36 = 1296.
            const int painted =
                CountPixels(image, PictureRect(), [&](QColor c) { return !Near(c, background); });
            // Only the two scope kinds carry the picture, and selecting the label removes it.
            const bool picture = !selected && (k.kind == kLabelExtScope || k.kind == kLabelScope);
            if (picture) {
                EXPECT_GT(painted, 40);
                // Faint: 40 % of the picture over the background, never the picture's own red.
                EXPECT_EQ(CountPixels(image, PictureRect(), [](QColor c) { return c.red() > 200 && c.green() < 60; }), 0);
            } else {
                EXPECT_EQ(painted, 0);
            }
        }
    }
}

TEST_F(ChannelLabelTest, DecodeTextGoesRightWhenItFitsAndLeftWhenTooWide)
{
    label.m_iType = kLabelDecode;
    // The lowest nine rows, 31..39, where the decode text is looked for; the name is left empty so
    // that it can't add ink.
    const QRect bottom(0, kHeight - 9, kWidth, 9);
    auto inkColumns = [&](const QImage &image) {
        // Start values for an empty strip: without any dark pixel the result is (265, -1), which
        // fails the right-edge checks below instead of passing unnoticed.
        int left = kWidth, right = -1;
        for (int y = bottom.top(); y <= bottom.bottom(); ++y)
            for (int x = 0; x < kWidth; ++x)
                if (image.pixelColor(x, y).value() < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::make_pair(left, right);
    };

    label.SetTexts(QString(), QStringLiteral("I2C"));
    const auto narrow = inkColumns(Grab(label, "ChannelLabel_decode_narrow"));
    // Text that fits must lie wholly in the right half, with its last ink at column 257 or beyond.
    EXPECT_GT(narrow.first, kWidth / 2);
    EXPECT_GE(narrow.second, kWidth - 8);

    // Sixty wide letters can't fit into 265 pixels, which forces the left-aligned case.
    label.SetTexts(QString(), QString(60, QLatin1Char('W')));
    const auto wide = inkColumns(Grab(label, "ChannelLabel_decode_wide"));
    EXPECT_LE(wide.first, 3);
    EXPECT_GE(wide.second, kWidth - 4); // cut at the right edge

    // With the arrow the text area starts at 21.
    label.m_fExpandable = true;
    // The wide text is still set. The arrow's own rows, 14..25 at this height, end above the
    // strip, so the first dark column found belongs to the text.
    const auto arrowed = inkColumns(label.grab().toImage());
    EXPECT_GE(arrowed.first, 21);
    EXPECT_LE(arrowed.first, 24);
}

TEST_F(ChannelLabelTest, ArrowSettingButtonAndMark)
{
    // The arrow's 12-pixel square is centred vertically: (40 - 12) / 2 = 14, so it covers rows
    // 14..25, from column 5.
    const int arrowTop = (kHeight - 12) / 2;
    for (bool selected : {false, true}) {
        for (bool expanded : {false, true}) {
            SCOPED_TRACE(testing::Message() << "selected " << selected << " expanded " << expanded);
            label.m_iType = kLabelGroup;
            label.m_fSelected = selected;
            label.m_fExpandable = true;
            label.m_fExpanded = expanded;
            label.m_fShowSettingBtn = true;
            label.m_fMarked = true;
            // Empty texts leave only the arrow, the button and the mark to colour the sampled
            // pixels.
            label.SetTexts(QString(), QString());
            const QImage image =
                Grab(label, QStringLiteral("ChannelLabel_group_arrow_%1%2").arg(int(selected)).arg(int(expanded)));
            const QColor arrow = selected ? QColor(Qt::white) : QColor(Qt::black);
            const QColor background = selected ? kSelected : QColor(255, 255, 196);
            // Collapsed points right; expanded fills the lower-right half.
            EXPECT_EQ(image.pixelColor(5 + 5, arrowTop + 5), expanded ? background : arrow);
            // Offsets are within the arrow's square. In the lower-right half x + y is large: (9,
            // 9) lies inside it, while (5, 5), just short of the diagonal, is painted only by the
            // collapsed arrow.
            EXPECT_EQ(image.pixelColor(5 + 9, arrowTop + 9), expanded ? arrow : background);
            // This point and the next lie outside both arrow shapes, so they catch an arrow that
            // fills its whole square.
            EXPECT_EQ(image.pixelColor(5 + 10, arrowTop + 1), background);
            EXPECT_EQ(image.pixelColor(5 + 1, arrowTop + 6), background);
            // The settings button stays on the selected label.
            const int side = label.SettingButtonSide();
            // The side comes from the label because it changes with the height; the square starts
            // 3 + side pixels from the right and 2 from the top.
            EXPECT_GT(CountPixels(image, QRect(kWidth - side - 3, 2, side, side),
                                  [&](QColor c) { return !Near(c, background); }),
                      20);
            // The red mark from (2, 2) to (5, 5).
            EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
            EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
            // The first pixel past the mark's corner must be background again, which pins the mark
            // at 4 x 4.
            EXPECT_EQ(image.pixelColor(6, 6), background);
        }
    }
    // No button painted for a channel label even with the flag.
    label.m_iType = kLabelSignal;
    label.m_fSelected = false;
    label.m_fMarked = false;
    const QImage plain = label.grab().toImage();
    const int side = label.SettingButtonSide();
    EXPECT_EQ(CountPixels(plain, QRect(kWidth - side - 3, 2, side, side),
                          [](QColor c) { return c != QColor(240, 240, 240); }),
              0);
}

// One click position with the label height, kind and button flag it is tried under, and whether it
// must count as a hit.
struct HitCase
{
    int height;
    int kind;
    bool flag;
    QPoint point;
    bool onButton;
};

// Points come in pairs on either side of an edge. The row at 2 + side still counts as a hit: with
// side 15, y 17 hits and y 18 misses; with side 10, y 12 hits and y 13 misses.
TEST_F(ChannelLabelTest, HitTests)
{
    // Width 265: a 15 x 15 button spans x 247..261, y 2..17; a 10 x 10 one x 252..261, y 2..12.
    const HitCase cases[] = {
        {20, kLabelGroup, true, {247, 2}, true},     {20, kLabelGroup, true, {261, 17}, true},
        {20, kLabelGroup, true, {246, 2}, false},    {20, kLabelGroup, true, {262, 17}, false},
        {20, kLabelGroup, true, {261, 18}, false},   {20, kLabelDecode, true, {250, 10}, true},
        {20, kLabelDecode, false, {250, 10}, false}, {12, kLabelGroup, true, {252, 2}, true},
        {12, kLabelGroup, true, {261, 12}, true},    {12, kLabelGroup, true, {251, 5}, false},
        {12, kLabelGroup, true, {255, 13}, false},   {20, kLabelSignal, true, {250, 10}, false},
        {20, kLabelScope, true, {250, 10}, false},   {20, kLabelExtScope, true, {250, 10}, false},
    };
    for (const HitCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.height << " kind " << c.kind << " at " << c.point.x() << ","
                                        << c.point.y());
        // The height must be set before the side is asked for: 20 gives a side of 15 and 12 gives
        // 10, whatever the kind or flag.
        label.resize(kWidth, c.height);
        label.m_iType = c.kind;
        label.m_fShowSettingBtn = c.flag;
        EXPECT_EQ(label.SettingButtonSide(), c.height == 20 ? 15 : 10);
        EXPECT_EQ(label.IsOnSettingButton(c.point), c.onButton);
    }

    // The arrow's square whether or not the arrow is drawn: (5, (h - 12) / 2), 12 x 12.
    label.resize(kWidth, 21);
    label.m_fExpandable = false;
    EXPECT_TRUE(label.IsOnExpandArrow(QPoint(5, 4)));
    EXPECT_TRUE(label.IsOnExpandArrow(QPoint(16, 15)));
    EXPECT_FALSE(label.IsOnExpandArrow(QPoint(4, 4)));
    EXPECT_FALSE(label.IsOnExpandArrow(QPoint(5, 3)));
    EXPECT_FALSE(label.IsOnExpandArrow(QPoint(17, 15)));
    EXPECT_FALSE(label.IsOnExpandArrow(QPoint(16, 16)));
}

TEST_F(ChannelLabelTest, DisabledLabelWritesGray)
{
    label.setEnabled(false);
    label.SetTexts(QStringLiteral("MMMM"), QString());
    const QImage image = Grab(label, "ChannelLabel_disabled");
    // Matches the named colour exactly, so only fully covered pixels count, not blended letter
    // edges. The name "gray" means (128, 128, 128) in Qt, which differs from Qt::gray.
    EXPECT_GT(CountPixels(image, QRect(0, 8, kWidth / 2, kHeight - 16), [](QColor c) { return c == QColor("gray"); }),
              5);
    // Searches the whole label, so no part of it may still be written in the enabled black.
    EXPECT_EQ(CountPixels(image, label.rect(), [](QColor c) { return c == QColor(Qt::black); }), 0);
}
