// Analog rows over records whose samples the tests choose: where the trace lies (against the
// view's analog point rule, within 3 pixels: the trace keeps a 2-pixel margin at the row's edges),
// envelopes over block extremes, sparse samples, the offset marker, the scale text, over-range,
// the missing-data state, and the value look-up.
#include "ViewFixture.h"

#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

using namespace jx::waveform;

constexpr int kTop = 100, kRow = 80; // eight divisions of 10 pixels

// A mixed-signal channel of n samples, period ps apart, reading 1 mV per code.
AnalogChannelData Channel(int64_t n, int64_t period, int16_t level = 0)
{
    AnalogChannelData r;
    r.scale = 0.001;
    r.probeFactor = 1;
    r.sampleCount = n;
    r.samplePeriodPs = period;
    r.samples.assign(size_t(n), level);
    return r;
}

CHINFO AnalogLabel(int kind, int32_t channel, int64_t voltDiv = 1000000, int32_t offset = 0)
{
    CHINFO l;
    l.iType = kind;
    l.SetChannels(&channel, 1);
    l.i64VoltDiv = voltDiv;
    l.iOffset = offset;
    l.iHeight = kRow + 2;
    std::snprintf(l.szName, sizeof l.szName, "%s", kind == kLabelScope ? "DSO CH1" : "EXT CH1");
    return l;
}

// The view's analog point rule: y of a value (uV) in a row at top of height h.
double AnalogPointY(double microvolts, const CHINFO &label, int top = kTop, int h = kRow)
{
    return top + (1 - (microvolts / double(label.i64VoltDiv) + label.iOffset / 10.0 + 4) * 0.125) * h;
}

class AnalogRows : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeView();
        Append(0, 0);
        Append(T(1000), 0); // a 10 us capture: the window's start is the first entry
    }

    // Hands the records to the view, then takes its scene and a window of span ps from 0.
    void Use(uint64_t span)
    {
        m_view->SetAnalogData(m_zuv.data(), int(m_zuv.size()), m_envelope.hasLists() ? &m_envelope : nullptr,
                              m_dso.data(), int(m_dso.size()));
        Prepare();
        m_frame.start = 0;
        m_frame.span = span;
        SetZuvAnalogRange(m_scene, m_frame, false);
        SetDsoAnalogRange(m_scene, m_frame);
    }

    void BuildEnvelope()
    {
        m_envelope.reset(int(m_zuv.size()));
        for (size_t c = 0; c < m_zuv.size(); ++c) {
            const auto &s = m_zuv[c].samples;
            for (size_t at = 0; at < s.size(); at += AnalogEnvelopeLists::kBlockSamples) {
                const auto end = s.begin() + std::ptrdiff_t(std::min(s.size(), at + AnalogEnvelopeLists::kBlockSamples));
                m_envelope.appendBlock(int(c), quint16(*std::max_element(s.begin() + std::ptrdiff_t(at), end)),
                                       quint16(*std::min_element(s.begin() + std::ptrdiff_t(at), end)));
            }
        }
    }

    // What the row puts on the waveform painter (A) and on the text painter (B).
    PaintRecording DrawRow(const CHINFO &label, PaintRecording *texts = nullptr, bool noScale = false)
    {
        PaintRecording onA;
        const PaintRecording onB = Record(
            [&](QPainter &A, QPainter &B) {
                if (label.iType == kLabelScope)
                    DrawZuvAnalogRow(A, &B, m_scene, m_frame, label, X(0), kTop, kWidth, kRow, noScale);
                else
                    DrawDsoAnalogRow(A, B, m_scene, m_frame, label, X(0), kTop, kWidth, kRow);
            },
            &onA);
        if (texts)
            *texts = onB;
        return onA;
    }

    // The trace: the last path drawn (the offset marker comes before it).
    static std::vector<QPointF> Trace(const PaintRecording &r)
    {
        return r.paths.empty() ? std::vector<QPointF>{} : r.paths.back();
    }

    std::vector<AnalogChannelData> m_zuv, m_dso;
    AnalogEnvelopeLists m_envelope;
};

TEST_F(AnalogRows, SpikeShowsAsItsColumnsFullExtentAtEveryZoom)
{
    // 1,000,000 samples of 0 V, 1 ns apart, with one sample of 2 V; at 10 us across the row a
    // column holds 10 samples, at 1 ms 1,000, and at 100 ms whole 10,000-sample blocks.
    m_zuv.push_back(Channel(1000000, 1000));
    const int64_t spike = 123456;
    m_zuv[0].samples[size_t(spike)] = 2000;
    BuildEnvelope();
    const CHINFO label = AnalogLabel(kLabelScope, kZuvAnalogChannelBase);
    for (const uint64_t span : {uint64_t(1000000000), uint64_t(100000000000)}) {
        SCOPED_TRACE(span);
        Use(span);
        m_frame.zuvLastIndex = std::min<int64_t>(m_frame.zuvLastIndex, 999999);
        const auto trace = Trace(DrawRow(label));
        const int64_t u = int64_t(span / kWidth);
        const int spikeColumn = int(spike * 1000 / u);
        double top = 1e9, low = -1e9;
        for (const QPointF &p : trace)
            if (int(p.x()) == X(spikeColumn)) {
                top = std::min(top, p.y());
                low = std::max(low, p.y());
            }
        EXPECT_NEAR(top, AnalogPointY(2000000, label), 3);
        EXPECT_NEAR(low, AnalogPointY(0, label), 3);
        // Four points a column, never more columns than pixels.
        EXPECT_LE(trace.size(), size_t(4 * kWidth + 1));
        for (const QPointF &p : trace) {
            if (int(p.x()) != X(spikeColumn)) {
                EXPECT_NEAR(p.y(), AnalogPointY(0, label), 3);
            }
        }
    }
}

TEST_F(AnalogRows, SpikeInsideTheWindowAtTenSamplesAColumn)
{
    m_zuv.push_back(Channel(20000, 1000));
    m_zuv[0].samples[5005] = -1500;
    BuildEnvelope();
    const CHINFO label = AnalogLabel(kLabelScope, kZuvAnalogChannelBase, 500000);
    Use(10000000);
    const auto trace = Trace(DrawRow(label));
    std::map<int, std::pair<double, double>> columns;
    for (const QPointF &p : trace) {
        auto it = columns.emplace(int(p.x()) - X(0), std::make_pair(p.y(), p.y())).first;
        it->second.first = std::min(it->second.first, p.y());
        it->second.second = std::max(it->second.second, p.y());
    }
    ASSERT_EQ(columns.size(), size_t(kWidth));
    EXPECT_NEAR(columns[500].second, AnalogPointY(-1500000, label), 3);
    EXPECT_NEAR(columns[500].first, AnalogPointY(0, label), 3);
    EXPECT_DOUBLE_EQ(columns[499].first, columns[499].second);
}

TEST_F(AnalogRows, SparseStackedSamplesGiveFourPointsAtEachSamplesColumn)
{
    // Five signed samples 1 us (100 pixels) apart: each closes a bucket of its own.
    AnalogChannelData r = Channel(5, 1000000);
    r.sourceValue = 1;
    r.flags = 0x2;
    const int16_t codes[5] = {0, 1000, -1000, 2000, 500};
    std::copy(codes, codes + 5, r.samples.begin());
    r.sampleCount = 10; // in bytes for the 16-bit types
    m_dso.push_back(r);
    const CHINFO label = AnalogLabel(kLabelExtScope, kDsoAnalogChannelBase);
    Use(10000000);
    const auto trace = Trace(DrawRow(label));
    ASSERT_GE(trace.size(), size_t(1 + 4 * 4));
    // After the start point, groups of four at one x; the group at sample k's column ends at
    // the previous sample and starts at sample k's own.
    std::map<int, std::vector<double>> groups;
    for (size_t i = 1; i < trace.size(); ++i)
        groups[int(trace[i].x()) - X(0)].push_back(trace[i].y());
    for (int k = 1; k < 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(groups[k * 100].size(), size_t(4));
        EXPECT_NEAR(groups[k * 100].front(), AnalogPointY(codes[k] * 1000.0, label), 3);
    }
    for (const auto &[x, ys] : groups)
        EXPECT_EQ(ys.size() % 4, size_t(0)) << x;
}

TEST_F(AnalogRows, PositionLiftsZeroAndTheMarkerBecomesAnArrowAtTheEdges)
{
    m_zuv.push_back(Channel(20000, 1000));
    Use(10000000);
    const struct {
        int32_t offset;
        QPointF tip; // marker vertex that tells its direction
    } cases[] = {{0, QPointF(9, 140)}, {20, QPointF(9, 120)}, {50, QPointF(6, kTop)}, {-50, QPointF(6, kTop + kRow)}};
    const double zeroAtMiddle = Trace(DrawRow(AnalogLabel(kLabelScope, kZuvAnalogChannelBase))).back().y();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        const CHINFO label = AnalogLabel(kLabelScope, kZuvAnalogChannelBase, 1000000, c.offset);
        const PaintRecording r = DrawRow(label);
        ASSERT_EQ(r.paths.size(), size_t(2));
        const auto &marker = r.paths.front();
        const QPointF tip = c.offset == 50 || c.offset == -50 ? marker[0] : marker[2];
        EXPECT_EQ(tip, QPointF(X(0) + c.tip.x(), c.tip.y()));
        if (c.offset == 20) {
            EXPECT_NEAR(zeroAtMiddle - r.paths.back().back().y(), 2 * kRow / 8, 1); // two divisions up
        }
    }
}

TEST_F(AnalogRows, ScaleTexts)
{
    const struct {
        int64_t voltDiv;
        int32_t offset;
        bool current;
        const char *text;
    } cases[] = {{500000, 0, false, "500 mV/Div \nOffset 0 Scale "},
                 {0, 0, false, "1 V/Div \nOffset 0 Scale "},
                 {2000000, 25, false, "2 V/Div \nOffset 2.5 Scale "},
                 {999, -5, false, "999 uV/Div \nOffset -0.5 Scale "},
                 {1500, 0, true, "1 mA/Div \nOffset 0 Scale "},
                 {3000000000, 0, false, "3 kV/Div \nOffset 0 Scale "}};
    for (const auto &c : cases) {
        CHINFO l = AnalogLabel(kLabelScope, kZuvAnalogChannelBase, c.voltDiv, c.offset);
        EXPECT_EQ(AnalogScaleText(l, c.current), QString::fromLatin1(c.text)) << c.voltDiv;
    }
    // Drawn at the row's top right, and left out for the pictures.
    m_zuv.push_back(Channel(20000, 1000));
    Use(10000000);
    PaintRecording texts;
    DrawRow(AnalogLabel(kLabelScope, kZuvAnalogChannelBase, 500000), &texts);
    ASSERT_FALSE(texts.texts.empty());
    EXPECT_EQ(texts.texts.front().text, QStringLiteral("500 mV/Div "));
    EXPECT_NEAR(texts.texts.front().box.right(), X(kWidth), 3);
    DrawRow(AnalogLabel(kLabelScope, kZuvAnalogChannelBase, 500000), &texts, true);
    EXPECT_TRUE(texts.texts.empty());
}

TEST_F(AnalogRows, ScaleOfZeroDrawsAtOneVoltPerDivision)
{
    m_zuv.push_back(Channel(20000, 1000, 1000));
    Use(10000000);
    const auto zero = Trace(DrawRow(AnalogLabel(kLabelScope, kZuvAnalogChannelBase, 0)));
    const auto one = Trace(DrawRow(AnalogLabel(kLabelScope, kZuvAnalogChannelBase, 1000000)));
    ASSERT_FALSE(zero.empty());
    EXPECT_EQ(zero, one);
}

TEST_F(AnalogRows, OverRangeAndMissingData)
{
    m_zuv.push_back(Channel(20000, 1000));
    m_zuv[0].flags = AnalogChannelData::kFlagClipped;
    m_zuv.push_back(Channel(20000, 0)); // a loaded record without a period
    m_zuv.push_back(Channel(20000, 1000));
    m_zuv[2].scale = 0; // no conversion constants
    Use(10000000);
    const PaintRecording over = DrawRow(AnalogLabel(kLabelScope, kZuvAnalogChannelBase));
    ASSERT_EQ(over.texts.size(), size_t(1));
    EXPECT_EQ(over.texts[0].text, QStringLiteral("Volt Overrange!"));
    EXPECT_NEAR(over.texts[0].box.left(), X(0) + 5, 1);
    EXPECT_NEAR(over.texts[0].box.top(), kTop + 1, 2);

    for (const int32_t channel : {kZuvAnalogChannelBase + 1, kZuvAnalogChannelBase + 2, kZuvAnalogChannelBase + 3}) {
        SCOPED_TRACE(channel);
        PaintRecording texts;
        const PaintRecording onA = DrawRow(AnalogLabel(kLabelScope, channel), &texts);
        EXPECT_TRUE(onA.paths.empty());
        ASSERT_EQ(texts.texts.size(), size_t(1));
        EXPECT_EQ(texts.texts[0].text, QStringLiteral("No Waveform!!"));
        EXPECT_NEAR(texts.texts[0].CentreX(), X(kWidth / 2), 2);
    }
}

TEST_F(AnalogRows, ValueLookUp)
{
    // Mixed-signal: first sample at 5 ns (channel offset 2 ns + delay 3 ns), 4 ns apart, codes
    // 0, 100, 200, ... at 1 mV each plus 0.25 V added.
    AnalogChannelData z = Channel(10, 4000);
    for (int i = 0; i < 10; ++i)
        z.samples[size_t(i)] = int16_t(i * 100);
    z.sourceValue = 2000;
    z.reserved = 0.25;
    m_zuv.push_back(z);
    m_view->SetZuvAnalogDelay(3000);
    // Stacked scope (mA for the look-up): millivolt samples around a trigger at sample 2, trigger at 0, 1 ns apart.
    AnalogChannelData d = Channel(4, 1000);
    d.sourceValue = 3;
    d.triggerSample = 2;
    d.sampleCount = 8;
    d.channelByte = 1;
    const int16_t mv[4] = {-10, 20, 30, 40};
    std::copy(mv, mv + 4, d.samples.begin());
    d.scale = 1;
    m_dso.push_back(d);
    Use(10000000);

    const struct {
        int64_t time;
        int32_t channel;
        bool invalid;
        int64_t sampleTime;
        double value; // uV
        bool current;
    } cases[] = {
        {4999, kZuvAnalogChannelBase, true, 0, 0, false},
        {5000, kZuvAnalogChannelBase, false, 5000, 250000, false},
        {12999, kZuvAnalogChannelBase, false, 9000, 350000, false},
        {41000, kZuvAnalogChannelBase, false, 41000, 1150000, false},
        {45000, kZuvAnalogChannelBase, true, 0, 0, false},
        {5000, kZuvAnalogChannelBase + 1, true, 0, 0, false},
        {-2001, kDsoAnalogChannelBase, true, 0, 0, false},
        {-2000, kDsoAnalogChannelBase, false, -2000, -10000, true},
        {500, kDsoAnalogChannelBase, false, 0, 30000, true},
        {1999, kDsoAnalogChannelBase, false, 1000, 40000, true},
        {2000, kDsoAnalogChannelBase, true, 0, 0, false},
        {0, kDsoAnalogChannelBase + 1, true, 0, 0, false},
        {0, 100, true, 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " @" << c.channel);
        bool invalid = false, current = false;
        int64_t at = 0;
        const double v = GetAnalogValue(m_scene, c.time, c.channel, &invalid, &at, &current);
        EXPECT_EQ(invalid, c.invalid);
        EXPECT_NEAR(v, c.value, 1e-6);
        if (!c.invalid) {
            EXPECT_EQ(at, c.sampleTime);
            EXPECT_EQ(current, c.current);
        }
    }
    // The flag is only ever set.
    bool invalid = true;
    GetAnalogValue(m_scene, 5000, kZuvAnalogChannelBase, &invalid);
    EXPECT_TRUE(invalid);
}

TEST_F(AnalogRows, PictureRangeWidensShortWindows)
{
    m_zuv.push_back(Channel(1000, 1000));
    Use(10000000);
    const struct {
        uint64_t start, span;
        int64_t first, last;
        uint64_t newStart;
    } cases[] = {{0, 100000000, 0, 999, 0},       // wider than the samples
                 {500000, 10000, 300, 710, 300000}, // 10 samples: widened by 200 each side
                 {50000, 10000, 1, 260, 1000},      // the first would go below 0: 1
                 {2000000, 10000, 0, 999, 2000000}}; // after the last sample: all, not moved
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        WaveformWindow w = m_frame;
        w.start = c.start;
        w.span = c.span;
        SetZuvAnalogRange(m_scene, w);
        EXPECT_EQ(w.zuvFirstIndex, c.first);
        EXPECT_EQ(w.zuvLastIndex, c.last);
        EXPECT_EQ(w.start, c.newStart);
        EXPECT_EQ(w.span, c.span);
    }
}

TEST_F(AnalogRows, ViewDrawsAnalogRowsBesideLogicRows)
{
    // A sine on the mixed-signal channel, a ramp on the stacked scope's, and a channel id past
    // the records; grabbed for a look.
    AnalogChannelData z = Channel(20000, 500);
    for (int i = 0; i < 20000; ++i)
        z.samples[size_t(i)] = int16_t(1500 * std::sin(i * 2 * M_PI / 4000.0));
    z.flags = AnalogChannelData::kFlagClipped;
    m_zuv.push_back(z);
    BuildEnvelope();
    AnalogChannelData d = Channel(200, 50000);
    d.sourceValue = 1;
    d.flags = 0x2;
    for (int i = 0; i < 200; ++i)
        d.samples[size_t(i)] = int16_t((i % 50) * 40 - 1000);
    d.sampleCount = 400;
    m_dso.push_back(d);
    CHINFO a = AnalogLabel(kLabelScope, kZuvAnalogChannelBase, 500000);
    CHINFO e = AnalogLabel(kLabelExtScope, kDsoAnalogChannelBase, 500000, 20);
    e.uiColor = 3;
    CHINFO missing = AnalogLabel(kLabelScope, kZuvAnalogChannelBase + 5);
    std::snprintf(missing.szName, sizeof missing.szName, "DSO CH6");
    missing.uiColor = 5;
    ASSERT_TRUE(m_view->onAddLabels({0, 1}, {}));
    ASSERT_TRUE(m_view->onAddLabel(&a));
    ASSERT_TRUE(m_view->onAddLabel(&e));
    ASSERT_TRUE(m_view->onAddLabel(&missing));
    Use(10000000);
    const QImage image = Grab(QStringLiteral("waveform_analog_rows"));
    // The sine's colour appears in the first analog row.
    const QRect wf = m_view->WaveformRect();
    bool traced = false;
    const QRgb colour = PaletteColour(0).rgb();
    for (int y = wf.top(); y < image.height() && !traced; ++y)
        for (int x = wf.left(); x < wf.left() + kWidth && !traced; ++x)
            traced = image.pixel(x, y) == colour;
    EXPECT_TRUE(traced);
}

} // namespace
