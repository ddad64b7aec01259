#pragma once
// What a plug-in's DrawItQ left in a host list, read back item by item with the pen colour in
// force at each, and the image a drawing test paints into (black, the host's 8-point font), so
// that the curve tests of several decoders read their plots the same way.

#include "common/plugin/PluginGraphics.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct DrawnText {
    uint32_t pen;
    int32_t x, y;
    std::string text;
    const JxG_TextOut *item;
};

struct DrawnItems {
    std::vector<uint32_t> pens; // every pen selected, in order
    std::vector<std::pair<uint32_t, const JxG_DrawLine *>> lines;
    std::vector<std::pair<uint32_t, const JxG_Polyline *>> polylines;
    std::vector<DrawnText> texts;

    bool HasText(const std::string &text) const
    {
        for (const DrawnText &t : texts)
            if (t.text == text)
                return true;
        return false;
    }
    std::vector<std::string> TextsIn(uint32_t pen) const
    {
        std::vector<std::string> out;
        for (const DrawnText &t : texts)
            if (t.pen == pen)
                out.push_back(t.text);
        return out;
    }
};

inline DrawnItems ReadDrawnItems(const GraphicsList &list)
{
    DrawnItems items;
    uint32_t pen = 0;
    for (int32_t i = 0; i < list.iCount; ++i) {
        const JxG_Object *o = list.ppItems[i];
        if (o->iType == kJxGSelectPen && o->pSub) {
            pen = static_cast<const JxG_CPen *>(o->pSub)->crColor;
            items.pens.push_back(pen);
        } else if (o->iType == kJxGDrawLine) {
            items.lines.push_back({pen, static_cast<const JxG_DrawLine *>(o)});
        } else if (o->iType == kJxGPolyline) {
            items.polylines.push_back({pen, static_cast<const JxG_Polyline *>(o)});
        } else if (o->iType == kJxGTextOut) {
            const auto *t = static_cast<const JxG_TextOut *>(o);
            items.texts.push_back({pen, t->x, t->y, std::string(t->text, size_t(t->iLength)), t});
        }
    }
    return items;
}

// A black image of the given size that paint(painter) draws on with the host's font.
template <typename Paint>
QImage DrawnImage(int32_t width, int32_t height, Paint paint)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(QFont("Arial", 8));
    paint(painter);
    return image;
}
