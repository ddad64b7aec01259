// The five measurement pictures: a plot of one or two label rows over the measured item's
// window, annotated with markers, value texts, a span bar with the measured value, and composed
// with a duration axis above and the scale boxes below.
#include "apps/mixscope/waveform/pictures/ReportPictures.h"

#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/waveform/pictures/PictureCanvas.h"
#include "apps/mixscope/waveform/pictures/ScaleBoxes.h"
#include "core/data/CaptureLists.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace jx::waveform {

namespace {

// Turns a measurement request into a finished picture. The public functions choose a Picture value
// and hand over to Draw, which checks the labels, fills a Plan, paints the rows on a plot,
// annotates a copy and lets Compose add the scale box and, except for SampleCheck, a duration
// axis. The Plan holds the shared state and is filled in order: size and private scene, time
// range, the window made from that range, then the row layout. Later steps read it as const and
// use the row labels unchecked, which the label check at the start makes possible.
enum class Picture { Timing, Level, TwoAnalog, TwoChannel, SampleCheck };

// In picoseconds, like the request's times. It is taken on either side of the instant, so an
// unclipped window covers 0.4 s.
constexpr uint64_t kSampleCheckHalfWindow = 200000000000ull; // 0.2 s
const QColor kSpanColour(255, 157, 0);
const QColor kCentreColour(0, 110, 110);

// Gives null for a missing table or an index outside it, so an unset negative index needs no check
// of its own. The pointer refers into the scene's table and is not owned.
const CHINFO *Label(const WaveformScene &scene, int i)
{
    return scene.labels && i >= 0 && i < scene.labelCount ? &scene.labels[i] : nullptr;
}

bool IsKind(const CHINFO *label, int kind)
{
    return label && label->iType == kind;
}

bool TwoRows(Picture picture)
{
    return picture == Picture::TwoAnalog || picture == Picture::TwoChannel || picture == Picture::SampleCheck;
}

// Besides the label type this selects the 250-pixel row layout, the centre marks, the height of
// the dividing line and the analog form of PictureWindow.
bool Analog(Picture picture)
{
    return picture != Picture::TwoChannel;
}

// One label row of a picture and the box its name takes.
struct Row {
    // Points into the scene's label table. In a one-row picture the second row's label may be
    // null, so loops stop at rowCount.
    const CHINFO *label = nullptr;
    int top = 0, height = 0;
    QRect clip;
    QPoint namePos;
    // Kept so that ValueTextPosition can move a marker's value text out of the name's way.
    QRect nameBox;
};

// Everything one picture needs. W and H are the plot's size and P is W - 2, the number of columns
// the rows use. The scene is a copy whose fields can be changed freely, but the capture and label
// pointers in it still refer to the caller's data.
struct Plan {
    Picture picture = Picture::Timing;
    ReportPictureRequest request;
    int W = 0, H = 0, P = 0;
    uint64_t start = 0, end = 0;
    WaveformScene scene;
    WaveformWindow window;
    // Handed to PictureWindow together with the range, and kept here so that it lasts as long as
    // the window does.
    std::vector<uint64_t> table;
    Row rows[2];
    int rowCount = 1;
};

// Checks type and existence together, because IsKind rejects a null label. PlanRows and the steps
// after it dereference the labels on the strength of this check. Label B is ignored for the
// one-row pictures.
bool LabelsFit(const WaveformScene &scene, Picture picture, const ReportPictureRequest &r)
{
    const CHINFO *a = Label(scene, r.iLabelA), *b = Label(scene, r.iLabelB);
    switch (picture) {
    case Picture::Timing:
    case Picture::Level:
        return IsKind(a, kLabelScope);
    case Picture::TwoAnalog:
    case Picture::SampleCheck:
        return IsKind(a, kLabelScope) && IsKind(b, kLabelScope);
    case Picture::TwoChannel:
        return IsKind(a, kLabelSignal) && IsKind(b, kLabelSignal);
    }
    return false;
}

// Half the window around two points that fall together (an edge in the same sample as the
// other): out to the farther of the capture's neighbouring changes, so that the picture shows
// the edges and the levels either side instead of a window of no time at all.
uint64_t CoincidentHalfWindow(const WaveformScene &scene, uint64_t t)
{
    const uint64_t n = scene.lists ? scene.lists->EntryCount() : 0;
    // Without entries there is no neighbour to reach for, and the window stays a single point.
    if (n == 0)
        return 0;
    // The first entry after t, and the last one before it.
    uint64_t lo = 0, hi = n;
    // Binary search that relies on time stamps never decreasing. With stamps 10, 20, 20, 35 and t
    // = 20 it ends at lo = 3, the entry at 35, so d becomes 15.
    while (lo < hi) {
        const uint64_t mid = lo + (hi - lo) / 2;
        if (scene.lists->TimeStamp(mid) <= t)
            lo = mid + 1;
        else
            hi = mid;
    }
    uint64_t d = 0;
    if (lo < n)
        d = scene.lists->TimeStamp(lo) - t;
    uint64_t before = lo;
    // Entries below lo are at or before t, so this steps back over those stamped exactly t. In the
    // example it stops at before = 1, the entry at 10 lies 10 away, and the farther distance of 15
    // is returned.
    while (before > 0 && scene.lists->TimeStamp(before - 1) >= t)
        --before;
    if (before > 0)
        d = std::max(d, t - scene.lists->TimeStamp(before - 1));
    return d;
}

// The picture's time window, limited to the capture's last time stamp.
void ChooseWindow(Plan &plan)
{
    const ReportPictureRequest &r = plan.request;
    uint64_t last = 0;
    LastTimeStamp(plan.scene, &last);
    if (plan.picture == Picture::SampleCheck) {
        // The times are unsigned, so an instant closer to the start of the capture than the half
        // window must be caught before subtracting.
        plan.start = r.u64TimeA > kSampleCheckHalfWindow ? r.u64TimeA - kSampleCheckHalfWindow : 0;
        plan.end = r.u64TimeA + kSampleCheckHalfWindow;
    } else {
        const bool pair = plan.picture == Picture::TwoAnalog || plan.picture == Picture::TwoChannel ||
                          (plan.picture == Picture::Timing && r.fPairWindow);
        if (pair) {
            const uint64_t lo = std::min(r.u64TimeA, r.u64TimeB), hi = std::max(r.u64TimeA, r.u64TimeB);
            // Half the distance is added on both sides, which puts the two points at a quarter and
            // three quarters of the picture: 1000 and 1400 give d = 200 and the window 800 to
            // 1600. Points 1 ps apart also halve to 0 and take the coincident path.
            uint64_t d = (hi - lo) / 2;
            if (d == 0)
                d = CoincidentHalfWindow(plan.scene, lo);
            plan.start = d >= lo ? 0 : lo - d;
            plan.end = hi + d;
        } else {
            plan.start = 0;
            plan.end = last;
        }
        // Each flag replaces its own end of the window and leaves the other as chosen above.
        // Taking the minimum and maximum lets the two bounds come in either order.
        if (r.fStartGiven)
            plan.start = std::min(r.u64WindowStart, r.u64WindowEnd);
        if (r.fEndGiven)
            plan.end = std::max(r.u64WindowStart, r.u64WindowEnd);
    }
    // Only the end is limited to the capture. If the start lies beyond the last stamp, the end is
    // pulled back up to it, since the span computed later as end - start must not wrap: start 800
    // with last 500 gives 800 to 800.
    plan.end = std::min(plan.end, last);
    if (plan.end < plan.start)
        plan.end = plan.start;
}

// The height is the font's line height, so it is the same for any text in that font.
QSize TextSize(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    return QSize(fm.horizontalAdvance(text), fm.height());
}

void PlanRows(Plan &plan)
{
    const WaveformScene &s = plan.scene;
    const int W = plan.W;
    Row &a = plan.rows[0];
    Row &b = plan.rows[1];
    a.label = Label(s, plan.request.iLabelA);
    b.label = Label(s, plan.request.iLabelB);
    plan.rowCount = TwoRows(plan.picture) ? 2 : 1;
    if (plan.picture == Picture::TwoChannel) {
        // Corner-built QRects include both corners, so 30 to 119 is 90 lines and 0 to W - 3 is
        // exactly P columns. The name stands above its row here, whereas analog names lie inside
        // the row.
        a.top = 30, a.height = 90, a.clip = QRect(QPoint(0, 30), QPoint(W - 3, 119)), a.namePos = QPoint(5, 2);
        b.top = 181, b.height = 90, b.clip = QRect(QPoint(0, 181), QPoint(W - 3, 270)), b.namePos = QPoint(5, 153);
    } else {
        a.top = 0, a.height = 250, a.clip = QRect(QPoint(0, 0), QPoint(W - 3, 249)), a.namePos = QPoint(5, 2);
        b.top = 251, b.height = 250, b.clip = QRect(QPoint(0, 251), QPoint(W - 3, 500)), b.namePos = QPoint(5, 253);
    }
    for (int i = 0; i < plan.rowCount; ++i) {
        Row &row = plan.rows[i];
        const QString name = QString::fromUtf8(row.label->szName);
        // Must use the same FitArial arguments as DrawRows, or the box would be measured for a
        // different font from the one the name is drawn in.
        const QSize size = TextSize(FitArial(name, 14, plan.P / 4), name);
        // The box reaches from the row's half's top-left corner to the name's far corner.
        const int boxTop = row.namePos.y() - 2;
        row.nameBox = QRect(0, boxTop, size.width() + 5, size.height() + 2);
    }
}

void DrawGridAndCentre(QPainter &p, const Plan &plan)
{
    const int P = plan.P;
    p.setClipRect(QRect(QPoint(0, 0), QPoint(plan.W - 3, plan.H - 1)));
    p.setPen(MakeGridPen());
    // The division is rounded down and the last one takes the remainder: P = 798 gives lines at
    // 99, 198 and so on to 693, leaving 105 columns at the right.
    for (int k = 1; k <= 7; ++k)
        p.drawLine(k * (P / 8), 0, k * (P / 8), plan.H - 1);
    p.setClipping(false);
    if (!Analog(plan.picture))
        return;
    const int x0 = plan.picture == Picture::SampleCheck ? P / 2 - 2 : P / 2 - 4;
    p.setPen(kCentreColour);
    p.setFont(QFont(QStringLiteral("Arial"), 9));
    for (int r = 0; r < plan.rowCount; ++r) {
        const int dy = 250 * r;
        p.fillRect(QRect(x0, 123 + dy, 4, 4), kCentreColour);
        p.drawText(QPoint(P / 2 + 5, 140 + dy), QStringLiteral("0"));
    }
}

void DrawRows(QPainter &A, QPainter &B, const Plan &plan)
{
    for (int i = 0; i < plan.rowCount; ++i) {
        const Row &row = plan.rows[i];
        A.setPen(PaletteColour(int(row.label->uiColor)));
        // The row painters leave clipping to their caller, so it is set for each row and removed
        // before the name, which may lie outside the row.
        A.setClipRect(row.clip);
        if (row.label->iType == kLabelScope)
            DrawZuvAnalogRow(A, &B, plan.scene, plan.window, *row.label, 0, row.top, plan.P, row.height, true);
        else
            DrawChannelRowChecked(A, B, plan.scene, plan.window, *row.label, 0, row.top, plan.P, row.height);
        A.setClipping(false);
        const QString name = QString::fromUtf8(row.label->szName);
        const QFont font = FitArial(name, 14, plan.P / 4);
        A.setFont(font);
        // Pen and font are set again because the row painter has been drawing with the same
        // painter.
        A.setPen(PaletteColour(int(row.label->uiColor)));
        A.drawText(QRect(row.namePos, TextSize(font, name)), 0, name);
    }
    // Drawn after the rows so that no trace covers it. DrawSpan later starts its bar on the same
    // line.
    const int y = Analog(plan.picture) ? 248 : 148;
    FillCorners(A, 0, y, plan.W - 3, y + 1, Qt::white);
}

// Takes microvolts: 1250000 becomes "1.250V" and 330000 becomes "330mV".
QString VoltageText(double v)
{
    return v / 1e6 >= 1 ? QString::number(v / 1e6, 'f', 3) + QStringLiteral("V")
                        : QString::number(v / 1e3, 'f', 0) + QStringLiteral("mV");
}

// Baseline of a marker's value text: left (0) or right (1) of the marker at (x, y) in a row.
QPoint ValueTextPosition(int pos, int x, int y, const QSize &text, const Row &row, int P)
{
    const int tw = text.width(), th = text.height(), top = row.top;
    // The text keeps 12 pixels from the marker. For a marker at (200, 100) and a text 60 wide and
    // 22 high, the left position is 128 and the right one 212.
    int tx = pos == 0 ? x - 12 - tw : x + 12;
    int ty = y - th;
    // Tests whether the text fits between the marker and the row's top. If not, the baseline moves
    // to just under the top edge, whatever the marker's height.
    const bool above = ty > top + 1;
    if (!above)
        ty = top + th + 3;
    // Only the text's start point is tested against the name. On a hit the text goes below the
    // name box, a left text one line lower still, so that two texts sent there do not share a
    // baseline.
    if (row.nameBox.contains(tx, ty))
        ty = row.nameBox.bottom() + 1 + 2 + (pos == 0 ? th : 0);
    else if (above)
        ty = pos == 0 ? y - 8 : y - 5;
    if (tx < 0)
        tx = 5;
    // Runs after the left limit and therefore wins: a text wider than P ends at the right edge and
    // starts left of 0.
    if (tx + tw > P)
        tx = P - tw;
    return QPoint(tx, ty);
}

void DrawMarker(QPainter &p, const Plan &plan, const Row &row, uint64_t t, double value, bool valueGiven, int textPos,
                const QString &text)
{
    bool invalid = false;
    // A label without channels passes -1 as the channel number.
    const int32_t channel = row.label->iChCount > 0 && row.label->piChannel ? row.label->piChannel[0] : -1;
    const double v = valueGiven ? value : GetAnalogValue(plan.scene, int64_t(t), channel, &invalid);
    const int x = PictureX(t, plan.window.start, plan.window.span, plan.P);
    const int y = PictureY(v, *row.label, row.top);
    const QColor colour = PaletteColour(int(row.label->uiColor));
    p.setClipRect(row.clip);
    // XOR keeps the marker visible on its own trace: on black it shows the label colour, on pixels
    // of that colour it turns black. The mode has to be put back before the text is drawn.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(colour);
    p.setBrush(Qt::NoBrush);
    p.drawLine(x, y - 4, x, y + 4);
    p.drawLine(x - 4, y, x + 4, y);
    p.drawEllipse(QRect(QPoint(x - 6, y - 6), QPoint(x + 5, y + 5)));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setClipping(false);
    // Any other position code means a marker without text.
    if (textPos != 0 && textPos != 1)
        return;
    const QString shown = text.isEmpty() ? VoltageText(v) : text;
    const QFont font(QStringLiteral("Arial"), 14);
    p.setFont(font);
    p.drawText(ValueTextPosition(textPos, x, y, TextSize(font, shown), row, plan.P), shown);
}

void DrawSpan(QPainter &p, const Plan &plan)
{
    const ReportPictureRequest &r = plan.request;
    int x1 = PictureX(r.u64TimeA, plan.window.start, plan.window.span, plan.P);
    int x2 = PictureX(r.u64TimeB, plan.window.start, plan.window.span, plan.P);
    // The second point may come before the first; the bar and its end ticks need the smaller x on
    // the left.
    if (x1 > x2)
        std::swap(x1, x2);
    const bool channels = plan.picture == Picture::TwoChannel;
    const int bar = channels ? 148 : 248, tick = channels ? 134 : 234;
    FillCorners(p, x1, bar, x2 - 1, bar + 2, kSpanColour);
    FillCorners(p, x1, tick, x1 + 2, tick + 29, kSpanColour);
    FillCorners(p, x2 - 2, tick, x2, tick + 29, kSpanColour);
    // In the analog pictures a slash in the value marks a rate: "2V/us" is captioned "SR = 2V/us",
    // while "5ns" gets the delta form.
    const QString caption = !channels && r.strValue.contains(QLatin1Char('/'))
                                ? QStringLiteral("SR = ") + r.strValue
                                : QString(QChar(0x0394)) + QStringLiteral("t = ") + r.strValue;
    const QFont font(QStringLiteral("Arial"), 18);
    p.setFont(font);
    p.setPen(kSpanColour);
    // Between channel rows the caption sits on the bar itself, so a black box first clears the
    // part behind it. In the analog pictures it stands above the bar and its ticks.
    if (channels) {
        const QSize size = TextSize(font, caption);
        const QRect box(plan.W / 2 - (size.width() + 8) / 2, 150 - (size.height() + 4) / 2, size.width() + 8,
                        size.height() + 4);
        p.fillRect(box, Qt::black);
        p.drawText(box, Qt::AlignCenter, caption);
    } else {
        p.drawText(QRect(QPoint(0, 200), QPoint(plan.W - 3, 229)), Qt::AlignCenter, caption);
    }
}

void Annotate(QPainter &p, const Plan &plan)
{
    const ReportPictureRequest &r = plan.request;
    // Leaves out markers and span, while Compose still adds its parts. The whole-capture flag has
    // no effect on the window, which ChooseWindow picks without reading it.
    if (r.fWholeCapture || r.strValue == QLatin1String("NONE"))
        return;
    const Row &a = plan.rows[0], &b = plan.rows[1];
    switch (plan.picture) {
    case Picture::Timing:
        DrawMarker(p, plan, a, r.u64TimeA, r.dbValueA, r.fValuesGiven, r.iTextPosA, r.strTextA);
        DrawMarker(p, plan, a, r.u64TimeB, r.dbValueB, r.fValuesGiven, r.iTextPosB, r.strTextB);
        // Follows the flag that made ChooseWindow frame both points; otherwise they could lie
        // close together in a view of the whole capture.
        if (r.fPairWindow)
            DrawSpan(p, plan);
        break;
    case Picture::Level:
        DrawMarker(p, plan, a, r.u64TimeA, r.dbValueA, r.fValuesGiven, r.iTextPosA, r.strTextA);
        break;
    case Picture::TwoAnalog:
        DrawMarker(p, plan, a, r.u64TimeA, r.dbValueA, r.fValuesGiven, r.iTextPosA, r.strTextA);
        DrawMarker(p, plan, b, r.u64TimeB, r.dbValueB, r.fValuesGiven, r.iTextPosB, r.strTextB);
        DrawSpan(p, plan);
        break;
    case Picture::TwoChannel:
        // Digital rows carry no voltages to mark: the span bar shows the two points.
        DrawSpan(p, plan);
        break;
    case Picture::SampleCheck: {
        // Both rows are marked at the same instant with values read from the capture, and the
        // empty text makes DrawMarker show the voltage.
        DrawMarker(p, plan, a, r.u64TimeA, 0, false, r.iTextPosA, QString());
        DrawMarker(p, plan, b, r.u64TimeA, 0, false, r.iTextPosB, QString());
        const int x = PictureX(r.u64TimeA, plan.window.start, plan.window.span, plan.P);
        p.setClipRect(QRect(QPoint(0, 0), QPoint(plan.W - 2, 500)));
        p.setPen(QPen(QColor(255, 88, 10), 2, Qt::DashLine));
        p.drawLine(x, 0, x, 501);
        p.setClipping(false);
        break;
    }
    }
}

QString BoxName(const Plan &plan, const CHINFO &label)
{
    const QString name = QString::fromUtf8(label.szName);
    const int32_t c = label.iChCount > 0 && label.piChannel ? label.piChannel[0] : 0;
    switch (plan.picture) {
    case Picture::SampleCheck:
        return name;
    case Picture::TwoChannel:
        // arg() works on the literal before the name is joined to it, so a percent sign in a label
        // name is left alone.
        return name + QStringLiteral(": (%1)").arg(PictureChannelNumber(c, false));
    default:
        return name + QStringLiteral(": (CH%1)").arg(PictureChannelNumber(c, true));
    }
}

QImage ScaleBox(const Plan &plan)
{
    QStringList names;
    std::vector<double> volts, offsets;
    for (int i = 0; i < plan.rowCount; ++i) {
        const CHINFO &label = *plan.rows[i].label;
        names << BoxName(plan, label);
        volts.push_back(double(label.i64VoltDiv));
        // The stored offset counts tenths of a division; the box shows what that is in volts.
        offsets.push_back(double(label.iOffset) * double(label.i64VoltDiv) / 10.0);
    }
    if (plan.picture == Picture::TwoChannel)
        return TimeScaleBoxes(plan.window.span, names, false);
    return AnalogScaleBoxes(plan.window.span, volts, offsets, names, false);
}

QImage Compose(const Plan &plan, const QImage &annotated)
{
    const int W = plan.W, H = plan.H;
    const QImage box = ScaleBox(plan);
    // This picture gets no axis, so the plot starts at the top; the others move it down 30 lines
    // to make room.
    if (plan.picture == Picture::SampleCheck) {
        QImage image(W, H + kScaleBoxHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.drawImage(0, 0, annotated);
        p.drawImage((W - box.width()) / 2, H, box);
        p.end();
        return image;
    }
    QImage image(W, H + 92, QImage::Format_RGB32);
    image.fill(Qt::white); // the band beside the scale box stays white
    QPainter p(&image);
    p.drawImage(0, 30, annotated);
    const ReportPictureRequest &r = plan.request;
    // The axis is split at the middle of the window for Level and midway between the two points
    // otherwise.
    const uint64_t m = plan.picture == Picture::Level ? (plan.start + plan.end) / 2 : (r.u64TimeA + r.u64TimeB) / 2;
    const int xm = MarkColumn(m, plan.start, plan.end, W);
    // The two durations are clamped to 0 because a given window need not contain the mark. For 800
    // to 1600 with the mark at 1200 both sides are 400.
    DrawDurationAxis(p, 1, xm, W - 3, m > plan.start ? m - plan.start : 0, plan.end > m ? plan.end - m : 0);
    p.drawImage((W - box.width()) / 2, H + 30, box);
    p.end();
    return image;
}

QImage Draw(const WaveformScene &scene, Picture picture, const ReportPictureRequest &request)
{
    // Has to come first, as later steps dereference the labels. The failure flag is set on this
    // path alone and never cleared; an empty picture size returns a null image without touching
    // it.
    if (!LabelsFit(scene, picture, request)) {
        if (request.pfFailed)
            *request.pfFailed = true;
        return QImage();
    }
    Plan plan;
    plan.picture = picture;
    plan.request = request;
    plan.W = request.rcPicture.width();
    plan.H = request.rcPicture.height();
    if (plan.W <= 0 || plan.H <= 0)
        return QImage();
    plan.P = plan.W - 2;
    plan.scene = scene;
    plan.scene.dataBusy = false; // the report holds the capture while it draws
    // The rows are drawn from x = 0 over P columns, so the private scene's waveform area is made
    // to match.
    plan.scene.waveform = QRect(0, 0, plan.P, plan.H);
    ChooseWindow(plan);
    // The end is inclusive, hence the extra picosecond, which also gives a single-point window a
    // span of 1.
    plan.window = PictureWindow(plan.scene, plan.start, plan.end - plan.start + 1, plan.P, Analog(picture), plan.table);
    PlanRows(plan);

    // The row painters need an overlay painter; what they put on scratch is not copied into the
    // picture. The inner block ends both painters before the plot is read.
    QImage plot(plan.W, plan.H, QImage::Format_RGB32), scratch(plan.W, plan.H, QImage::Format_ARGB32);
    {
        QPainter A(&plot), B(&scratch);
        FillPlotFrame(A, plan.W, plan.H);
        DrawGridAndCentre(A, plan);
        DrawRows(A, B, plan);
    }
    QImage annotated = plot.copy();
    {
        QPainter p(&annotated);
        Annotate(p, plan);
    }
    return Compose(plan, annotated);
}

} // namespace

QImage TimingPicture(const WaveformScene &scene, ReportPictureRequest request)
{
    return Draw(scene, Picture::Timing, request);
}

QImage LevelPicture(const WaveformScene &scene, ReportPictureRequest request)
{
    return Draw(scene, Picture::Level, request);
}

QImage TwoAnalogPicture(const WaveformScene &scene, ReportPictureRequest request)
{
    return Draw(scene, Picture::TwoAnalog, request);
}

QImage TwoChannelPicture(const WaveformScene &scene, ReportPictureRequest request)
{
    return Draw(scene, Picture::TwoChannel, request);
}

QImage SampleCheckPicture(const WaveformScene &scene, bool *pfFailed, int upper, int lower, uint64_t instant,
                           const QRect *rect, bool wholeCapture, int upperTextPos, int lowerTextPos)
{
    ReportPictureRequest r;
    r.pfFailed = pfFailed;
    r.iLabelA = upper;
    r.iLabelB = lower;
    r.u64TimeA = r.u64TimeB = instant;
    // Without a rectangle the size is 0, and Draw returns a null image.
    r.rcPicture = rect ? *rect : QRect();
    r.fWholeCapture = wholeCapture;
    r.iTextPosA = upperTextPos;
    r.iTextPosB = lowerTextPos;
    return Draw(scene, Picture::SampleCheck, r);
}

} // namespace jx::waveform
