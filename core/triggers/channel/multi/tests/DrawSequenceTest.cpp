// The sequence diagram read pixel by pixel on the drawn image: where each step's box, clock
// edges, captions and trigger arrows fall for the row shapes and clock choices.
#include "core/triggers/channel/multi/DrawSequence.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace jx::triggers;

namespace {

const QRgb kYellow = qRgb(255, 255, 0);

// Entries as the dialog lists them: steps by kind and slot, then the gap, stretch and OR row.
std::vector<SeqRow> RowsOf(std::initializer_list<std::pair<int, int>> steps)
{
    std::vector<SeqRow> rows;
    for (auto [kind, slot] : steps) {
        SeqRow r;
        r.kind = kind;
        r.slot = slot;
        if (kind == kSeqIf && !rows.empty())
            rows.push_back(SeqRow{kSeqGap});
        rows.push_back(r);
    }
    rows.push_back(SeqRow{kSeqGap});
    rows.push_back(SeqRow{kSeqEnd});
    rows.push_back(SeqRow{kSeqOrButton});
    return rows;
}

QImage Draw(const std::vector<SeqRow> &rows, int seqBy = kSeqSampleClock, bool stateMode = false,
            const QString &clock = "CH 5")
{
    return DrawSequence(rows, 600, stateMode, seqBy, clock).toImage().convertToFormat(QImage::Format_RGB32);
}

bool Lit(const QImage &img, int x, int y) { return img.pixel(x, y) == kYellow; }

// A vertical clock edge: lit from the high level to the low one.
bool EdgeAt(const QImage &img, int x)
{
    for (int y = seqdraw::kClockHigh; y <= seqdraw::kClockLow; ++y)
        if (!Lit(img, x, y))
            return false;
    return true;
}

// The trigger arrow at m: its tip, the triangle's base, the stem and the foot to the left.
bool ArrowAt(const QImage &img, int m)
{
    return Lit(img, m, 106) && Lit(img, m - 3, 109) && Lit(img, m + 3, 109) && Lit(img, m, 112) && Lit(img, m, 117) &&
           Lit(img, m - 6, 117) && !Lit(img, m + 1, 117) && !Lit(img, m - 7, 117);
}

// The leftmost column with anything drawn in rows y0..y1 from x0 on; -1 for none.
int FirstInk(const QImage &img, int x0, int y0, int y1)
{
    for (int x = x0; x < img.width(); ++x)
        for (int y = y0; y <= y1; ++y)
            if (img.pixel(x, y) != qRgb(0, 0, 0))
                return x;
    return -1;
}

int LitCount(const QImage &img, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        n += Lit(img, x, y);
    return n;
}

TEST(DrawSequence, TheDefaultsDrawOneBoxOnePulseAndOneArrow)
{
    const QImage img = Draw(RowsOf({{kSeqIf, 0}}));
    EXPECT_EQ(img.height(), 138);
    EXPECT_EQ(img.width(), 600);
    const int ifInk = FirstInk(img, seqdraw::kFirstColumn, 10, 31);
    EXPECT_GE(ifInk, 95);
    EXPECT_LE(ifInk, 97);
    EXPECT_EQ(FirstInk(img, 80, 10, 31), ifInk);   // nothing before the caption
    // The hexagon through 105..134.
    EXPECT_TRUE(Lit(img, 105, 52));
    EXPECT_TRUE(Lit(img, 134, 52));
    EXPECT_TRUE(Lit(img, 108, 42) && Lit(img, 131, 42) && Lit(img, 108, 63) && Lit(img, 130, 63));
    EXPECT_FALSE(Lit(img, 104, 52));
    EXPECT_FALSE(Lit(img, 135, 52));
    EXPECT_NE(FirstInk(img, 110, 45, 60), -1);     // "P1" inside
    // Low from 105, up at 120, high to 135, down.
    EXPECT_TRUE(Lit(img, 106, 96) && Lit(img, 119, 96));
    EXPECT_TRUE(EdgeAt(img, 120));
    EXPECT_TRUE(Lit(img, 127, 74) && !Lit(img, 127, 96));
    EXPECT_TRUE(EdgeAt(img, 135));
    EXPECT_FALSE(EdgeAt(img, 150));
    EXPECT_TRUE(ArrowAt(img, 120));
    EXPECT_EQ(FirstInk(img, 140, 100, 137), -1);   // one arrow only
    // The left column's texts.
    EXPECT_NE(FirstInk(img, 15, 42, 63), -1);
    EXPECT_NE(FirstInk(img, 15, 106, 127), -1);
}

TEST(DrawSequence, ANextStepFollowsAt30AndAThenStepAfterADottedGap)
{
    const QImage next = Draw(RowsOf({{kSeqIf, 0}, {kSeqNext, 1}}));
    EXPECT_TRUE(Lit(next, 135, 52) && Lit(next, 164, 52));
    EXPECT_TRUE(EdgeAt(next, 150) && EdgeAt(next, 165));
    EXPECT_TRUE(Lit(next, 140, 96));    // no gap on the clock row
    EXPECT_TRUE(ArrowAt(next, 150));
    EXPECT_FALSE(ArrowAt(next, 120));

    const QImage then = Draw(RowsOf({{kSeqIf, 0}, {kSeqThen, 1}}));
    EXPECT_TRUE(Lit(then, 145, 52) && Lit(then, 174, 52));
    EXPECT_FALSE(Lit(then, 135, 52) && Lit(then, 136, 52) && Lit(then, 137, 52));
    EXPECT_TRUE(EdgeAt(then, 160) && EdgeAt(then, 175));
    // Dotted: part of the gap lit, part not, on the pattern row (y 53) and on the clock row.
    const int pattern = LitCount(then, 53, 136, 144), clock = LitCount(then, 96, 136, 144);
    EXPECT_GT(pattern, 1);
    EXPECT_LT(pattern, 9);
    EXPECT_GT(clock, 1);
    EXPECT_LT(clock, 9);
    EXPECT_TRUE(ArrowAt(then, 160));
}

TEST(DrawSequence, AnOrBranchStarts15FurtherWithItsCaptionAndThePreviousArrow)
{
    const QImage img = Draw(RowsOf({{kSeqIf, 0}, {kSeqIf, 1}}));
    EXPECT_TRUE(ArrowAt(img, 120));
    // Caption at 150, box 160..189, back to the low level, pulse at 175.
    const int orInk = FirstInk(img, 136, 10, 31);
    EXPECT_GE(orInk, 150);
    EXPECT_LE(orInk, 152);
    EXPECT_TRUE(Lit(img, 160, 52) && Lit(img, 189, 52));
    EXPECT_FALSE(Lit(img, 145, 96));    // the clock does not run between branches
    EXPECT_TRUE(Lit(img, 165, 96));
    EXPECT_TRUE(EdgeAt(img, 175) && EdgeAt(img, 190));
    EXPECT_TRUE(ArrowAt(img, 175));
}

TEST(DrawSequence, ClockStylesFollowTheSequenceChoice)
{
    const auto rows = RowsOf({{kSeqIf, 0}, {kSeqNext, 1}, {kSeqNext, 2}});
    // Falling: starts high, low between the edges of a step.
    const QImage falling = Draw(rows, kSeqCustomFalling);
    EXPECT_TRUE(Lit(falling, 110, 74) && !Lit(falling, 110, 96));
    EXPECT_TRUE(Lit(falling, 127, 96) && !Lit(falling, 127, 74));
    EXPECT_TRUE(EdgeAt(falling, 120) && EdgeAt(falling, 135));
    // Changing: one edge per step, so the level alternates from step to step.
    const QImage changing = Draw(rows, kSeqCustomChanging);
    EXPECT_TRUE(EdgeAt(changing, 120) && EdgeAt(changing, 150) && EdgeAt(changing, 180));
    EXPECT_FALSE(EdgeAt(changing, 135));
    EXPECT_FALSE(EdgeAt(changing, 165));
    EXPECT_TRUE(Lit(changing, 140, 74) && !Lit(changing, 140, 96));
    EXPECT_TRUE(Lit(changing, 170, 96) && !Lit(changing, 170, 74));
    // Rising: two edges per step, back low between steps.
    const QImage rising = Draw(rows, kSeqCustomRising);
    EXPECT_TRUE(EdgeAt(rising, 135) && Lit(rising, 140, 96));
}

TEST(DrawSequence, StateModeLabelsTheClockStateOverCondition)
{
    const auto rows = RowsOf({{kSeqIf, 0}});
    const QImage state = Draw(rows, kSeqSampleClock, true);
    const QImage stateChannel = Draw(rows, kSeqCustomFalling, true);
    const QImage sample = Draw(rows, kSeqSampleClock, false);
    const QImage channel = Draw(rows, kSeqCustomRising, false, "CH 5");
    const QRect label(15, 60, 80, 40);
    EXPECT_EQ(state.copy(label), stateChannel.copy(label));
    EXPECT_NE(state.copy(label), sample.copy(label));
    EXPECT_NE(state.copy(label), channel.copy(label));
    EXPECT_NE(sample.copy(label), channel.copy(label));
    // Two lines of text, above and below the middle of the clock row.
    EXPECT_NE(FirstInk(state, 15, 65, 84), -1);
    EXPECT_NE(FirstInk(state, 15, 86, 100), -1);
    // One line for a channel.
    const int h = QFontMetrics(QFont("Arial", 8)).height();
    EXPECT_EQ(FirstInk(channel.copy(QRect(0, 0, 95, 85 - h / 2 - 1)), 15, 64, 85 - h / 2 - 2), -1);
    EXPECT_NE(FirstInk(state.copy(QRect(0, 0, 95, 85 - h / 2 - 1)), 15, 64, 85 - h / 2 - 2), -1);
}

} // namespace
