// The hover read-out over a real view: the ruler's signed time, a channel row's level run, a bus
// row's value in hexadecimal, an analog row's value, and the 200 ms pace on the test clock. The
// tooltip is a recorder in place of Qt's.
#include "ViewFixture.h"

#include "apps/mixscope/logicanalyser/capture/AnalogChannelData.h"
#include "apps/mixscope/logicanalyser/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/view/WaveformHoverTip.h"
#include "testing/ScriptedClock.h"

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

} // namespace
