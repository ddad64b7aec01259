// The time ruler, the cursor bar and the information columns of a real view, drawn with the
// view's own scene into a recorder that keeps texts and pictures; the expected positions come
// from the layout rules (1 us per 100-pixel division), the texts from the time rules.
#include "ViewFixture.h"

#include "apps/mixscope/services/lists/ProtocolTriggerNames.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "common/triggers/LaTrigRecord.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/format/TimeFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using namespace jx::waveform;

class RulerAndColumns : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeView();
    }

    std::vector<PaintRecording::Text> RulerTexts()
    {
        PaintRecording r = Record([&](QPainter &A, QPainter &B) { DrawTimeRuler(A, B, m_scene, m_frame); });
        return r.TextsIn(m_view->TimeRulerRect());
    }

    PaintRecording CursorBar() { return Record([&](QPainter &A, QPainter &B) { DrawCursorBar(A, B, m_scene, m_frame, kWidth); }); }

    void AddSignal(int channel, uint32_t flags = 0)
    {
        CHINFO l;
        std::snprintf(l.szName, sizeof l.szName, "CH%d", channel);
        l.SetChannels(&channel, 1);
        l.iHeight = 45;
        l.uiFlags = flags;
        ASSERT_TRUE(m_view->onAddLabel(&l));
    }

};

TEST_F(RulerAndColumns, TriggerInTheLastColumnGivesOneZeroLabelThereAndOnlyNegativeOnesLeft)
{
    Append(0, 0);
    Append(T(3000), 1);
    m_view->onTrigCursorPosChanged(T(999), true);
    Prepare();
    ASSERT_EQ(m_frame.start, 0u);
    const auto texts = RulerTexts();
    int zero = 0;
    for (const auto &t : texts) {
        if (t.text == QStringLiteral("0 ps")) {
            ++zero;
            EXPECT_NEAR(t.CentreX(), X(999), 1.5);
        } else {
            EXPECT_TRUE(t.text.startsWith(QLatin1Char('-'))) << t.text.toStdString();
            EXPECT_LT(t.CentreX(), X(999) - 50);
        }
    }
    EXPECT_EQ(zero, 1);
    // Labels every division to the left: -1 us at 899 ... -9 us at 99.
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[1].text, QStringLiteral("-1 us"));
    EXPECT_EQ(texts[9].text, QStringLiteral("-9 us"));
    EXPECT_NEAR(texts[9].CentreX(), X(99), 1.5);
}

TEST_F(RulerAndColumns, WithoutTriggerTheFirstLabelIsOneDivisionIn)
{
    Append(0, 0);
    Append(T(5000), 1);
    m_view->SetDisplayStart(T(250));
    Prepare();
    ASSERT_EQ(m_frame.start, T(250));
    const auto texts = RulerTexts();
    ASSERT_EQ(texts.size(), 9u); // columns 100, 200, ... 900; none at the left edge
    EXPECT_EQ(texts[0].text, QStringLiteral("3.5 us"));
    EXPECT_NEAR(texts[0].CentreX(), X(100), 1.5);
    EXPECT_EQ(texts[8].text, QStringLiteral("11.5 us"));
    // A trigger outside the window makes the texts relative to it.
    m_view->onTrigCursorPosChanged(T(4000), true);
    Prepare();
    EXPECT_EQ(RulerTexts()[0].text, QStringLiteral("-36.5 us"));
}

TEST_F(RulerAndColumns, TenPicosecondsPerDivisionReadsTenPicosecondSteps)
{
    Append(0, 0);
    Append(5000, 1);
    m_view->SetTimeDivIndex(3); // 10 ps: a pixel holds a tenth of a picosecond
    Prepare();
    ASSERT_EQ(m_frame.span, 100u);
    const auto texts = RulerTexts();
    ASSERT_EQ(texts.size(), 9u);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(texts[size_t(k)].text, QStringLiteral("%1 ps").arg(10 * (k + 1)));
}

TEST_F(RulerAndColumns, LabelsFarFromZeroStillTellTheirDivisionsApart)
{
    Append(0, 0);
    Append(T(400000), 1);   // 4 ms
    const struct
    {
        int timeDivIndex;   // 18: 1 us, 15: 100 ns, 21: 10 us
        int startPixel;     // the window's start, 10 ns a pixel
        int triggerPixel;   // -1: no trigger
        const char *first, *last;
    } cases[] = {
        {18, 136000, -1, "1.361 ms", "1.369 ms"},
        {18, 136000, 1000, "1.351 ms", "1.359 ms"},   // relative to a trigger before the window
        {18, 336000, 350000, "-139 us", "-131 us"},       // two decimals of a microsecond are enough
        {15, 136000, -1, "1.3601 ms", "1.3609 ms"},
        {21, 136000, -1, "1.37 ms", "1.45 ms"},       // and two of a millisecond at 10 us
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        m_view->onTrigCursorPosChanged(c.triggerPixel < 0 ? 0 : T(c.triggerPixel), c.triggerPixel >= 0);
        m_view->SetTimeDivIndex(c.timeDivIndex);
        m_view->SetDisplayStart(T(c.startPixel));
        Prepare();
        const auto texts = RulerTexts();
        ASSERT_EQ(texts.size(), 9u);
        EXPECT_EQ(texts.front().text, QString::fromLatin1(c.first));
        EXPECT_EQ(texts.back().text, QString::fromLatin1(c.last));
        for (size_t k = 1; k < texts.size(); ++k)
            EXPECT_NE(texts[k].text, texts[k - 1].text) << k;
    }
}

TEST_F(RulerAndColumns, AcquisitionTimeOnlyWhenKnown)
{
    Append(0, 0);
    Append(T(2000), 1);
    Prepare();
    auto acquired = [&] {
        PaintRecording r = Record([&](QPainter &A, QPainter &B) { DrawTimeRuler(A, B, m_scene, m_frame); });
        for (const auto &t : r.texts)
            if (t.text.startsWith(QStringLiteral("Acquired: ")))
                return t.text;
        return QString();
    };
    EXPECT_TRUE(acquired().isEmpty());
    m_view->onUpdateCaptureTime(1700000000123ull);
    Prepare();
    EXPECT_TRUE(acquired().endsWith(QStringLiteral(".123"))) << acquired().toStdString();
}

// The whole pass draws the cursor bar after the ruler: every ruler text must lie below the bar's
// fill and inside the ruler, the division labels side by side, the acquisition time left of the
// waveform rectangle.
TEST_F(RulerAndColumns, RulerTextsFitTheRulerBelowTheCursorBar)
{
    Append(0, 0);
    Append(T(2000), 1);
    m_view->onTrigCursorPosChanged(T(437), true);
    m_view->onUpdateCaptureTime(1700000000123ull);
    Prepare();
    const QRect bar = m_view->CursorBarRect(), ruler = m_view->TimeRulerRect(), wf = m_view->WaveformRect();
    const QRect labels = m_view->LabelAreaRect();
    PaintRecording r = Record([&](QPainter &A, QPainter &B) { DrawView(A, B, m_scene, m_frame); });
    const int fillBottom = bar.top() + 18; // the bar's overlay fill covers rows bar.y1 .. bar.y1 + 18
    std::vector<QRectF> divisionLabels;
    bool acquired = false;
    const QImage device(1, 1, QImage::Format_ARGB32); // the recorder measures as an image does
    for (const auto &t : r.TextsIn(ruler)) {
        SCOPED_TRACE(t.text.toStdString());
        const bool isAcquired = t.text.startsWith(QStringLiteral("Acquired: "));
        // The glyphs' ink, from the baseline the recorder kept.
        const QFontMetricsF fm(isAcquired ? m_scene.arial9 : m_scene.arial7, const_cast<QImage *>(&device));
        const QRectF ink = fm.tightBoundingRect(t.text).translated(t.box.left(), t.box.top() + fm.ascent());
        EXPECT_GE(ink.top(), fillBottom + 1.0);
        EXPECT_LE(ink.bottom(), ruler.bottom() + 1.0);
        if (isAcquired) {
            acquired = true;
            EXPECT_GE(t.box.left(), labels.left());
            EXPECT_LE(t.box.right(), wf.left());
        } else {
            divisionLabels.push_back(t.box);
        }
    }
    EXPECT_TRUE(acquired);
    ASSERT_EQ(divisionLabels.size(), 10u);
    std::sort(divisionLabels.begin(), divisionLabels.end(),
              [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    for (size_t k = 1; k < divisionLabels.size(); ++k)
        EXPECT_LT(divisionLabels[k - 1].right(), divisionLabels[k].left()) << k;
}

TEST_F(RulerAndColumns, StackedFlagsAreShorterTheLowerTheirLetter)
{
    Append(0, 0);
    Append(T(2000), 1);
    CURSOR_INFO &ci = m_view->CursorInfo();
    std::memset(ci.fShow, 0, sizeof ci.fShow);
    const struct {
        std::vector<int> cursors;
        std::vector<int> heights; // A first
    } cases[] = {{{0, 1}, {9, 18}}, {{0, 1, 2}, {6, 12, 18}}, {{3}, {18}}};
    for (const auto &c : cases) {
        std::memset(ci.fShow, 0, sizeof ci.fShow);
        for (int k : c.cursors) {
            ci.fShow[k] = 1;
            ci.i64Position[k] = int64_t(T(400)) - 5000; // all inside column 400 once 0.99 is added
        }
        Prepare();
        const PaintRecording r = CursorBar();
        // Flags are drawn from Z to A, so the lowest letter comes last.
        ASSERT_EQ(r.images.size(), c.cursors.size());
        for (size_t k = 0; k < c.heights.size(); ++k) {
            const auto &image = r.images[c.heights.size() - 1 - k];
            EXPECT_EQ(image.size, QSize(11, c.heights[k])) << c.cursors.size() << " cursors, flag " << k;
            EXPECT_EQ(image.at.x(), X(400) - 4);
        }
    }
}

TEST_F(RulerAndColumns, ACursorFarBeyondTheViewStandsAtItsRightEdge)
{
    // Its place in pixels is far beyond what an int holds: it is held to the edge, not wrapped.
    Append(0, 0);
    Append(T(2000), 1);
    CURSOR_INFO &ci = m_view->CursorInfo();
    std::memset(ci.fShow, 0, sizeof ci.fShow);
    ci.fShow[0] = 1;
    ci.i64Position[0] = INT64_MAX / 4;
    Prepare();
    const PaintRecording r = CursorBar();
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].at.x(), m_view->WaveformRect().right() - 4);
}

TEST_F(RulerAndColumns, NineFlagsAtMostAtOneColumn)
{
    Append(0, 0);
    Append(T(2000), 1);
    CURSOR_INFO &ci = m_view->CursorInfo();
    std::memset(ci.fShow, 0, sizeof ci.fShow);
    for (int k = 0; k < 12; ++k) {
        ci.fShow[k] = 1;
        ci.i64Position[k] = int64_t(T(300));
    }
    Prepare();
    const PaintRecording r = CursorBar();
    EXPECT_EQ(r.images.size(), 9u);
    // One letter, the lowest one's.
    int letters = 0;
    for (const auto &t : r.texts)
        letters += t.text.size() == 1 && t.text[0].isLetter() ? 1 : 0;
    EXPECT_EQ(letters, 1);
    EXPECT_EQ(r.texts.back().text, QStringLiteral("A"));
}

TEST_F(RulerAndColumns, CursorIntervalsNeedRoomForTheirText)
{
    SetEnvSettingValue(18, 1);
    Append(0, 0);
    Append(T(2000), 1);
    CURSOR_INFO &ci = m_view->CursorInfo();
    std::memset(ci.fShow, 0, sizeof ci.fShow);
    const int mw = QFontMetrics(QFont(QStringLiteral("Courier"), 8)).horizontalAdvance(QStringLiteral("-0s-"));
    // A and B far apart; B and C exactly one pixel too close for an interval; C and D just far
    // enough, but the time text is wider than the gap.
    const int xa = 100, xb = 400, xc = xb + mw + 10, xd = xc + mw + 11;
    const int at[4] = {xa, xb, xc, xd};
    for (int k = 0; k < 4; ++k) {
        ci.fShow[k] = 1;
        ci.i64Position[k] = int64_t(T(at[k])) - 5000;
    }
    Prepare();
    const PaintRecording r = CursorBar();
    std::vector<PaintRecording::Text> intervals;
    for (const auto &t : r.texts)
        if (t.text.size() > 1)
            intervals.push_back(t);
    const QString ab = FormatTimeValue(double(T(xb) - T(xa)), 3, true);
    const int cdWidth = QFontMetrics(QFont(QStringLiteral("Courier"), 8))
                            .horizontalAdvance(FormatTimeValue(double(T(xd) - T(xc)), 3, true));
    ASSERT_GT(cdWidth, (xd - 5) - (xc + 7) + 1);
    ASSERT_EQ(intervals.size(), 1u);
    EXPECT_EQ(intervals[0].text, ab);
    EXPECT_NEAR(intervals[0].CentreX(), (X(xa) + 7 + X(xb) - 5) / 2.0, 2.0);
    // Fewer than two cursors: nothing.
    std::memset(ci.fShow, 0, sizeof ci.fShow);
    ci.fShow[0] = 1;
    Prepare();
    for (const auto &t : CursorBar().texts)
        EXPECT_EQ(t.text.size(), 1);
}

TEST_F(RulerAndColumns, ActivityShowsToggleIconOneZeroAndTheStatusThatFits)
{
    m_view->SetInfoColumns(false, false, false, true);
    for (int c = 0; c < 4; ++c)
        AddSignal(c);
    Append(0, 0);
    Append(T(100), 1);
    // Channel 0 seen at both levels, channel 1 only at 1, channel 2 at neither; channel 3 is on
    // a pod that is not plugged in.
    m_view->onUpdateChActivity(0b0001, 0, 0b0011, 0);
    Prepare();
    m_scene.ownerOffline = false;
    m_scene.podConnectL = ~uint64_t(0b1000);
    const QRect col = m_scene.column[kColumnActivity];
    auto rowOf = [&](double y) { return int((y - m_view->WaveformRect().top()) / 46); };
    auto draw = [&] { return Record([&](QPainter &A, QPainter &B) { DrawActivityColumn(A, B, m_scene); }); };

    PaintRecording r = draw();
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].at, QPointF(col.left() + 2, m_view->WaveformRect().top() + (45 - 16) / 2));
    QStringList texts{QString(), QString(), QString(), QString()};
    for (const auto &t : r.texts)
        texts[rowOf(t.box.center().y())] = t.text;
    EXPECT_EQ(texts, (QStringList{QString(), "1", "0", "NC"}));

    // A column wide enough for the long text shows it.
    m_scene.column[kColumnActivity].setRight(col.left() + 300);
    r = draw();
    EXPECT_EQ(r.texts.back().text, QStringLiteral("Not Connected"));
    // A channel the set-up leaves out is "Not Included in Setting", or "N" where that is too wide.
    m_scene.podConnectL = ~uint64_t(0);
    m_scene.fwDataL = ~uint64_t(0b1000);
    EXPECT_EQ(draw().texts.back().text, QStringLiteral("Not Included in Setting"));
    m_scene.column[kColumnActivity] = col;
    EXPECT_EQ(draw().texts.back().text, QStringLiteral("N"));
    // No activity at all, or a snapshot: nothing.
    m_scene.chActOneL = m_scene.chActZeroL = 0;
    EXPECT_TRUE(draw().texts.empty());
}

TEST_F(RulerAndColumns, ValueColumnStaysEmptyWithoutEntriesAndDuringASnapshot)
{
    m_view->SetInfoColumns(false, true, false, false);
    AddSignal(0);
    Prepare();
    auto draw = [&] { return Record([&](QPainter &A, QPainter &B) { DrawValueColumn(A, B, m_scene); }); };
    EXPECT_TRUE(draw().texts.empty());
    Append(0, 1);
    Append(T(100), 0);
    Prepare();
    ASSERT_EQ(draw().texts.size(), 1u);
    m_scene.dataBusy = true;
    EXPECT_TRUE(draw().texts.empty());
}

TEST_F(RulerAndColumns, ChannelColumnNamesDecoderInputsOnlyWhenTheDecoderDoes)
{
    m_view->SetInfoColumns(true, false, false, false);
    CHINFO l;
    std::strcpy(l.szName, "BUS_I2C");
    l.iType = kLabelDecode;
    const int32_t zero = 0;
    l.SetChannels(&zero, 1);
    l.iHeight = 120;
    l.uiFlags = kChFlagExpanded;
    ASSERT_TRUE(m_view->onAddLabel(&l));
    auto *handler = new LaDecodeHandler; // no plug-in behind it: its inputs have no names
    handler->Settings().dwInputCount = 2;
    handler->Settings().iChannelMap[0] = 3;
    handler->Settings().iChannelMap[1] = 4;
    m_view->SetDecodeHandler(0, handler);
    Append(0, 0);
    Prepare();
    auto texts = [&] {
        std::vector<QString> out;
        for (const auto &t : Record([&](QPainter &A, QPainter &B) { DrawChannelColumn(A, B, m_scene); }).texts)
            out.push_back(t.text);
        return out;
    };
    EXPECT_TRUE(texts().empty());
    // Named inputs read "name-channel"; collapsed, the row reads the range of its inputs.
    m_scene.decodeInputName = [](int, int input) { return input == 0 ? QStringLiteral("SCL") : QString(); };
    EXPECT_EQ(texts(), (std::vector<QString>{"SCL-3"}));
    m_view->LabelTable()[0].uiFlags = 0;
    EXPECT_EQ(texts(), (std::vector<QString>{"4:3"}));
}

TEST_F(RulerAndColumns, ProtocolTriggerShowsOnlyItsNameCentred)
{
    m_view->SetInfoColumns(false, false, true, false);
    AddSignal(0);
    AddSignal(1);
    Append(0, 0);
    Prepare();
    jx::triggers::LaTrigRecord record;
    std::memset(&record, 0, sizeof record);
    m_scene.trigRecord = &record;
    m_scene.trigType = 1;
    const PaintRecording r = Record([&](QPainter &A, QPainter &B) { DrawTriggerColumn(A, B, m_scene); });
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0].text, ProtocolTriggerNames().value(1));
    EXPECT_NEAR(r.texts[0].CentreX(), m_scene.column[kColumnTrigger].center().x(), 1.5);
    // Without the owner's record the column is empty.
    m_scene.trigRecord = nullptr;
    EXPECT_TRUE(Record([&](QPainter &A, QPainter &B) { DrawTriggerColumn(A, B, m_scene); }).texts.empty());
}

} // namespace
