// The trigger-time mark, the trigger-level arrows and the trigger information box with the
// acquisition status, the sample rate and the transfer progress.
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopedraw/overlays/OverlayRules.h"

#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamStandard.h"
#include "common/tables/ScopeTables.h"
#include "core/seams/ProgramClock.h"

#include <QPainter>
#include <QPolygon>

namespace {

// Sets pen and brush to the same colour, so the outline and the filling match, and leaves both set
// on the painter; callers that draw lines afterwards in another colour must set their own pen.
void FillTriangle(QPainter *painter, const QColor &colour, std::initializer_list<QPoint> points)
{
    painter->setPen(colour);
    painter->setBrush(colour);
    painter->drawPolygon(QPolygon(points));
}

} // namespace

// Draws a triangle pointing down at the trigger time. A null rectangle means the pane has no mark.
// A mark beyond the plot is not dropped but pinned to the nearer edge, so the user sees on which
// side the trigger lies.
void DsoDisplay::DrawTrigPos(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    const QRect plot = s.Rect(pane, CtrlRect::kPlot);
    const QRect r = s.Rect(pane, CtrlRect::kTrigPos);
    if (r.isNull())
        return;
    // For a mark from 100 to 110, c is 105 and h is 5, the half width that the pinned shapes use.
    const int c = (r.left() + r.right()) / 2, h = r.width() / 2;
    const QColor red(Qt::red);
    // At or beyond an edge, half a triangle is drawn with its upright side on that edge, so it
    // stays inside the plot.
    if (c <= plot.left())
        FillTriangle(painter, red, {QPoint(plot.left(), r.bottom()), QPoint(plot.left() + h, r.top()), QPoint(plot.left(), r.top())});
    else if (c < plot.right())
        FillTriangle(painter, red, {QPoint(c, r.bottom()), QPoint(r.left(), r.top()), QPoint(r.right(), r.top())});
    else
        FillTriangle(painter, red, {QPoint(plot.right(), r.bottom()), QPoint(plot.right() - h, r.top()), QPoint(plot.right(), r.top())});
}

// Draws one arrow per trigger source, four at the most. The rectangle is looked up by the source's
// position k in the trigger, while the colour and the pane mask go by its channel number.
void DsoDisplay::DrawThreshold(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    const CtrlPanelParam &cp = s.param;
    const TrigParam *trig = cp.GetTrigParam();
    if (!trig || !trig->HasLevel() || trig->GetSourceCount() < 1)
        return;
    const QRect plot = s.Rect(pane, CtrlRect::kPlot);
    const int top = plot.top(), bottom = plot.bottom();
    for (int k = 0; k < std::min(trig->GetSourceCount(), 4); ++k) {
        const int src = trig->GetSource(k);
        // The range tests must come before the mask lookup, since src is the index into
        // iPanelMask.
        if (src < 0 || src >= cp.iChannelCount || src >= CtrlPanelParam::kChannels || !(cp.iPanelMask[src] & (1 << pane)))
            continue;
        const QColor colour = dso::ChannelColor(src);
        const QRect r = s.Rect(pane, CtrlRect::TrigLevel(k));
        if (r.isNull())
            continue;
        // A marker from 40 to 50 is 11 high, which gives h = 5 and y = 45, the height of the
        // level.
        const int h = r.height() / 2, y = (r.top() + r.bottom()) / 2;
        int lineY = y;
        // A level above or below the plot keeps its arrow at that edge as half a triangle, and
        // lineY follows, so the line is drawn at the edge rather than outside the plot.
        if (y < top) {
            FillTriangle(painter, colour, {QPoint(r.left(), top), QPoint(r.left() + h, top), QPoint(r.left() + h, top + h)});
            lineY = top;
        } else if (y > bottom) {
            FillTriangle(painter, colour, {QPoint(r.left(), bottom), QPoint(r.left() + h, bottom), QPoint(r.left() + h, bottom - h)});
            lineY = bottom;
        } else {
            FillTriangle(painter, colour, {QPoint(r.left(), y), QPoint(r.left() + h, y - h), QPoint(r.left() + h, y + h + 1)});
        }
        painter->setPen(colour);
        painter->drawLine(r.left(), lineY, r.right(), lineY);
    }
}

// Fills the status box from left to right: the T badge, then a top line with the trigger's name or
// edge picture and its level, and a bottom line with the status and the rate. x carries the end of
// the top line, while the left side of area moves along for the bottom one.
void DsoDisplay::DrawTrigInfo(const PAINT_SETTING &s, QPainter *painter)
{
    const CtrlPanelParam &cp = s.param;
    const TrigParam *trig = cp.GetTrigParam();
    if (!trig)
        return;
    const QRect c = s.Rect(0, CtrlRect::kStatusBox);
    if (c.isNull())
        return;
    const QFontMetrics metrics(s.screenFont);
    const int m = metrics.horizontalAdvance(QLatin1Char('m'));
    // QRect counts both corner points as inside, hence the -1: with m = 10 the badge is 15 pixels
    // wide.
    const QRect tBox(QPoint(c.left(), c.top() + 2), QPoint(c.left() + int(1.5 * m) - 1, c.bottom()));
    QRect area(QPoint(tBox.right() + m, c.top() + 2), QPoint(c.right() - 1, c.bottom()));
    const int sources = trig->GetSourceCount();
    const int first = sources > 0 ? trig->GetSource(0) : -1;
    const bool utility = cp.uModeFlags & ModeFlag::kValidation;
    const bool freeRun = cp.uModeFlags & ModeFlag::kValidationFreeRun;
    QColor colour;
    int kind = 0;
    // During validation the trigger kind comes from the panel, not from the trigger object, and
    // the colour tells free run from triggered; mode 1 replaces it with the source channel's
    // colour.
    if (utility) {
        colour = freeRun ? QColor(51, 218, 254) : QColor(71, 255, 171);
        if (cp.iValidationMode == 1)
            colour = dso::ChannelColor(first);
        kind = cp.iTrigType;
    } else {
        // Sources that are not analog channels, and triggers without a source, get light grey.
        colour = sources > 0 && first >= 0 && first < s.analogChannelCount ? dso::ChannelColor(first) : QColor(Qt::lightGray);
        kind = trig->GetTypeId();
    }
    const QPainterPath tPath = GetRoundRectPath(tBox);
    // darker(200) halves the brightness, so the badge's border and letter stand out from its
    // filling.
    painter->fillPath(tPath, colour.darker(200));
    painter->setPen(colour);
    painter->drawPath(tPath);
    painter->drawText(tBox, Qt::AlignCenter, QStringLiteral("T"));

    // First line: the validation bus, the trigger's name, or the edge picture.
    const QString suffix = freeRun ? QStringLiteral(" Validation (Free Run)") : QStringLiteral(" Validation");
    int x = area.left();
    bool busName = false;
    if (utility && cp.iValidationMode == 0) {
        // The host callback may be unset; the bus number is then -1.
        const int bus = getEVSettings ? int(getEVSettings().iBusType) : -1;
        const QString text = EVBusName(bus) + suffix;
        painter->drawText(area, Qt::AlignLeft | Qt::AlignTop, text);
        x += painter->fontMetrics().horizontalAdvance(text);
        busName = true;
    } else if (kind != 0) {
        const QString text = dso::TriggerTypeName(kind) + (utility ? suffix : QString());
        painter->drawText(area, Qt::AlignLeft | Qt::AlignTop, text);
        x += painter->fontMetrics().horizontalAdvance(text);
    } else {
        const TrigParam_Edge *edge = TrigParamCast<TrigParam_Edge>(trig);
        // A trigger that is not an edge trigger gives a null cast and is drawn with slope 0.
        const int slope = edge ? edge->iSlope : 0;
        // The picture uses the upper half of the area, the first text line. For an area from 100
        // to 140, ym is 120 and the arrow height q is 110.
        const int X = area.left(), T = area.top(), ym = (area.top() + area.bottom()) / 2, q = (area.top() + ym) / 2;
        painter->setBrush(Qt::NoBrush);
        // Slope 0 rises, 1 falls and 2 shows both; the two steps have separate places, so they
        // never overlap.
        if (slope == 0 || slope == 2) {
            painter->drawPolyline(QPolygon({QPoint(X, ym), QPoint(X + 8, ym), QPoint(X + 8, T), QPoint(X + 16, T)}));
            FillTriangle(painter, colour, {QPoint(X + 8, q - 3), QPoint(X + 3, q + 1), QPoint(X + 13, q + 1)});
        }
        if (slope == 1 || slope == 2) {
            painter->setBrush(Qt::NoBrush);
            painter->drawPolyline(QPolygon({QPoint(X + 32, T), QPoint(X + 40, T), QPoint(X + 40, ym), QPoint(X + 48, ym)}));
            FillTriangle(painter, colour, {QPoint(X + 40, q + 1), QPoint(X + 35, q - 3), QPoint(X + 45, q - 3)});
        }
        // The same end is used for all slopes, so the level text does not jump when the slope
        // changes.
        x = X + 45;
    }

    // The level is left out for kind 1 and after a validation bus name.
    if (sources > 0 && kind != 1 && !busName) {
        const QRect levelArea(QPoint(x + m, area.top()), QPoint(c.right() - 2, c.bottom() + 2));
        QString text;
        // The external flag is tested before the number is used as a channel index. When no case
        // fits, the text stays empty and nothing shows.
        if (first & 0x400) {
            painter->setPen(Qt::lightGray);
            text = QStringLiteral("EXT (TTL)");
        } else if (trig->IsLaSource()) {
            painter->setPen(Qt::lightGray);
            text = QStringLiteral("(LA)");
        } else if (first >= 0 && first < CtrlPanelParam::kChannels) {
            painter->setPen(dso::ChannelColor(first));
            const double level = double(trig->GetLevel(0));
            // Probe type 0 reads the level as a voltage, the others as a current.
            text = cp.iProbeType[first] == 0 ? dso::FormatVoltage(level, 1000, true) : dso::FormatCurrent(level, 0, true);
        }
        painter->drawText(levelArea, Qt::AlignLeft | Qt::AlignTop, text);
    }

    // The status under it, and the rate beside the status.
    overlay::StatusText status;
    {
        // The braces limit how long the lock object and the reference to the previous status live:
        // long enough for the status to be worked out, but not during the drawing.
        std::unique_lock<std::mutex> lock;
        QString &previous = overlay::PreviousStatus(lock);
        status = overlay::AcquisitionStatus(s.acqStatus, s.fileReview, programClock().currentDateTime().toMSecsSinceEpoch(),
                                            s.acqTime, previous);
    }
    // Taken before area moves right below, so the progress bar spans both the status and the rate.
    const QRect progressArea(QPoint(area.left(), area.top() + painter->fontMetrics().height() + 2), area.bottomRight());
    const QColor statusColour = status.stop ? QColor(Qt::red) : QColor(Qt::white);
    painter->setPen(statusColour);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignBottom, status.text);
    area.setLeft(area.left() + painter->fontMetrics().horizontalAdvance(status.text) + m);

    // The panel's rate stands in until a pass has been drawn. After that the rates of the drawn
    // acquisition are shown, because they belong to the traces on the screen.
    int64_t analogRate = cp.i64SampleRate, digitalRate = cp.i64SampleRate;
    bool stale = false;
    if (drawnOnce && drawnWaveHead) {
        analogRate = drawnWaveHead->analogSampleRate;
        digitalRate = drawnWaveHead->digitalSampleRate;
        stale = analogRate != cp.i64SampleRate || digitalRate != cp.i64SampleRate;
    }
    const QString rate = overlay::SampleRateText(analogRate, digitalRate, cp.bDigitalOn);
    // When the panel's rate has changed since the drawn acquisition, the old rate is greyed and
    // underlined until a new acquisition is drawn.
    if (stale) {
        painter->setPen(Qt::gray);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignBottom, rate);
        painter->drawLine(area.left(), area.bottom(), area.left() + painter->fontMetrics().horizontalAdvance(rate), area.bottom());
    } else {
        painter->setPen(statusColour);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignBottom, rate);
    }

    if (status.progress) {
        // A group count of 0 leaves the progress undivided, which avoids a division by zero. p is
        // the filled share of the width: 0.25 of 200 pixels fills 50.
        const double p = cp.iGroupCount != 0 ? s.transferProgress / cp.iGroupCount : s.transferProgress;
        const QPainter::CompositionMode mode = painter->compositionMode();
        // XOR keeps the text under the bar readable: black turns yellow and white turns blue. The
        // earlier mode is put back because later steps use the same painter.
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter->fillRect(QRect(progressArea.topLeft(), QSize(int(progressArea.width() * p), progressArea.height())),
                          Qt::yellow);
        painter->setCompositionMode(mode);
    }
}
