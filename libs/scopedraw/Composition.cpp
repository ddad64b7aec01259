// Composition steps: one trace layer of one pane into its plot rectangle, the zoom view and the
// second window's layers.
#include "libs/scopedraw/scopedraw.h"

#include <mutex>
#include <QPainter>

// Paints finished images onto the caller's painter without looking at the record. The pane layer
// methods choose the main or alternate set by altImageSet and leave bounds, locking and drawing to
// Blit. The second window and the zoom view have single images and lock for themselves.
// pixmapMutex is held while an image is drawn, and the order of the calls decides which layer lies
// on top.
void DsoDisplay::Blit(const QList<QImage> &layers, const PAINT_SETTING &setting, QPainter *painter, int pane)
{
    if (!painter)
        return;
    std::lock_guard<std::mutex> locker(pixmapMutex);
    // A pane without a layer is normal and draws nothing; the size is read under the lock.
    if (pane < 0 || pane >= layers.size() || layers[pane].isNull())
        return;
    // Drawing into a rectangle scales the image if the plot was resized since the layer was made.
    painter->drawImage(setting.Rect(pane, CtrlRect::kPlot), layers[pane]);
}

void DsoDisplay::DrawWave_Std(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    Blit(s.altImageSet ? altAnalogPixmaps : analogPixmaps, s, painter, pane);
}

void DsoDisplay::DrawDigitalWave(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    Blit(s.altImageSet ? altDigitalPixmaps : digitalPixmaps, s, painter, pane);
}

void DsoDisplay::DrawWave_Math(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    Blit(s.altImageSet ? altMathPixmaps : mathPixmaps, s, painter, pane);
}

void DsoDisplay::DrawRefWave_Std(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    Blit(s.altImageSet ? altRefWavePixmaps : refWavePixmaps, s, painter, pane);
}

void DsoDisplay::DrawRefPoint(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    Blit(s.altImageSet ? altRefPointPixmaps : refPointPixmaps, s, painter, pane);
}

void DsoDisplay::DrawDecodeWave(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    Blit(s.altImageSet ? altDecodePixmaps : decodePixmaps, s, painter, pane);
}

void DsoDisplay::DrawWave_Std_2ndWnd(const PAINT_SETTING &s, QPainter *painter, int)
{
    // The size test must precede the indexing of the rectangles below.
    if (!painter || s.secondWnd.rects.size() < 3)
        return;
    std::lock_guard<std::mutex> locker(pixmapMutex);
    if (!secondWndPixmap.isNull())
        painter->drawImage(s.secondWnd.rects[CtrlRect::kPlot], secondWndPixmap);
}

void DsoDisplay::DrawRefPoint_2ndWnd(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    if (!painter)
        return;
    std::lock_guard<std::mutex> locker(pixmapMutex);
    if (!secondWndRefPointPixmap.isNull())
        painter->drawImage(s.Rect(pane, CtrlRect::kPlot), secondWndRefPointPixmap);
}

void DsoDisplay::DrawZoomView(const PAINT_SETTING &s, QPainter *painter)
{
    if (!painter || s.param.iZoomView == 0)
        return;
    const QRect band = s.Rect(0, CtrlRect::kZoomBand);
    const QRect view = s.Rect(0, CtrlRect::kZoomView);
    std::lock_guard<std::mutex> locker(pixmapMutex);
    // Backgrounds and frame go first, because the strip is transparent where it has no trace.
    painter->fillRect(band.adjusted(0, 0, 0, 3), QColor(Qt::darkGray).darker(150));
    painter->fillRect(view, Qt::black);
    painter->setPen(Qt::white);
    painter->setBrush(Qt::NoBrush);
    painter->drawLine(band.left(), band.top(), band.right(), band.top());
    // An outline is one pixel wider than its rectangle, so the right edge is pulled in to stay
    // inside the view.
    painter->drawRect(view.adjusted(0, 0, -1, 0));
    // The strip of the screen set, pictures or not: pictures have no zoom view.
    if (!zoomPixmap.isNull())
        painter->drawImage(view, zoomPixmap);
}
