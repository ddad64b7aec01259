// The hover read-out over a real view: the ruler's signed time, a channel row's level run, a bus
// row's value in hexadecimal, an analog row's value, and the 200 ms pace on the test clock. The
// tooltip is a recorder in place of Qt's.
#include "ViewFixture.h"

#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/view/WaveformHoverTip.h"
#include "testing/ScriptedClock.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace jx::waveform;

class HoverReadout : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        SetWaveformHoverTip({[this](QWidget *, const QPoint &, const QString &text) { m_shown.push_back(text); },
                             [this] { m_visible = false; }, [this] { return m_visible; }});
        SetEnvSettingValue(9, 1);
        MakeView();
        // Channel 0 high for 2.5 us from 2 us; channels 0-3 read 0b1100 (12) from 6 us.
        Append(0, 0);
        Append(T(200), 0x1);
        Append(T(450), 0x0);
        Append(T(600), 0xC);
        Append(T(1000), 0xC);
        m_view->onTrigCursorPosChanged(T(500), true);
        AddRowLabel("CLK", kLabelSignal, {0}, kValueHex);
        AddRowLabel("BUS", kLabelGroup, {0, 1, 2, 3}, kValueDec);
        m_view->GetCaptureLists()->PrepareForRead();
        m_view->onDataUpdate();
    }

    void TearDown() override
    {
        SetWaveformHoverTip({});
        ViewTest::TearDown();
    }

    // The middle of label row k in view coordinates.
    int RowY(int k) const
    {
        return m_view->LabelAreaRect().top() + m_view->LabelWidget(k)->geometry().center().y();
    }

    QString HoverAt(QPoint p)
    {
        const size_t before = m_shown.size();
        Record([&](QPainter &A, QPainter &B) { m_view->DrawHoverReadout(A, B, p); });
        m_visible = m_shown.size() > before || m_visible;
        return m_shown.size() > before ? m_shown.back() : QString();
    }

    ScriptedClock m_clock{1000};
    std::vector<QString> m_shown;
    bool m_visible = false;
};

TEST_F(HoverReadout, TextsByRow)
{
    const struct {
        int column;
        int row; // -1 for the ruler
        const char *text;
    } cases[] = {
        {300, -1, "-2us"},              // left of the trigger at 5 us
        {700, -1, "2us"},
        {300, 0, "Logic 1 (2.5us)"},
        {700, 1, "C"},                  // hexadecimal although the label shows decimal
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        m_clock.advance(250);
        m_visible = false;
        const int y = c.row < 0 ? m_view->TimeRulerRect().center().y() : RowY(c.row);
        EXPECT_EQ(HoverAt(QPoint(X(c.column), y)), QString::fromLatin1(c.text));
    }
}

TEST_F(HoverReadout, KeepsItsTextWithinTwoHundredMilliseconds)
{
    m_clock.advance(250);
    EXPECT_EQ(HoverAt(QPoint(X(300), RowY(0))), QStringLiteral("Logic 1 (2.5us)"));
    m_clock.advance(150);
    EXPECT_EQ(HoverAt(QPoint(X(700), RowY(1))), QString()); // shown tooltip kept
    m_clock.advance(60);
    EXPECT_EQ(HoverAt(QPoint(X(700), RowY(1))), QStringLiteral("C"));
    // Without the setting, over the rows the tooltip goes.
    SetEnvSettingValue(9, 0);
    m_clock.advance(250);
    HoverAt(QPoint(X(700), RowY(1)));
    EXPECT_FALSE(m_visible);
}

TEST_F(HoverReadout, AnalogRowShowsTheSampleValue)
{
    AnalogChannelData z;
    z.scale = 0.001;
    z.probeFactor = 1;
    z.sampleCount = 100;
    z.samplePeriodPs = 100000; // 10 pixels
    z.samples.assign(100, 0);
    z.samples[30] = 1500;
    m_view->SetAnalogData(&z, 1, nullptr, nullptr, 0);
    CHINFO a;
    std::strcpy(a.szName, "DSO CH0");
    a.iType = kLabelScope;
    const int32_t ch = kZuvAnalogChannelBase;
    a.SetChannels(&ch, 1);
    a.iHeight = 82;
    a.i64VoltDiv = 1000000;
    ASSERT_TRUE(m_view->onAddLabel(&a));
    m_clock.advance(250);
    EXPECT_EQ(HoverAt(QPoint(X(305), RowY(2))), QStringLiteral("1.5V"));
    m_clock.advance(250);
    EXPECT_EQ(HoverAt(QPoint(X(1), RowY(2))), QStringLiteral("0uV"));
    m_view->SetAnalogData(nullptr, 0, nullptr, nullptr, 0);
}

// A right drag from one view point to another, then the texts of the read-out with their boxes.
void ZoomArea(WaveformArea *view, QPoint from, QPoint to, PaintRecording *onB)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QImage image(view->size(), QImage::Format_ARGB32);
    PaintRecorder b(view->size());
    {
        QPainter A(&image), B(&b);
        view->DrawZoomAreaReadout(A, B);
    }
    *onB = b.recording;
}

TEST_F(HoverReadout, ZoomAreaBoxCountsTransitionsAndOpensBelowWhenNarrow)
{
    const struct {
        int row, c1, c2;
        std::vector<QString> lines;
        bool below;
    } cases[] = {
        {0, 100, 500, {"CLK", "Transition=2", "Interval=4us"}, false},
        {1, 100, 500, {"BUS", "Transition=N/A", "Interval=4us"}, false}, // not expanded: no channel
        {0, 100, 990, {"CLK", "Transition=2", "Interval=8.900us"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.c2);
        PaintRecording texts;
        ZoomArea(m_view, QPoint(X(c.c1), RowY(c.row)), QPoint(X(c.c2), RowY(c.row)), &texts);
        std::vector<QString> got;
        for (const auto &t : texts.texts)
            got.push_back(t.text);
        EXPECT_EQ(got, c.lines);
        ASSERT_FALSE(texts.texts.empty());
        if (c.below) {
            EXPECT_NEAR(texts.texts[0].box.left(), X(c.c1), 2);
            EXPECT_GT(texts.texts[0].box.top(), RowY(c.row));
        } else {
            EXPECT_NEAR(texts.texts[0].box.left(), X(c.c2) + 1, 2);
        }
        if (c.below)
            Grab(QStringLiteral("waveform_zoom_area_below"));
        QMouseEvent release(QEvent::MouseButtonRelease, QPoint(0, 0), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_view, &release);
    }
}

} // namespace
