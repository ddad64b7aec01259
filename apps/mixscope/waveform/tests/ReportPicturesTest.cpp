// The timing-check report's pictures drawn from a real view: sizes per picture, label-kind
// refusals, the pair window's quarter positions, markers and their suppression, the caption's
// text (against the same text rendered by hand), the scale boxes, the overview pictures, and a
// picture drawn on a worker thread while the view repaints.
#include "ViewFixture.h"

#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/waveform/pictures/ScaleBoxes.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include <functional>
#include <thread>

namespace {

using namespace jx::waveform;

constexpr int kW = 904, kP = kW - 2;
constexpr uint64_t kUs = 1000000; // ps
const QRgb kSpan = qRgb(255, 157, 0);
const QRgb kSampleLine = qRgb(255, 88, 10);
enum { kD0, kD1, kAn1, kAn2 };
constexpr int kDigitalColour = 5, kAnalogColour = 6;

int Count(const QImage &image, QRgb colour, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

class ReportPictures : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeView();
        // A 10 us capture: channel 0 high from 1 us to 3 us, channel 1 from 2 us to 6 us.
        Append(0, 0);
        Append(1 * kUs, 1);
        Append(2 * kUs, 3);
        Append(3 * kUs, 2);
        Append(6 * kUs, 0);
        Append(10 * kUs, 0);
        for (int c = 0; c < 2; ++c) {
            AnalogChannelData r;
            r.scale = 0.001; // 1 mV per code
            r.probeFactor = 1;
            r.sampleCount = 20000;
            r.samplePeriodPs = 500;
            r.samples.assign(20000, 0);
            m_analog.push_back(r);
        }
        AddLabel("D0", kLabelSignal, 0, kDigitalColour);
        AddLabel("D1", kLabelSignal, 1, kDigitalColour);
        AddLabel("AN1", kLabelScope, kZuvAnalogChannelBase, kAnalogColour);
        AddLabel("AN2", kLabelScope, kZuvAnalogChannelBase + 1, kAnalogColour);
        // The block extremes the capture engine keeps beside the samples.
        m_envelope.reset(2);
        for (int c = 0; c < 2; ++c)
            for (int b = 0; b < 20000 / AnalogEnvelopeLists::kBlockSamples; ++b)
                m_envelope.appendBlock(c, 0, 0);
        m_view->SetAnalogData(m_analog.data(), 2, &m_envelope, nullptr, 0);
        Prepare();
    }

    void AddLabel(const char *name, int kind, int32_t channel, uint32_t colour)
    {
        CHINFO l;
        std::strncpy(l.szName, name, 31);
        l.iType = kind;
        l.SetChannels(&channel, 1);
        l.iHeight = 45;
        l.uiColor = colour;
        l.i64VoltDiv = kind == kLabelScope ? 1000000 : 0;
        ASSERT_TRUE(m_view->onAddLabel(&l));
    }

    ReportPictureRequest Request(int a, int b, uint64_t tA, uint64_t tB, int height, const QString &value = "1.000us")
    {
        ReportPictureRequest r;
        r.pfFailed = &m_failed;
        r.iLabelA = a;
        r.iLabelB = b;
        r.u64TimeA = tA;
        r.u64TimeB = tB;
        r.rcPicture = QRect(QPoint(0, 0), QPoint(kW - 1, height - 1));
        r.strValue = value;
        r.iTextPosA = 0;
        r.iTextPosB = 1;
        return r;
    }

    std::vector<AnalogChannelData> m_analog;
    AnalogEnvelopeLists m_envelope;
    bool m_failed = false;
};

TEST_F(ReportPictures, EachPictureHasItsSizeAndRefusesLabelsOfTheWrongKind)
{
    using Draw = std::function<QImage(ReportPictureRequest)>;
    const Draw timing = [&](ReportPictureRequest r) { return m_view->GetTimingPicture(r); };
    const Draw level = [&](ReportPictureRequest r) { return m_view->GetLevelPicture(r); };
    const Draw twoAnalog = [&](ReportPictureRequest r) { return m_view->GetTwoAnalogPicture(r); };
    const Draw twoChannel = [&](ReportPictureRequest r) { return m_view->GetTwoChannelPicture(r); };
    const Draw sample = [&](ReportPictureRequest r) {
        return m_view->GetSampleCheckPicture(r.pfFailed, r.iLabelA, r.iLabelB, r.u64TimeA, &r.rcPicture, false, 0, 1);
    };
    const struct {
        const char *name;
        Draw draw;
        int a, b, height;
        QSize size; // empty: refused
    } cases[] = {
        {"timing", timing, kAn1, -1, 251, {kW, 343}},
        {"level", level, kAn1, -1, 251, {kW, 343}},
        {"two analog", twoAnalog, kAn1, kAn2, 501, {kW, 593}},
        {"two channel", twoChannel, kD0, kD1, 301, {kW, 393}},
        {"sample check", sample, kAn1, kAn2, 501, {kW, 563}},
        {"timing on a digital label", timing, kD0, -1, 251, {}},
        {"two analog with a digital label", twoAnalog, kAn1, kD0, 501, {}},
        {"two channel with an analog label", twoChannel, kD0, kAn1, 301, {}},
        {"sample check with a digital label", sample, kD1, kAn2, 501, {}},
        {"a label past the table", level, 9, -1, 251, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_failed = false;
        const QImage picture = c.draw(Request(c.a, c.b, 3 * kUs, 4 * kUs, c.height));
        EXPECT_EQ(m_failed, c.size.isEmpty());
        EXPECT_EQ(picture.isNull(), c.size.isEmpty());
        if (!c.size.isEmpty()) {
            EXPECT_EQ(picture.size(), c.size);
        }
    }
    // A zero width gives an empty image and leaves the flag alone.
    m_failed = false;
    ReportPictureRequest r = Request(kAn1, -1, 0, kUs, 251);
    r.rcPicture = QRect(0, 0, 0, 251);
    EXPECT_TRUE(m_view->GetTimingPicture(r).isNull());
    EXPECT_FALSE(m_failed);
}

TEST_F(ReportPictures, PairWindowPutsThePointsAtTheQuartersUnlessItStartsAtZero)
{
    const struct {
        uint64_t a, b, start, end;
    } cases[] = {
        {3 * kUs, 4 * kUs, 2500000, 4500000}, // 1 us apart: a 2 us window
        {200000, 2200000, 0, 3200000},        // half the distance passes 0: the window starts there
        {4 * kUs, 3 * kUs, 2500000, 4500000}, // points in either order
    };
    for (const auto &c : cases) {
        ReportPictureRequest r = Request(kAn1, -1, c.a, c.b, 251);
        r.fPairWindow = true;
        const QImage image = m_view->GetTimingPicture(r);
        SaveWidgetGrab(QPixmap::fromImage(image), QStringLiteral("report_picture_timing"));
        const uint64_t span = c.end - c.start + 1;
        for (uint64_t t : {c.a, c.b}) {
            const int x = int(double(t - c.start) * kP / double(span)) + 1;
            const bool left = t == std::min(c.a, c.b);
            // The span's ticks stand 3 pixels wide on the inner side of each point (30 below the axis band).
            const int inner = left ? x + 1 : x - 1, outer = left ? x - 1 : x + 1;
            EXPECT_EQ(image.pixel(inner, 30 + 240), kSpan) << t;
            EXPECT_NE(image.pixel(outer, 30 + 240), kSpan) << t;
        }
        // The axis: ticks at the ends and at the middle time.
        const uint64_t m = (c.a + c.b) / 2;
        const int xm = int((m - c.start) * kW / (c.end - c.start));
        EXPECT_EQ(image.pixel(xm, 10), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(1, 10), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(kW - 3, 10), qRgb(0, 0, 0));
    }
}

TEST_F(ReportPictures, PointsThatFallTogetherShowTheWindowOutToTheNeighbouringChanges)
{
    // D1 rises at 2 us, the change before is at 1 us and the one after at 3 us: a check that
    // finds both edges at 2 us (a 0 ps result) is drawn over 1 us to 3 us, as if that window had
    // been asked for, and not over a window of no time.
    const struct {
        const char *name;
        std::function<QImage(ReportPictureRequest)> draw;
        int a, b, height;
        bool pairFlag;
    } cases[] = {
        {"two channel", [&](ReportPictureRequest r) { return m_view->GetTwoChannelPicture(r); }, kD1, kD0, 301, false},
        {"two analog", [&](ReportPictureRequest r) { return m_view->GetTwoAnalogPicture(r); }, kAn1, kAn2, 501, false},
        {"timing", [&](ReportPictureRequest r) { return m_view->GetTimingPicture(r); }, kAn1, -1, 251, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReportPictureRequest together = Request(c.a, c.b, 2 * kUs, 2 * kUs, c.height, QStringLiteral("0ps"));
        together.fPairWindow = c.pairFlag;
        ReportPictureRequest windowed = together;
        windowed.u64WindowStart = 1 * kUs;
        windowed.u64WindowEnd = 3 * kUs;
        windowed.fStartGiven = windowed.fEndGiven = true;
        const QImage shown = c.draw(together);
        SaveWidgetGrab(QPixmap::fromImage(shown), QStringLiteral("report_picture_coincident"));
        const QImage wanted = c.draw(windowed);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(shown == wanted);
    }
    // Apart by the least step, the window stays the points' own.
    ReportPictureRequest apart = Request(kD1, kD0, 2 * kUs, 2 * kUs + 2, 301);
    ReportPictureRequest own = apart;
    own.u64WindowStart = 2 * kUs - 1;
    own.u64WindowEnd = 2 * kUs + 3;
    own.fStartGiven = own.fEndGiven = true;
    EXPECT_TRUE(m_view->GetTwoChannelPicture(apart) == m_view->GetTwoChannelPicture(own));
}

TEST_F(ReportPictures, MarkersSitAtTheirVoltageAndGoWithWholeCaptureOrNone)
{
    ReportPictureRequest given = Request(kAn1, -1, 3 * kUs, 4 * kUs, 251);
    given.fPairWindow = true;
    given.fValuesGiven = true;
    given.dbValueA = 1000000; // 1 V at 1 V/div: one division above the centre
    given.dbValueB = 0;       // the trace reads 0 V as well
    ReportPictureRequest blank = given;
    blank.fWholeCapture = true;
    const QImage with = m_view->GetTimingPicture(given);
    const QImage without = m_view->GetTimingPicture(blank);
    const uint64_t start = 2500000, span = 2000001;
    const int xa = int(double(3 * kUs - start) * kP / double(span)) + 1;
    const int ya = int((1 - (1.0 + 4) * 0.125) * 250) + 30; // 93 in the plot
    // The cross's arms 3 pixels off its centre are XOR-ed over the plot.
    for (const QPoint p : {QPoint(xa, ya - 3), QPoint(xa, ya + 3), QPoint(xa - 3, ya), QPoint(xa + 3, ya)})
        EXPECT_NE(with.pixel(p), without.pixel(p)) << p.x() << "," << p.y();
    const int xb = int(double(4 * kUs - start) * kP / double(span)) + 1;
    EXPECT_NE(with.pixel(xb, 125 + 30 - 3), without.pixel(xb, 125 + 30 - 3));

    const struct {
        bool whole;
        const char *value;
        bool marked;
    } cases[] = {{false, "1.000us", true}, {true, "1.000us", false}, {false, "NONE", false}};
    for (const auto &c : cases) {
        ReportPictureRequest r = Request(kAn1, -1, 3 * kUs, 4 * kUs, 251, c.value);
        r.fPairWindow = true;
        r.fWholeCapture = c.whole;
        const QImage image = m_view->GetTimingPicture(r);
        EXPECT_EQ(Count(image, kSpan, image.rect()) > 0, c.marked) << c.whole << c.value;
    }
}

TEST_F(ReportPictures, CaptionReadsDeltaTOrSlewRate)
{
    const struct {
        QString value, caption;
    } cases[] = {
        {"1.000us", QString(QChar(0x0394)) + "t = 1.000us"},
        {"2.500V/us", "SR = 2.500V/us"},
    };
    for (const auto &c : cases) {
        ReportPictureRequest r = Request(kAn1, -1, 3 * kUs, 4 * kUs, 251, c.value);
        r.fPairWindow = true;
        const QImage image = m_view->GetTimingPicture(r);
        r.fWholeCapture = true;
        QImage expected = m_view->GetTimingPicture(r);
        {
            QPainter p(&expected);
            p.setFont(QFont("Arial", 18));
            p.setPen(QColor(kSpan));
            p.drawText(QRect(QPoint(0, 230), QPoint(kW - 3, 259)), Qt::AlignCenter, c.caption);
        }
        // The middle of the caption band holds nothing but the caption (the markers lie further out).
        const QRect band(QPoint(330, 230), QPoint(570, 259));
        EXPECT_GT(Count(image, kSpan, band), 20) << c.value.toStdString();
        EXPECT_EQ(image.copy(band), expected.copy(band)) << c.value.toStdString();
    }
}

TEST_F(ReportPictures, TwoChannelPictureDrawsBothRowsAndTheSpanBetweenThePoints)
{
    const QImage image = m_view->GetTwoChannelPicture(Request(kD0, kD1, 1 * kUs, 2 * kUs, 301));
    SaveWidgetGrab(QPixmap::fromImage(image), QStringLiteral("report_picture_two_channel"));
    const QRgb trace = PaletteRgb(kDigitalColour);
    // Each trace stays inside its row (30 to 119 and 181 to 270 in the plot, 30 lower here).
    EXPECT_GT(Count(image, trace, QRect(QPoint(60, 60), QPoint(kP - 1, 149))), 0);
    EXPECT_GT(Count(image, trace, QRect(QPoint(60, 211), QPoint(kP - 1, 300))), 0);
    EXPECT_EQ(Count(image, trace, QRect(QPoint(60, 150), QPoint(kP - 1, 210))), 0);
    // The span bar at 148 to 150 between the two points' columns.
    const uint64_t start = 500000, span = 2000001;
    const int x1 = int(double(kUs - start) * kP / double(span)) + 1;
    const int x2 = int(double(2 * kUs - start) * kP / double(span)) + 1;
    EXPECT_EQ(image.pixel(x1 + 4, 30 + 149), kSpan);
    EXPECT_EQ(image.pixel(x2 - 4, 30 + 149), kSpan);
    EXPECT_NE(image.pixel(x1 - 4, 30 + 149), kSpan);
}

TEST_F(ReportPictures, SampleCheckMarksTheInstantWithADashedLine)
{
    bool failed = false;
    const QRect rect(QPoint(0, 0), QPoint(kW - 1, 500));
    const QImage image = m_view->GetSampleCheckPicture(&failed, kAn1, kAn2, 5 * kUs, &rect, false, 0, 1);
    SaveWidgetGrab(QPixmap::fromImage(image), QStringLiteral("report_picture_sample_check"));
    ASSERT_FALSE(failed);
    EXPECT_GT(Count(image, kSampleLine, QRect(0, 0, kW, 501)), 100);
    const QImage whole = m_view->GetSampleCheckPicture(&failed, kAn1, kAn2, 5 * kUs, &rect, true, 0, 1);
    EXPECT_EQ(Count(whole, kSampleLine, QRect(0, 0, kW, 501)), 0);
    // The two boxes below the plot, centred.
    EXPECT_EQ(image.pixel((kW - 304) / 2 + 2, 501 + 30), qRgb(79, 79, 79));
    EXPECT_EQ(image.pixel((kW - 304) / 2 - 2, 501 + 30), qRgb(255, 255, 255));
}

TEST(ReportScaleBoxes, TextsFollowTheirUnitSteps)
{
    EXPECT_EQ(ScaleTimeText(8000), "1.000ns/div");
    EXPECT_EQ(ScaleTimeText(7999), "999ps/div");
    EXPECT_EQ(ScaleTimeText(8 * kUs * 1000000), "1.000s/div");
    EXPECT_EQ(ScaleTimeText(16 * kUs), "2.000us/div");
    EXPECT_EQ(ScaleVoltDivText(500000), "500mV/div");
    EXPECT_EQ(ScaleVoltDivText(2000000), "2.000V/div");
    EXPECT_EQ(ScaleOffsetText(1500000), "1.500V");
    EXPECT_EQ(ScaleOffsetText(-250000), "-250mV");

    const QImage two = AnalogScaleBoxes(8000, {500000, 2000000}, {0, 0}, {"A", "B"}, false);
    ASSERT_EQ(two.size(), QSize(304, 62));
    // The second box's lines begin four blanks in: no text in its first pixels after x 153.
    const QFontMetrics fm{QFont("Arial", 8)};
    const int blanks = fm.horizontalAdvance(QStringLiteral("    "));
    EXPECT_EQ(Count(two, qRgb(79, 79, 79), QRect(153, 16, blanks - 1, 44)), (blanks - 1) * 44);
    int firstBoxText = 0;
    for (int x = 1; x < 1 + blanks; ++x)
        for (int y = 16; y < 60; ++y)
            firstBoxText += two.pixel(x, y) != qRgb(79, 79, 79);
    EXPECT_GT(firstBoxText, 0);
}

TEST_F(ReportPictures, CompletePictureOfOneDigitalLabelKeepsItsTraceInTheMiddleFifths)
{
    const QImage image = m_view->GetCompletePicture({kLabelSignal}, {kD0}, 800, 40, 0, 10 * kUs, 0);
    SaveWidgetGrab(QPixmap::fromImage(image), QStringLiteral("report_picture_complete"));
    ASSERT_EQ(image.size(), QSize(1010, 70));
    const QRgb trace = PaletteRgb(kDigitalColour);
    EXPECT_GT(Count(image, trace, QRect(QPoint(210, 38), QPoint(1009, 61))), 50);
    EXPECT_EQ(Count(image, trace, QRect(QPoint(210, 30), QPoint(1009, 37))), 0);
    EXPECT_EQ(Count(image, trace, QRect(QPoint(210, 62), QPoint(1009, 69))), 0);
    // The name in the label's colour left of the rows.
    EXPECT_GT(Count(image, trace, QRect(QPoint(0, 30), QPoint(209, 69))), 0);
    // Mark at the start: the first duration has no room, the second spans the axis with its text.
    EXPECT_EQ(image.pixel(210, 10), qRgb(0, 0, 0));
    EXPECT_GT(Count(image, qRgb(0, 0, 0), QRect(QPoint(400, 0), QPoint(800, 29))), 30);

    // A decode-kind entry leaves its row empty; no labels give nothing.
    const QImage mixed = m_view->GetCompletePicture({kLabelDecode, kLabelScope}, {kD0, kAn1}, 800, 40, 0, 10 * kUs,
                                                    5 * kUs);
    EXPECT_EQ(Count(mixed, trace, QRect(QPoint(210, 30), QPoint(1009, 69))), 0);
    EXPECT_GT(Count(mixed, PaletteRgb(kAnalogColour), QRect(QPoint(210, 70), QPoint(1009, 109))), 50);
    EXPECT_TRUE(m_view->GetCompletePicture({}, {}, 800, 40, 0, 10 * kUs, 0).isNull());
}

TEST_F(ReportPictures, OverlapPictureWithoutAnalogLabelsHasFrameAxisLineAndZeroMarkOnly)
{
    const QImage image =
        m_view->GetOverlapPicture({kLabelSignal}, {kD0}, 1920, 1080, 0, 10 * kUs, 5 * kUs);
    SaveWidgetGrab(QPixmap::fromImage(image), QStringLiteral("report_picture_overlap"));
    ASSERT_EQ(image.size(), QSize(1950, 1110));
    EXPECT_EQ(image.pixel(30, 600), qRgb(255, 255, 255));     // the white line
    EXPECT_EQ(image.pixel(5, 1080 / 2 + 30), qRgb(255, 255, 255)); // the zero mark
    EXPECT_EQ(image.pixel(1000, 600), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(990, 10), qRgb(0, 0, 0)); // the mark's tick
    const QImage traced =
        m_view->GetOverlapPicture({kLabelScope, kLabelScope}, {kAn1, kAn2}, 1920, 1080, 0, 10 * kUs, 5 * kUs);
    EXPECT_GT(Count(traced, PaletteRgb(kAnalogColour), QRect(QPoint(31, 30), QPoint(1947, 1109))), 1000);
}

TEST_F(ReportPictures, PictureDrawnOnAWorkerWhileTheViewRepaintsLeavesTheViewAsItWas)
{
    const uint64_t start = m_view->GetDisplayStart(), span = m_view->GetDisplaySpan();
    const int div = m_view->GetTimeDivIndex();
    ReportPictureRequest r = Request(kAn1, kAn2, 3 * kUs, 4 * kUs, 501);
    const QImage onGui = m_view->GetTwoAnalogPicture(r);
    // The report holds the capture while it draws; the view shows its snapshot meanwhile.
    m_view->WaitDataIdle();
    QImage onWorker;
    std::thread worker([&] { onWorker = m_view->GetTwoAnalogPicture(r); });
    for (int i = 0; i < 20; ++i)
        m_view->repaint();
    worker.join();
    m_view->ClearBusy();
    EXPECT_EQ(onWorker, onGui);
    // The report saves what it gets as PNG: written and read back unchanged.
    const QString file = path("two_analog.png");
    ASSERT_TRUE(onWorker.save(file, "PNG"));
    EXPECT_EQ(QImage(file).convertToFormat(onWorker.format()), onWorker);
    EXPECT_EQ(m_view->GetDisplayStart(), start);
    EXPECT_EQ(m_view->GetDisplaySpan(), span);
    EXPECT_EQ(m_view->GetTimeDivIndex(), div);
    SaveWidgetGrab(QPixmap::fromImage(onWorker), QStringLiteral("report_picture_two_analog"));
}

} // namespace
