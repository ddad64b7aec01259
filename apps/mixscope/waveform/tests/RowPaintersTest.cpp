// The channel and bus row painters over small captures in a real view: which runs get texts, the
// bevels of narrow bus cells, the two's-complement line graph and the bit-time marks, read from
// recording painters. Positions follow from 100 pixels per 1 us division.
#include "ViewFixture.h"

#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/widgets/WaveformPalette.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace jx::waveform;

constexpr int kTop = 100, kHeight = 43;

class RowPainters : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeView();
    }

    static CHINFO Label(int kind, std::vector<int32_t> channels, uint32_t valueType = kValueHex, uint32_t flags = 0)
    {
        CHINFO l;
        l.iType = kind;
        l.SetChannels(channels.data(), int32_t(channels.size()));
        l.uiValueType = valueType;
        l.uiFlags = flags;
        return l;
    }

    PaintRecording ChannelRow(const CHINFO &label, double bitPeriod = 0, PaintRecording *onA = nullptr)
    {
        return Record(
            [&](QPainter &A, QPainter &B) {
                DrawChannelRow(A, B, m_scene, m_frame, label, X(0), kTop, kWidth, kHeight, bitPeriod);
            },
            onA);
    }

    // Texts of a row with their run's first and last column, from the text's centre.
    static std::vector<std::pair<QString, int>> Texts(const PaintRecording &r, int x0)
    {
        std::vector<std::pair<QString, int>> out;
        for (const auto &t : r.texts)
            out.emplace_back(t.text, int(t.CentreX() + 0.5) - x0);
        return out;
    }
};

TEST_F(RowPainters, RunTextsByDisplayType)
{
    // Low, then high for 3 us from column 300, then low until the last entry at column 900.
    Append(0, 0);
    Append(T(300), 1);
    Append(T(600), 0);
    Append(T(900), 0);
    const struct {
        int type;
        bool inverted;
        std::vector<QString> texts;
    } cases[] = {{1, false, {"0", "1", "0"}}, {1, true, {"0", "1", "0"}}, {0, false, {"3 us"}},
                 {3, false, {"3"}},           {2, false, {}}};
    for (const auto &c : cases) {
        SetEnvSettingValue(2, c.type);
        Prepare();
        const auto texts = Texts(ChannelRow(Label(kLabelSignal, {0}, kValueHex, c.inverted ? kChFlagInverse : 0)), X(0));
        std::vector<QString> got;
        for (const auto &t : texts)
            got.push_back(t.first);
        EXPECT_EQ(got, c.texts) << "type " << c.type << (c.inverted ? " inverted" : "");
        // Each text sits in the middle of its run: [0, 300), [300, 600), [600, 900).
        for (const auto &t : texts) {
            const int middle = t.first == "0" && t.second < 300 ? 150 : t.first == "0" ? 750 : 450;
            EXPECT_NEAR(t.second, middle, 2) << t.first.toStdString();
        }
    }
}

TEST_F(RowPainters, ARunExactlyAsWideAsOneSecondGetsNoText)
{
    SetEnvSettingValue(2, 1);
    const int minW = QFontMetrics(QFont(QStringLiteral("Arial"), 9)).horizontalAdvance(QStringLiteral("1 s"));
    Append(0, 0);
    Append(T(100), 1);
    Append(T(100 + minW), 0);
    Append(T(300), 1);
    Append(T(300 + minW + 1), 0);
    Append(T(900), 0);
    Prepare();
    std::vector<QString> got;
    for (const auto &t : Texts(ChannelRow(Label(kLabelSignal, {0})), X(0)))
        got.push_back(t.first);
    EXPECT_EQ(got, (std::vector<QString>{"0", "0", "1", "0"}));
}

TEST_F(RowPainters, NarrowBusCellsGetNarrowBevels)
{
    SetEnvSettingValue(2, 2);
    // Channels 1 and 2 change at columns 100, 101, 103 and 200: cells of 1, 2 and 97 pixels.
    Append(0, 0);
    Append(T(100), 0b010);
    Append(T(101), 0b100);
    Append(T(103), 0b110);
    Append(T(200), 0b000);
    Append(T(900), 0b000);
    Prepare();
    PaintRecording onA;
    Record([&](QPainter &A, QPainter &B) {
        DrawBusCells(A, B, m_scene, m_frame, Label(kLabelGroup, {1, 2}), X(0), kTop, kWidth, kHeight);
    }, &onA);
    ASSERT_EQ(onA.paths.size(), 1u);
    const std::vector<QPointF> &p = onA.paths[0];
    const double high = kTop + 2, mid = kTop + kHeight / 2, low = kTop + kHeight - 2;
    auto follows = [&](QPointF a, QPointF b) {
        for (size_t i = 0; i + 1 < p.size(); ++i)
            if (p[i] == a && p[i + 1] == b)
                return true;
        return false;
    };
    // 2 pixels: a bevel of 1; wider: 2.
    EXPECT_TRUE(follows({double(X(101)), mid}, {double(X(102)), high}));
    EXPECT_TRUE(follows({double(X(103)), mid}, {double(X(105)), high}));
    EXPECT_TRUE(follows({double(X(198)), high}, {double(X(200)), mid}));
    // The capture ends at column 900 inside the window: the last cell ends square at P - S.
    EXPECT_TRUE(follows({double(X(898)), high}, {double(X(898)), mid}));
    EXPECT_TRUE(follows({double(X(898)), mid}, {double(X(898)), low}));

    // 1 pixel: no bevel, both edges over the full swing.
    QImage image(m_view->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        PaintRecorder texts(m_view->size());
        QPainter A(&image), B(&texts);
        DrawBusCells(A, B, m_scene, m_frame, Label(kLabelGroup, {1, 2}), X(0), kTop, kWidth, kHeight);
    }
    for (int y = int(high); y <= int(low); ++y) {
        EXPECT_EQ(image.pixelColor(X(100), y), PaletteColour(0)) << y;
        EXPECT_EQ(image.pixelColor(X(101), y), PaletteColour(0)) << y;
    }
}

TEST_F(RowPainters, TwosComplementGraphCentresZero)
{
    Append(0, 0);
    Append(T(100), 3);  //  3, the largest value of three bits
    Append(T(200), 4);  // -4, the smallest
    Append(T(300), 0);
    Append(T(900), 0);
    Prepare();
    PaintRecording onA;
    Record([&](QPainter &A, QPainter &B) {
        DrawBusWaveform(A, B, m_scene, m_frame, Label(kLabelGroup, {0, 1, 2}, kValueAnalog2sComp), X(0), kTop, kWidth,
                        kHeight);
    }, &onA);
    ASSERT_EQ(onA.paths.size(), 1u);
    const std::vector<QPointF> &p = onA.paths[0];
    const double D = kHeight - 4, base = kTop + kHeight - 2 - D / 2;
    auto yAt = [&](int column) {
        for (const QPointF &q : p)
            if (q.x() == X(column))
                return q.y();
        return -1.0;
    };
    // Each change is a segment from the old value at the last change to the new one.
    EXPECT_DOUBLE_EQ(p.front().y(), base);
    EXPECT_DOUBLE_EQ(yAt(100), base - 3.0 / 7 * D);
    EXPECT_DOUBLE_EQ(yAt(200), base + 4.0 / 7 * D);
    EXPECT_DOUBLE_EQ(p.back().y(), base);
    EXPECT_EQ(p.back().x(), X(300));
}

TEST_F(RowPainters, BitTimeMarksNeedFourPixelsAndAToggle)
{
    SetEnvSettingValue(2, 2);
    for (int k = 0; k < 10; ++k)
        Append(T(k * 100), uint16_t(k & 1)); // channel 0 toggles every 1 us, channel 1 never
    Append(T(999), 0);
    Prepare();
    m_view->GetCaptureSummary()->Build(*m_view->GetCaptureLists());
    auto ticks = [&](int channel, double period) {
        PaintRecording onA;
        ChannelRow(Label(kLabelSignal, {channel}), period, &onA);
        int n = 0;
        for (const auto &path : onA.paths) {
            bool marks = !path.empty() && path.size() % 2 == 0;
            for (size_t i = 0; marks && i < path.size(); i += 2)
                marks = path[i].x() == path[i + 1].x() && path[i + 1].y() - path[i].y() == 2;
            if (marks)
                n += int(path.size() / 2);
        }
        return n;
    };
    // 10 pixels a bit: nine marks inside each 100-pixel pulse after the first edge.
    EXPECT_GT(ticks(0, double(T(10))), 50);
    EXPECT_EQ(ticks(0, double(T(3))), 0);  // 3 pixels a bit
    EXPECT_EQ(ticks(1, double(T(10))), 0); // never toggles
    EXPECT_EQ(ticks(0, 0), 0);
}

TEST_F(RowPainters, StatusRowsNameTheReasonOfEachChannel)
{
    Prepare();
    auto texts = [&](const CHINFO &label) {
        std::vector<QString> out;
        for (const auto &t : Record([&](QPainter &A, QPainter &B) {
                 DrawStatusRow(A, B, m_scene, label, X(0), kTop, kWidth, kHeight);
             }).texts)
            out.push_back(t.text);
        return out;
    };
    // Connected and captured, but no entries: hatched, no text.
    EXPECT_TRUE(texts(Label(kLabelGroup, {0, 1})).empty());
    m_scene.ownerOffline = false;
    m_scene.podConnectL = ~uint64_t(0b01);
    m_scene.fwDataL = ~uint64_t(0b11);
    EXPECT_EQ(texts(Label(kLabelGroup, {0, 1, 2})),
              (std::vector<QString>{"Not Connected, Channel Not Operating", "Channel Not Operating"}));
    m_scene.fwDataL = ~uint64_t(0);
    EXPECT_EQ(texts(Label(kLabelSignal, {0})), (std::vector<QString>{"Not Connected"}));
    // Decode labels get the hatch only.
    EXPECT_TRUE(texts(Label(kLabelDecode, {0})).empty());
}

} // namespace
