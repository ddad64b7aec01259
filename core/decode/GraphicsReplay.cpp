/*
 * Turns the drawing items a plug-in has put in a list into QPainter calls. HostGraphicsList lends
 * its item array to the plug-in through ppItems, and MeasureFont should run before the plug-in
 * draws if the real font sizes matter to it. Replay walks the items in list order, and a pen or
 * text colour set by one item applies to those after it. Items still in the array are deleted by
 * Clear, which the destructor calls.
 */
#include "core/decode/GraphicsReplay.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

Qt::PenStyle penStyle(int32_t style)
{
    switch (style) {
    case 0: return Qt::SolidLine;
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3:
    case 4: return Qt::DashDotLine;
    default: return Qt::NoPen;
    }
}

// Brings the plug-in's count into the array's range: -3 becomes 0, and anything above
// kGraphicsMaxItems becomes that limit.
int32_t itemCount(const GraphicsList &list)
{
    return std::max(0, std::min(list.iCount, kGraphicsMaxItems));
}

} // namespace

HostGraphicsList::HostGraphicsList() : m_items(new JxG_Object *[kGraphicsMaxItems]())
{
    std::memset(&m_list, 0, sizeof m_list);
    // Has to follow the memset, which would wipe the pointer.
    m_list.ppItems = m_items.get();
    m_list.crText = 0x00FFFFFF;
    std::fill(std::begin(m_list.lastLine), std::end(m_list.lastLine), -1);
    // Eight pixels per character and a height of 18 stand in until MeasureFont supplies the
    // painter's own sizes.
    std::memset(m_list.charWidth, 8, sizeof m_list.charWidth);
    m_list.iTextHeight = 18;
}

HostGraphicsList::~HostGraphicsList()
{
    Clear();
}

void HostGraphicsList::MeasureFont(QPainter *painter)
{
    const QFontMetrics metrics(painter->font());
    // The index is the character's Latin-1 code, and each width is stored in one byte, which holds
    // up to 255 pixels.
    for (int c = 0; c < 256; ++c)
        m_list.charWidth[c] = uint8_t(metrics.horizontalAdvance(QChar(ushort(c))));
    m_list.iTextHeight = metrics.height();
}

void HostGraphicsList::Clear()
{
    const int32_t n = itemCount(m_list);
    for (int32_t i = 0; i < n; ++i) {
        // Goes through the host's own array and skips slots already null. Clearing each slot and
        // then the count means a second Clear finds nothing to delete.
        JxG_Object *item = m_items[size_t(i)];
        if (!item)
            continue;
        delete item->pSub;
        delete item;
        m_items[size_t(i)] = nullptr;
    }
    m_list.iCount = 0;
}

bool HostGraphicsList::Replay(QPainter *painter, int32_t origin, double scale, int32_t offset)
{
    const int32_t n = itemCount(m_list);
    QPainterPath path;
    std::vector<QPoint> points;
    // With origin 100, scale 0.5 and offset -10, x = 300 becomes 200 * 0.5 - 10 + 100 = 190. The
    // fraction is cut off, and y is not mapped.
    auto mapX = [&](int32_t x) { return int(double(x - origin) * scale + double(offset) + double(origin)); };
    auto drawPolyline = [&](const JxGPoint *from, int32_t count) {
        if (count <= 0)
            return;
        points.resize(size_t(count));
        for (int32_t k = 0; k < count; ++k)
            points[size_t(k)] = QPoint(mapX(from[k].x), from[k].y);
        painter->drawPolyline(points.data(), count);
    };
    for (int32_t i = 0; i < n; ++i) {
        const JxG_Object *item = m_items[size_t(i)];
        if (!item)
            continue;
        switch (item->iType) {
        case kJxGSelectPen: {
            const auto *pen = static_cast<const JxG_CPen *>(item->pSub);
            // The sub-object must identify itself as a pen before its colour and width are used.
            if (!pen || pen->iType != kJxGPen)
                break;
            // The colour's bytes are taken in memory order as red, green, blue: 0x00FF8040 on a
            // little-endian machine gives 40, 80, FF.
            const uint8_t *rgb = reinterpret_cast<const uint8_t *>(&pen->crColor);
            painter->setPen(QPen(QColor(rgb[0], rgb[1], rgb[2]), pen->iWidth, penStyle(pen->iStyle)));
            break;
        }
        case kJxGMoveTo: {
            const auto *m = static_cast<const JxG_MoveTo *>(item);
            // Only sets the starting point; nothing is drawn until a line-to item strokes the path
            // and empties it. These coordinates are used unmapped.
            path.moveTo(m->x, m->y);
            break;
        }
        case kJxGLineTo: {
            const auto *m = static_cast<const JxG_MoveTo *>(item);
            path.lineTo(m->x, m->y);
            painter->strokePath(path, painter->pen());
            path = QPainterPath();
            break;
        }
        case kJxGPolyline: {
            const auto *p = static_cast<const JxG_Polyline *>(item);
            // Only the upper limit is applied here; drawPolyline itself ignores a zero or negative
            // count.
            if (p->pPoints)
                drawPolyline(p->pPoints, std::min(p->iCount, kGraphicsMaxPoints));
            break;
        }
        case kJxGTextOut: {
            const auto *t = static_cast<const JxG_TextOut *>(item);
            // The text up to its length field (inside the item's buffer) or its first NUL; the
            // item itself is left as the plug-in wrote it.
            const int32_t limit = t->iLength >= 0 && t->iLength < kGraphicsMaxText ? t->iLength : kGraphicsMaxText;
            const int32_t length = int32_t(strnlen(t->text, size_t(limit)));
            const QString text = QString::fromUtf8(t->text, length);
            const uint8_t *rgb = reinterpret_cast<const uint8_t *>(&m_list.crText);
            // This pen stays on the painter for the following items until another one is selected.
            painter->setPen(QPen(QColor(rgb[0], rgb[1], rgb[2]), 1, Qt::SolidLine));
            const QFontMetrics metrics(painter->font());
            painter->drawText(QRect(t->x, t->y, metrics.horizontalAdvance(text), metrics.height()),
                              Qt::AlignLeft | Qt::AlignTop, text);
            break;
        }
        case kJxGDrawLine: {
            const auto *l = static_cast<const JxG_DrawLine *>(item);
            path.moveTo(l->x1, l->y1);
            path.lineTo(l->x2, l->y2);
            painter->strokePath(path, painter->pen());
            path = QPainterPath();
            break;
        }
        case kJxGSetTextColor:
            // Kept in the list record, so the colour lasts beyond this replay.
            m_list.crText = static_cast<const JxG_SetTextColor *>(item)->crColor;
            break;
        case kJxGPolyPolyline: {
            const auto *pp = static_cast<const JxG_PolyPolyline *>(item);
            if (!pp->pPoints || !pp->pCounts)
                break;
            const int32_t lines = std::max(0, std::min(pp->iPolylines, kGraphicsMaxPolylines));
            // The lines' points lie one after another in pPoints: counts 3 and 4 draw points 0 to
            // 2 and 3 to 6. All lines share one budget of kGraphicsMaxPoints, and the first zero
            // or negative count ends the item.
            int64_t at = 0;
            for (int32_t k = 0; k < lines; ++k) {
                const int64_t count = std::min<int64_t>(pp->pCounts[k], kGraphicsMaxPoints - at);
                if (count <= 0)
                    break;
                drawPolyline(pp->pPoints + at, int32_t(count));
                at += count;
            }
            break;
        }
        default:
            break;
        }
    }
    return true;
}
