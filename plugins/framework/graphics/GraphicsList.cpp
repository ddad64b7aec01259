/*
 * Records drawing commands as heap items in a fixed-size array and replays them in order on a
 * QPainter. Construct comes first, then MeasureFont if text is to be measured in the painter's
 * font, then the Add and Set calls, Render and Destroy. The list owns its items and their pSub,
 * while pPen only points to the caller's pen. Order matters, since a pen item governs the lines
 * after it.
 */
#include "common/plugin/PluginGraphics.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstring>

// Allocates without freeing, so a list in use has to go through Destroy first. It also resets the
// shared SampleScale, so the scale has to be set after this call. Until MeasureFont runs, a
// character counts as 8 wide and a text line as 18 high.
void GraphicsList::Construct()
{
    pPen = nullptr;
    iCount = 0;
    std::memset(reserved12, 0, sizeof reserved12);
    ppItems = new JxG_Object *[kGraphicsMaxItems]();
    crText = 0x00FFFFFF;
    std::fill(std::begin(lastLine), std::end(lastLine), -1);
    std::fill(std::begin(charWidth), std::end(charWidth), uint8_t(8));
    iTextHeight = 18;
    SampleScale::Instance().Reset();
}

// Clear has to run first because it finds the items through ppItems. Afterwards add deletes
// whatever it is given, until Construct runs again.
void GraphicsList::Destroy()
{
    Clear();
    delete[] ppItems;
    ppItems = nullptr;
}

void GraphicsList::Clear()
{
    if (!ppItems) {
        iCount = 0;
        return;
    }
    const int32_t n = std::clamp(iCount, 0, kGraphicsMaxItems);
    for (int32_t i = 0; i < n; ++i) {
        JxG_Object *item = ppItems[i];
        if (!item)
            continue;
        delete item->pSub;
        delete item;
        ppItems[i] = nullptr;
    }
    iCount = 0;
}

// Takes ownership in both cases, so a caller must not touch the item after a false result.
bool GraphicsList::add(JxG_Object *item)
{
    // A full list takes nothing more: the item is dropped, never written past the array.
    if (!ppItems || iCount < 0 || iCount >= kGraphicsMaxItems) {
        delete item->pSub;
        delete item;
        return false;
    }
    ppItems[iCount++] = item;
    return true;
}

void GraphicsList::MeasureFont(QPainter *painter)
{
    if (!painter)
        return;
    // Codes 0 to 255 are measured as Latin-1 characters, the same reading of the bytes that Render
    // uses when it draws them.
    const QFontMetrics metrics(painter->font());
    for (int c = 0; c < 256; ++c)
        charWidth[c] = uint8_t(metrics.horizontalAdvance(QChar(c)) & 0xFF);
    iTextHeight = metrics.height();
}

void GraphicsList::MeasureText(const char *text, int32_t length, int32_t *width, int32_t *height) const
{
    int32_t w = 0;
    // The cast keeps characters above 127 from becoming negative indexes where char is signed.
    for (int32_t i = 0; text && i < length; ++i)
        w += charWidth[static_cast<unsigned char>(text[i])];
    if (width)
        *width = w;
    if (height)
        *height = iTextHeight;
}

// Returns the former pen so that a later call can restore it. pPen keeps the pointer, so the pen
// has to outlive its use here. Null adds no item and leaves the current pen, so restoring a null
// former pen changes nothing.
JxG_Object *GraphicsList::SetPen(JxG_Object *pen)
{
    JxG_Object *previous = pPen;
    if (pen) {
        pPen = pen;
        if (pen->iType == kJxGPen) {
            const JxG_CPen *p = static_cast<const JxG_CPen *>(pen);
            auto *item = new JxG_Object(kJxGSelectPen);
            item->pSub = new JxG_CPen(p->iStyle, p->iWidth, p->crColor);
            add(item);
        }
    }
    return previous;
}

void GraphicsList::AddPen(const JxG_Object *penItem)
{
    if (!penItem || !penItem->pSub || penItem->pSub->iType != kJxGPen)
        return;
    const JxG_CPen *p = static_cast<const JxG_CPen *>(penItem->pSub);
    auto *item = new JxG_Object(penItem->iType);
    item->pSub = new JxG_CPen(p->iStyle, p->iWidth, p->crColor);
    add(item);
}

void GraphicsList::AddPolyline(const JxGPoint *points, int32_t n)
{
    auto *item = new JxG_Polyline;
    JxGPoint previous{-1, -1};
    // Consecutive equal points collapse: a TracePoints column with a single value, four equal
    // points, takes one place. Points past kGraphicsMaxPoints are dropped.
    for (int32_t i = 0; points && i < n && item->iCount < kGraphicsMaxPoints; ++i) {
        if (points[i].x == previous.x && points[i].y == previous.y)
            continue;
        item->pPoints[item->iCount++] = points[i];
        previous = points[i];
    }
    add(item);
}

void GraphicsList::AddPolyPolyline(const JxGPoint *points, const uint32_t *counts, int32_t n)
{
    auto *item = new JxG_PolyPolyline;
    int32_t kept = 0;
    int64_t read = 0;
    n = std::clamp(n, 0, kGraphicsMaxPolylines);
    for (int32_t j = 0; points && counts && j < n; ++j) {
        JxGPoint previous{-1, -1};
        uint32_t inLine = 0;
        // read advances for skipped points too, so the next line starts at its own input. Counts 3
        // and 2 over A A B C C store A B C with counts 2 and 1. The limit on kept applies to all
        // the lines together.
        for (uint32_t k = 0; k < counts[j]; ++k, ++read) {
            const JxGPoint p = points[read];
            if ((p.x == previous.x && p.y == previous.y) || kept >= kGraphicsMaxPoints)
                continue;
            item->pPoints[kept++] = p;
            previous = p;
            ++inLine;
        }
        item->pCounts[j] = inLine;
    }
    item->iPolylines = n;
    add(item);
}

void GraphicsList::AddText(int32_t x, int32_t y, const char *text, int32_t length)
{
    auto *item = new JxG_TextOut;
    item->x = x;
    item->y = y;
    // Render goes by iLength and not by a terminator, so it has to fit the text array.
    item->iLength = std::clamp(length, 0, kGraphicsMaxText);
    if (text && item->iLength)
        std::memcpy(item->text, text, size_t(item->iLength));
    add(item);
}

void GraphicsList::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // An immediate repeat is dropped. On a plot 40 high with 10 lines the minor step 40 / 50 is 0,
    // so the four minor ticks DrawCurveScale adds at a line become one.
    if (lastLine[0] == x1 && lastLine[1] == y1 && lastLine[2] == x2 && lastLine[3] == y2)
        return;
    lastLine[0] = x1;
    lastLine[1] = y1;
    lastLine[2] = x2;
    lastLine[3] = y2;
    add(new JxG_DrawLine(x1, y1, x2, y2));
}

uint32_t GraphicsList::SetTextColor(uint32_t color)
{
    const uint32_t previous = crText;
    crText = color;
    add(new JxG_SetTextColor(color));
    return previous;
}

namespace {

Qt::PenStyle penStyle(int32_t style)
{
    // The numbers follow the Windows GDI pen styles, so the 2 used in CurveRowPen is dotted. An
    // unlisted value draws solid.
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

} // namespace

bool GraphicsList::Render(QPainter *painter) const
{
    if (!painter || !ppItems)
        return true;
    painter->save();
    // MoveTo and LineTo items work through this position, and a DrawLine item moves it to its end
    // point. Polylines leave it alone.
    QPoint current;
    QColor textColor = CColorPicker::ToQColor(crText);
    // Counts come from a plug-in: every one is clamped to its array before it is used.
    const int32_t n = std::clamp(iCount, 0, kGraphicsMaxItems);
    for (int32_t i = 0; i < n; ++i) {
        const JxG_Object *item = ppItems[i];
        if (!item)
            continue;
        switch (item->iType) {
        case kJxGSelectPen:
            if (item->pSub && item->pSub->iType == kJxGPen) {
                const auto *p = static_cast<const JxG_CPen *>(item->pSub);
                painter->setPen(QPen(CColorPicker::ToQColor(p->crColor), std::max(p->iWidth, 0), penStyle(p->iStyle)));
            }
            break;
        case kJxGMoveTo:
            current = QPoint(static_cast<const JxG_MoveTo *>(item)->x, static_cast<const JxG_MoveTo *>(item)->y);
            break;
        case kJxGLineTo: {
            const QPoint to(static_cast<const JxG_MoveTo *>(item)->x, static_cast<const JxG_MoveTo *>(item)->y);
            painter->drawLine(current, to);
            current = to;
            break;
        }
        case kJxGDrawLine: {
            const auto *l = static_cast<const JxG_DrawLine *>(item);
            painter->drawLine(l->x1, l->y1, l->x2, l->y2);
            current = QPoint(l->x2, l->y2);
            break;
        }
        case kJxGPolyline: {
            const auto *p = static_cast<const JxG_Polyline *>(item);
            const int32_t count = std::clamp(p->iCount, 0, kGraphicsMaxPoints);
            if (p->pPoints && count > 1) {
                QPolygon polygon(count);
                for (int32_t k = 0; k < count; ++k)
                    polygon.setPoint(k, p->pPoints[k].x, p->pPoints[k].y);
                painter->drawPolyline(polygon);
            }
            break;
        }
        case kJxGTextOut: {
            const auto *t = static_cast<const JxG_TextOut *>(item);
            const int32_t length = std::clamp(t->iLength, 0, kGraphicsMaxText);
            // Qt draws text in the pen's colour, so the line pen is put back for the items that
            // follow.
            const QPen saved = painter->pen();
            painter->setPen(textColor);
            // Qt places text by its baseline, while the item's y is the top: y 100 with an ascent
            // of 14 is drawn at 114.
            painter->drawText(QPoint(t->x, t->y + painter->fontMetrics().ascent()),
                              QString::fromLatin1(t->text, length));
            painter->setPen(saved);
            break;
        }
        case kJxGSetTextColor:
            textColor = CColorPicker::ToQColor(static_cast<const JxG_SetTextColor *>(item)->crColor);
            break;
        case kJxGPolyPolyline: {
            const auto *p = static_cast<const JxG_PolyPolyline *>(item);
            // This pen stays selected for later items until the next pen item.
            painter->setPen(QPen(Qt::white, 1));
            const int32_t lines = std::clamp(p->iPolylines, 0, kGraphicsMaxPolylines);
            int64_t at = 0;
            for (int32_t j = 0; p->pPoints && p->pCounts && j < lines; ++j) {
                // at is where this line begins in pPoints. The count is cut to the room left
                // there, so the reads below stay within kGraphicsMaxPoints.
                const int64_t count = std::min<int64_t>(p->pCounts[j], kGraphicsMaxPoints - at);
                if (count <= 0)
                    break;
                QPolygon polygon{int(count)};
                for (int64_t k = 0; k < count; ++k)
                    polygon.setPoint(int(k), p->pPoints[at + k].x, p->pPoints[at + k].y);
                if (count > 1)
                    painter->drawPolyline(polygon);
                at += count;
            }
            break;
        }
        default:
            break;
        }
    }
    painter->restore();
    return true;
}
