// The drawing settings and reference-channel records: what a copy carries.
#include "common/scope/PaintSetting.h"
#include "common/scope/RefChInfo.h"
#include "common/scope/wave/WaveRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(PaintSettingRecord, ADefaultRecordHasEmptyTables)
{
    const PAINT_SETTING s;
    for (int p = 0; p < kPaintPanes; ++p)
        EXPECT_TRUE(s.ctrlRects[p].isEmpty());
    // The table of a default record is empty, so Rect() has to answer with a null rectangle
    // instead of indexing into it.
    EXPECT_TRUE(s.Rect(0, CtrlRect::kPlot).isNull());
    EXPECT_FALSE(s.highlightRange.isValid());
    EXPECT_EQ(NullCtrlRects().size(), kCtrlRectCount);
    const QRect null = NullCtrlRects()[7];
    // QRect keeps its corners, and width is right - left + 1, so a null rectangle reads 0, 0, -1,
    // -1.
    EXPECT_EQ(QList<int>({null.left(), null.top(), null.right(), null.bottom()}), QList<int>({0, 0, -1, -1}));
}

TEST(PaintSettingRecord, ACopyCarriesSettingsTablesAndSecondWindowButOnlyItsShownBit)
{
    PAINT_SETTING s;
    s.param.i64TimeDiv = 123456;
    s.param.iChannelCount = 9;
    for (int p = 0; p < kPaintPanes; ++p) {
        s.ctrlRects[p] = NullCtrlRects();
        // The offset differs per pane, so a copy that mixed up the panes would show.
        s.ctrlRects[p][CtrlRect::kPlot] = QRect(p, p, 10, 10);
    }
    // Sets bits beyond kShown, so the copies can prove that the others are dropped.
    s.secondWnd.shown = 0xFFFF;
    s.secondWnd.voltPerDiv[200] = 42;
    s.secondWnd.verticalPosition[3] = -1.5;
    s.secondWnd.rects = {QRect(1, 2, 3, 4)};
    s.highlightRange = QRect(QPoint(1, 0), QPoint(5, 0));
    PAINT_SETTING copy(s);
    copy.ctrlRects[2][CtrlRect::kPlot] = QRect(); // the copy is the copy's
    EXPECT_EQ(s.ctrlRects[2][CtrlRect::kPlot], QRect(2, 2, 10, 10));
    PAINT_SETTING assigned;
    // Assignment to an existing record is checked next to copy construction, as the two can
    // differ.
    assigned = s;
    for (const PAINT_SETTING *c : {&copy, &assigned}) {
        EXPECT_EQ(c->param.i64TimeDiv, 123456);
        EXPECT_EQ(c->param.iChannelCount, 9);
        EXPECT_EQ(c->secondWnd.shown, SECOND_WND_SETTING::kShown);
        EXPECT_EQ(c->secondWnd.voltPerDiv[200], 42);
        EXPECT_EQ(c->secondWnd.verticalPosition[3], -1.5);
        EXPECT_EQ(c->secondWnd.rects, QList<QRect>{QRect(1, 2, 3, 4)});
        EXPECT_EQ(c->highlightRange, s.highlightRange);
        EXPECT_EQ(c->ctrlRects[3].size(), kCtrlRectCount);
    }
}

TEST(RefChInfoRecord, ACopyKeepsFlagBitsZeroToThreeAndSharesTheWaveform)
{
    WAVE_DATA loaded;
    REF_CH_INFO ref;
    ref.flags = 0xFF;
    ref.data = &loaded;
    ref.voltPerDiv = 5000;
    ref.timeOffset = -7;
    const REF_CH_INFO copy = ref;
    EXPECT_EQ(copy.flags, 0xFu);
    // The copy holds the same pointer, so the waveform must outlive both records; here it is a
    // local declared before them.
    EXPECT_EQ(copy.data, &loaded);
    EXPECT_EQ(copy.voltPerDiv, 5000);
    EXPECT_EQ(copy.timeOffset, -7);
    EXPECT_TRUE(copy.IsDrawn());
    REF_CH_INFO hidden = ref;
    // Being loaded is not enough to be drawn: the shown bit is missing here.
    hidden.flags = REF_CH_INFO::kLoaded;
    EXPECT_FALSE(hidden.IsDrawn());
}

} // namespace
