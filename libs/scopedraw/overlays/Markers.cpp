// Ground markers of the analog, math and reference channels with their labels; the information
// boxes along the top (channels, math, time base); the logic-analyser row labels, the blinking
// indicator and the acquisition time stamp.
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopedraw/overlays/OverlayRules.h"

#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "core/seams/ProgramClock.h"

#include <QDateTime>
#include <QPainter>
#include <QPolygon>

#include <atomic>
#include <cstring>

namespace {

// A default QRect has its right edge at -1 and its left edge at 0, so it fails here. Painters use
// this to skip cells the layout did not fill.
bool Valid(const QRect &r) { return r.left() <= r.right() && r.top() <= r.bottom(); }
bool Drawable(const QRect &r) { return Valid(r) && r.width() != 0 && r.height() != 0; }

// The tag outline relative to a marker of `size`: an arrow point on its centre line.
QPolygon MarkerOutline(const QRect &size)
{
    // For a marker 40 wide and 21 high, hs is 20 and the slope begins at 40 - 5 = 35: the outline
    // runs (0,0), (0,20), (35,20), (40,10), (35,0) and back.
    const int w = size.width(), hs = size.height() - 1;
    return QPolygon({QPoint(0, 0), QPoint(0, hs), QPoint(w - (hs + 1) / 4, hs), QPoint(w, (hs + 1) / 2),
                     QPoint(w - (hs + 1) / 4, 0), QPoint(0, 0)});
}

// The painter's font lowered until it fits the marker's height.
QFont FittedFont(const QFont &base, int height)
{
    QFont font = base;
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    // The size drops a point at a time until the font is lower than the marker, but stops at 5
    // points even if it is still too tall. A font sized in pixels reports -1 points and is left as
    // it is.
    while (QFontMetrics(font).height() >= height && font.pointSize() > 5)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

// One ground marker ready to paint: `text` goes inside the tag, `label` is the optional name that
// callers put in a box beside it. An empty label means no box.
struct Marker {
    QRect rect;
    QColor colour;
    QString text;
    QString label;
};

// The shape comes from `size` and the place from the marker's own rectangle, so markers given the
// same `size` look alike. The font is put back for the next marker, which would otherwise start
// from a shrunken one; pen and brush stay changed, and the callers restore the brush.
void DrawMarker(QPainter *painter, const Marker &m, const QRect &size)
{
    if (!Drawable(m.rect))
        return;
    painter->setPen(m.colour);
    painter->setBrush(m.colour.darker(200));
    painter->drawPolygon(MarkerOutline(size).translated(m.rect.topLeft()));
    const QFont saved = painter->font();
    painter->setFont(FittedFont(saved, m.rect.height()));
    painter->drawText(m.rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m.text);
    painter->setFont(saved);
}

QRect LabelBox(const QRect &marker, const QString &label, const QFontMetrics &metrics)
{
    const int w = metrics.horizontalAdvance(label) + 4, h = metrics.height() + 4;
    // The box ends 6 pixels above the marker's middle row. A marker over rows 100 to 120 gives
    // bottom 104, so a box 20 high covers rows 85 to 104.
    const int bottom = (marker.top() + marker.bottom()) / 2 - 6;
    return QRect(marker.right() + 5, bottom - h + 1, w, h);
}

void DrawLabelBox(QPainter *painter, const QRect &box, const QColor &colour, const QString &label)
{
    painter->fillRect(box, colour.darker(200));
    painter->setPen(colour);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    painter->drawText(box, Qt::AlignCenter, label);
}

// The number box and text area of an information cell.
struct InfoCell {
    QRect number;
    QRect text;
};
// The widths follow the letter m, so the layout scales with the font. With m = 12 and a cell
// starting at 0, the number box covers columns 0 to 17 and the text begins at 29. In a narrow cell
// the text area's width can be zero or negative, which DrawVoltDiv and DrawVoltDiv_Math test
// before painting into it.
InfoCell InfoLayout(const QRect &cell, const QFont &font)
{
    const int m = QFontMetrics(font).horizontalAdvance(QLatin1Char('m'));
    InfoCell c;
    c.number = QRect(QPoint(cell.left(), cell.top() + 2), QPoint(cell.left() + int(1.5 * m) - 1, cell.bottom()));
    c.text = QRect(QPoint(c.number.right() + m, cell.top() + 2), QPoint(cell.right() - 1, cell.bottom()));
    return c;
}

// The pen is left in the box's colour on purpose of use: the callers paint the number and the text
// after it without setting a pen.
void DrawNumberBox(QPainter *painter, const QRect &box, const QColor &colour)
{
    const QPainterPath path = DsoDisplay::GetRoundRectPath(box);
    painter->fillPath(path, colour.darker(200));
    painter->setPen(colour);
    painter->drawPath(path);
}

void DrawSeparator(const PAINT_SETTING &s, QPainter *painter)
{
    // The line is taken from the first pane's rectangles whichever boxes were drawn, so
    // DrawVoltDiv and DrawVoltDiv_Math both put it in the same place.
    const QList<QRect> &rects = s.ctrlRects[0];
    if (rects.size() <= 3)
        return;
    painter->setPen(Qt::white);
    const int y = rects[3].bottom() + 5;
    painter->drawLine(rects[0].left(), y, rects[0].right(), y);
}

// Start of the running blink cycle in milliseconds, 0 when nothing blinks. There is one value for
// all panes, so their indicators blink together.
std::atomic<int64_t> g_blinkTime{0};

int64_t NowMs() { return programClock().currentDateTime().toMSecsSinceEpoch(); }

} // namespace

QPainterPath DsoDisplay::GetRoundRectPath(QRect rect)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), 3.0, 3.0, Qt::AbsoluteSize);
    return path;
}

// Works in two passes, markers first and labels second, so no marker covers a label. In both
// passes the selected channel is favoured: its marker is painted last, on top, and its label is
// placed first, where it wants to be. Channels without the pane's mask bit, or switched off, take
// no part.
void DsoDisplay::DrawGnd(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    const CtrlPanelParam &cp = s.param;
    const QRect strip = s.Rect(pane, CtrlRect::kCell);
    // Channel 0's marker rectangle gives the tag shape for all channels, whether or not channel 0
    // is shown.
    const QRect size = s.Rect(pane, CtrlRect::ChannelGround(0));
    const QBrush brush = painter->brush();
    const QFontMetrics metrics(painter->font());
    painter->setClipRect(strip);
    auto shown = [&](int c) { return (cp.iPanelMask[c] & (1 << pane)) && cp.IsChannelOn(c); };
    auto marker = [&](int c) {
        // strnlen stops at kNameSize, so a name that fills its array without a closing zero is
        // still read within bounds.
        return Marker{s.Rect(pane, CtrlRect::ChannelGround(c)), dso::ChannelColor(c), QString::number(c + 1),
                      QString::fromUtf8(cp.szChannelName[c], int(strnlen(cp.szChannelName[c], CtrlPanelParam::kNameSize)))};
    };
    const int selected = cp.iCurChannel;
    // Counting down paints lower channel numbers over higher ones where markers overlap.
    for (int c = 255; c >= 0; --c)
        if (c != selected && shown(c))
            DrawMarker(painter, marker(c), size);
    // The selected number indexes the mask array in `shown`, so it has to be checked before that
    // call.
    const bool selectedValid = selected >= 0 && selected < CtrlPanelParam::kChannels;
    if (selectedValid && shown(selected))
        DrawMarker(painter, marker(selected), size);
    // Labels keep out of each other's way: the selected channel's first.
    QList<QRect> placed;
    auto placeLabel = [&](int c) {
        const Marker m = marker(c);
        if (m.label.isEmpty() || !Drawable(m.rect))
            return;
        // The box moves right past those already in `placed`, so the order of the calls decides
        // who keeps the place nearest its marker. The box is added to the list afterwards, for
        // later labels to avoid.
        const QRect box = overlay::AvoidPlacedBoxes(LabelBox(m.rect, m.label, metrics), placed, strip.right());
        DrawLabelBox(painter, box, m.colour, m.label);
        placed.append(box);
    };
    if (selectedValid && shown(selected))
        placeLabel(selected);
    for (int c = 0; c < 256; ++c)
        if (c != selected && shown(c))
            placeLabel(c);
    // The pen is not restored, so whatever is painted next has to set its own.
    painter->setBrush(brush);
    painter->setClipping(false);
}

void DsoDisplay::DrawGnd_Math(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    const CtrlPanelParam &cp = s.param;
    // Math uses entry 257 of the pane mask, beyond the 0 to 255 of the channels. The empty test
    // comes first because the next one reads item 0, the one math item that gets a marker here.
    if (cp.listMathItem.isEmpty() || !cp.listMathItem[0].bOn || !(cp.iPanelMask[257] & (1 << pane)))
        return;
    const QBrush brush = painter->brush();
    painter->setClipRect(s.Rect(pane, CtrlRect::kCell));
    const Marker m{s.Rect(pane, CtrlRect::MathGround(0)), QColor(255, 0, 0), QStringLiteral("M1"),
                   cp.listMathItem[0].strName};
    DrawMarker(painter, m, s.Rect(pane, CtrlRect::MathGround(0)));
    // The label stays at its place beside the marker; it is not moved away from the channel labels
    // of DrawGnd.
    if (!m.label.isEmpty() && Drawable(m.rect))
        DrawLabelBox(painter, LabelBox(m.rect, m.label, QFontMetrics(painter->font())), m.colour, m.label);
    painter->setBrush(brush);
    painter->setClipping(false);
}

void DsoDisplay::DrawRefGnd(const PAINT_SETTING &s, const QList<REF_CH_INFO> &refs, QPainter *painter, int pane)
{
    const QBrush brush = painter->brush();
    painter->setClipRect(s.Rect(pane, CtrlRect::kCell));
    const QRect size = s.Rect(pane, CtrlRect::ChannelGround(0));
    const QFontMetrics metrics(painter->font());
    for (int r = 0; r < std::min(4, int(refs.size())); ++r) {
        const REF_CH_INFO &ref = refs[r];
        const uint32_t both = REF_CH_INFO::kLoaded | REF_CH_INFO::kShown;
        // Comparing with `both` demands loaded and shown together; a plain test for a non-zero
        // result would accept either one.
        if (!(ref.paneMask & (1u << pane)) || (ref.flags & both) != both)
            continue;
        const Marker m{s.Rect(pane, CtrlRect::RefMarker(r)), ref.color, QStringLiteral("R%1").arg(r + 1), ref.label};
        DrawMarker(painter, m, size);
        if (!m.label.isEmpty() && Drawable(m.rect))
            DrawLabelBox(painter, LabelBox(m.rect, m.label, metrics), m.colour, m.label);
    }
    painter->setBrush(brush);
    painter->setClipping(false);
}

void DsoDisplay::DrawVoltDiv(const PAINT_SETTING &s, QPainter *painter)
{
    const CtrlPanelParam &cp = s.param;
    // The rounded boxes are drawn smooth; the grid after them stays crisp.
    const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The sizes are kept at 1 or more because QFont does not accept a point size of zero or below.
    // A 12 point screen font gives 6 points for the tags and 10 for the position.
    QFont tagFont(s.screenFont.family(), std::max(1, s.screenFont.pointSize() / 2));
    QFont positionFont(s.screenFont.family(), std::max(1, s.screenFont.pointSize() - 2));
    const QList<int> shown = cp.GetShownChannels();
    // The channel boxes are numbered downwards from ChannelBox(0), with ChannelBox(15) as the
    // last. The index moves for shown channels alone, so hidden ones leave no gap: with channels 1
    // and 3 shown, they take the first two boxes.
    int cell = CtrlRect::ChannelBox(0);
    const int count = std::min(cp.iChannelCount, CtrlPanelParam::kChannels);
    for (int ch = 0; ch < count && cell >= CtrlRect::ChannelBox(15); ++ch) {
        if (!shown.contains(ch))
            continue;
        const QRect c = s.Rect(0, cell);
        // An invalid cell ends the boxes: no later channel gets one either.
        if (!Valid(c))
            break;
        --cell;
        const QColor colour = dso::ChannelColor(ch);
        const InfoCell box = InfoLayout(c, s.screenFont);
        DrawNumberBox(painter, box.number, colour);
        const QString tags = overlay::ChannelTagText(cp.i64ChannelWord[ch]);
        QRect numberArea = box.number;
        if (!tags.isEmpty()) {
            const int lines = tags.count(QLatin1Char('\n')) + 1;
            // The tags take the bottom of the number box, and the number is centred in what is
            // left above them. "BW" over "AC" counts as two lines, so a tag font 10 high needs 22
            // rows.
            const int tagHeight = lines * QFontMetrics(tagFont).height() + 2;
            const QRect tagArea(QPoint(box.number.left(), box.number.bottom() - tagHeight + 1), box.number.bottomRight());
            painter->setFont(tagFont);
            painter->drawText(tagArea, Qt::AlignCenter, tags);
            numberArea.setBottom(tagArea.top() - 1);
        }
        painter->setFont(s.screenFont);
        painter->drawText(numberArea, Qt::AlignCenter, QString::number(ch + 1));
        if (box.text.width() > 0) {
            // The two halves must not overlap: a text area over rows 2 to 41 is split into 2 to 21
            // for the scale and 22 to 41 for the position.
            const QRect upper(box.text.topLeft(), QPoint(box.text.right(), box.text.top() + box.text.height() / 2 - 1));
            const QRect lower(QPoint(box.text.left(), upper.bottom() + 1), box.text.bottomRight());
            const QString volts = cp.iProbeType[ch] == 0 ? dso::FormatVoltage(double(cp.i64VoltDiv[ch]), 1000, true)
                                                         : dso::FormatCurrent(double(cp.i64VoltDiv[ch]), 0, true);
            painter->drawText(upper, Qt::AlignLeft | Qt::AlignVCenter, volts);
            painter->setFont(positionFont);
            painter->drawText(lower, Qt::AlignLeft | Qt::AlignVCenter, overlay::PositionText(cp.dbPosition[ch]));
            painter->setFont(s.screenFont);
        }
    }
    DrawSeparator(s, painter);
    painter->setRenderHint(QPainter::Antialiasing, smooth);
}

// The text is painted in the painter's current font while InfoLayout measures with s.screenFont,
// so the two should match when this is called. The same holds for DrawHorzInfo.
void DsoDisplay::DrawVoltDiv_Math(const PAINT_SETTING &s, QPainter *painter)
{
    const CtrlPanelParam &cp = s.param;
    const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    int order = 0;
    for (const MathItem &item : cp.listMathItem) {
        if (!item.bOn)
            continue;
        if (order >= 4)
            break;
        const QRect c = s.Rect(0, CtrlRect::MathBox(order));
        // Counted before the validity test, so an invalid cell uses up its place and the next item
        // goes to the next box, whereas DrawVoltDiv stops there. The raised count is also the
        // printed number: MathBox(0) shows "M1", for the first item that is on, not the first in
        // the list.
        ++order;
        if (!Valid(c))
            continue;
        const QColor red(255, 0, 0);
        const InfoCell box = InfoLayout(c, s.screenFont);
        DrawNumberBox(painter, box.number, red);
        painter->drawText(box.number, Qt::AlignCenter, QStringLiteral("M%1").arg(order));
        if (box.text.width() > 0)
            painter->drawText(box.text, Qt::AlignLeft | Qt::AlignTop, overlay::MathBoxText(item.i64VoltDiv, item.dbPosition));
    }
    DrawSeparator(s, painter);
    painter->setRenderHint(QPainter::Antialiasing, smooth);
}

void DsoDisplay::DrawHorzInfo(const PAINT_SETTING &s, QPainter *painter)
{
    const CtrlPanelParam &cp = s.param;
    const QRect c = s.Rect(0, CtrlRect::kTimeBox);
    if (!Valid(c))
        return;
    const InfoCell box = InfoLayout(c, s.screenFont);
    DrawNumberBox(painter, box.number, Qt::lightGray);
    painter->drawText(box.number, Qt::AlignCenter, QStringLiteral("H"));
    // Both texts share one area, the time per division at its top and the horizontal position at
    // its bottom.
    painter->drawText(box.text, Qt::AlignLeft | Qt::AlignTop, dso::FormatTimeValue(double(cp.i64TimeDiv), 0, true));
    painter->drawText(box.text, Qt::AlignLeft | Qt::AlignBottom, overlay::SignedTime(cp.i64HorzPos, 3));
}

void DsoDisplay::DrawLaLabel(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    const CtrlPanelParam &cp = s.param;
    // The test for an empty list also keeps the division by `rows` below from dividing by zero.
    if (!cp.bDigitalOn || cp.listDigitalLine.isEmpty() || pane != cp.bDigitalPanel)
        return;
    const QRect area = s.Rect(pane, CtrlRect::kDigitalLabels);
    const int rows = int(cp.listDigitalLine.size());
    // Rounded down, so the rows can end short of the area: 100 pixels for 8 rows gives 12 each and
    // leaves 4 at the bottom.
    const int height = area.height() / rows;
    const QFont saved = painter->font();
    for (int r = 0; r < rows; ++r) {
        const LA_CH_SETTING &line = cp.listDigitalLine[r];
        const QRect row(area.left(), area.top() + r * height, area.width(), height);
        painter->fillRect(row, line.colorIndex == -1 ? QColor(Qt::white) : dso::ChannelColor(line.colorIndex));
        QString text;
        if (line.kind == LA_CH_SETTING::kKindBus)
            text = QStringLiteral("Bus");
        else if (line.kind == LA_CH_SETTING::kKindChannel)
            text = QStringLiteral("D%1").arg(line.channels[0]);
        if (text.isEmpty())
            continue;
        // Each row starts again from the saved font, so a long text shrinks its own row and not
        // the ones after it.
        QFont font = saved;
        int size = saved.pointSize();
        if (size > 5) {
            // Tries sizes from the painter's own down to 6 and stops at the first that fits the
            // row in width and height. If none does, 5 is used without measuring.
            for (; size >= 6; --size) {
                font.setPointSize(size);
                const QFontMetrics m(font);
                if (m.horizontalAdvance(text) < row.width() && m.height() <= row.height())
                    break;
            }
            if (size < 6)
                font.setPointSize(5);
        }
        painter->setFont(font);
        painter->setPen(Qt::black);
        painter->drawText(row.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter, text);
    }
    painter->setFont(saved);
}

void DsoDisplay::DrawIcons(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    // Clearing the time makes the next blink start a new cycle: the first call after that sees a
    // huge difference, stores the time and paints nothing, and the indicator appears from the
    // following call on.
    if (!s.blinkIcon) {
        g_blinkTime = 0;
        return;
    }
    const int64_t now = NowMs();
    const int64_t since = now - g_blinkTime.load();
    // The first half second of a cycle is lit and the second is dark. With a start at 10000, a
    // call at 10200 paints, one at 10700 does not, and one at 11000 starts the next cycle. Nothing
    // here schedules a repaint, so blinking depends on being called repeatedly.
    if (since < 500) {
        const QRect cell = s.Rect(pane, CtrlRect::kIconCell);
        painter->fillRect(cell, Qt::darkGray);
        // The image is scaled to fill the cell. Without an icon the grey cell alone blinks.
        if (!s.icons.isEmpty())
            painter->drawImage(cell, s.icons.first());
    } else if (since >= 1000) {
        g_blinkTime = now;
    }
}

void DsoDisplay::DrawAcqTime(const PAINT_SETTING &s, QPainter *painter)
{
    if (!s.showAcqTime || s.acqTime == 0)
        return;
    // A screen without panes has no plot to stamp.
    const int last = std::clamp(s.param.iPanelCount, 1, kPaintPanes) - 1;
    const QRect plot = s.Rect(last, CtrlRect::kPlot);
    painter->setPen(Qt::white);
    // The stamp sits in the lower right corner, 5 pixels in from the edge, and shows local time.
    painter->drawText(plot.adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignBottom,
                      QDateTime::fromMSecsSinceEpoch(s.acqTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}
