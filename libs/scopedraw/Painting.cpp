// The painting entry points and off-screen pictures. Painting composes the layers the last
// draw pass left; only GetPixmap renders, into the picture layers.
#include "libs/scopedraw/scopedraw.h"

#include "common/scope/CtrlPanelParam.h"

#include <mutex>
#include <QPainter>

#include <algorithm>

namespace {

void FillBackground(const PAINT_SETTING &s, QPainter *painter, const QRect &rect)
{
    painter->fillRect(rect, s.whiteBackground ? Qt::white : Qt::black);
}

// The persistence layer stands in for the standard one unless the high-update-rate form, which
// writes the standard layer, is on.
bool DrawsPersistence(const CtrlPanelParam &cp)
{
    return cp.iPersistLevel != 0 && !(cp.uModeFlags & ModeFlag::kPersistence);
}

// The count comes from the panel state, so it is limited to the number of panes ctrlRects is
// indexed by; a negative count gives no panes.
int PaneCount(const CtrlPanelParam &cp) { return std::clamp(cp.iPanelCount, 0, kPaintPanes); }

// Dims the plot outside the highlighted range, leaving 25 pixels each side of it.
void DrawHighlight(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    const QRect range = s.highlightRange;
    if (!range.isValid())
        return;
    const QRect plot = s.Rect(pane, CtrlRect::kPlot);
    // The range is measured in pixels from the plot's left edge. With a plot from 100 to 899 and a
    // range of 200 to 300, a is 275 and b is 425, so columns 100 to 274 and 425 to 898 are filled.
    // The inner std::max keeps the bounds of std::clamp in order for an empty plot, where right
    // lies below left.
    const int a = std::clamp(plot.left() + range.left() - 25, plot.left(), std::max(plot.left(), plot.right()));
    const int b = std::clamp(plot.left() + range.right() + 25, plot.left(), std::max(plot.left(), plot.right()));
    const QPainter::CompositionMode mode = painter->compositionMode();
    // XOR changes the pixels without hiding them: on black the fill gives 50, on white 205. The
    // caller's mode is put back at the end, because later steps share this painter.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor dim(50, 50, 50);
    if (a > plot.left())
        painter->fillRect(QRect(QPoint(plot.left(), plot.top()), QPoint(a - 1, plot.bottom())), dim);
    if (b < plot.right())
        painter->fillRect(QRect(QPoint(b, plot.top()), QPoint(plot.right() - 1, plot.bottom())), dim);
    painter->setCompositionMode(mode);
}

} // namespace

// Draws one pane from the stored layers, bottom first, so the order of the calls decides what
// covers what. The screen and the picture share this path; `picture` changes the place of math,
// makes it depend on kImageMath and leaves out the icons.
void DsoDisplay::PaintPaneLayers(const PAINT_SETTING &s, QPainter *painter, int pane, const QList<REF_CH_INFO> &refs,
                                 bool picture)
{
    const CtrlPanelParam &cp = s.param;
    const bool math = !picture || (s.imageFlags & PAINT_SETTING::kImageMath);
    DrawDigitalWave(s, painter, pane);
    if (DrawsPersistence(cp))
        DrawWave_Persist(s, painter, pane);
    else
        DrawWave_Std(s, painter, pane);
    DrawRefWave_Std(s, painter, pane);
    auto mathLayers = [&] {
        if (!math)
            return;
        for (const MathItem &item : cp.listMathItem)
            if (item.bOn)
                DrawWave_Math(s, painter, pane);
    };
    // The screen lays math under the decode rows, a picture over them.
    if (!picture)
        mathLayers();
    DrawDecodeWave(s, painter, pane);
    if (picture)
        mathLayers();
    PaintPaneOverlays(s, painter, pane, refs, picture);
    DrawRefPoint(s, painter, pane);
    if (!picture)
        DrawIcons(s, painter, pane);
}

// Composes the screen under paintMutex. A passed setting replaces the one from getPaintSetting,
// but the callback must be set in either case or nothing is drawn.
void DsoDisplay::Paint(QRect rect, QPainter *painter, const QList<REF_CH_INFO> &refs, const PAINT_SETTING *setting)
{
    if (!getPaintSetting || !painter)
        return;
    std::lock_guard<std::mutex> locker(paintMutex);
    // One copy serves the whole paint, so the steps below agree on rectangles and parameters even
    // if the host changes its settings meanwhile.
    const PAINT_SETTING s = setting ? *setting : getPaintSetting();
    FillBackground(s, painter, rect);
    // Without a layout for the first pane only the background is painted.
    if (s.ctrlRects[0].isEmpty())
        return;
    painter->setFont(s.screenFont);
    DrawZoomView(s, painter);
    PaintOverlaysBefore(s, painter, false);
    for (int p = 0; p < PaneCount(s.param); ++p) {
        if (s.ctrlRects[p].isEmpty())
            continue;
        PaintPaneLayers(s, painter, p, refs, false);
        DrawHighlight(s, painter, p);
    }
    if (s.selectionRect.isValid()) {
        // OR adds red to what is already there, so the traces under the selection stay visible.
        // The outline has about half of full red and the fill about a quarter.
        painter->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        const QColor red = QColor(Qt::red).darker(200);
        painter->setPen(red);
        painter->fillRect(s.selectionRect, red.darker(200));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(s.selectionRect);
    }
    if (s.secondWnd.IsShown() && s.secondWndFrame.isValid()) {
        painter->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter->setPen(Qt::red);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(s.secondWndFrame);
    }
    // Back to normal blending; otherwise the acquisition time would be ORed into the pixels under
    // it.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    DrawAcqTime(s, painter);
}

// Composes a picture from the layers and then empties the alternate lists, so a second call needs
// the convert steps of GetPixmap again. It does not take paintMutex; GetPixmap calls it while
// holding drawSemaphore.
void DsoDisplay::Paint_Image(QRect rect, QPainter *painter, const QList<REF_CH_INFO> &refs, const PAINT_SETTING *setting)
{
    if (!getPaintSetting || !painter)
        return;
    const PAINT_SETTING s = setting ? *setting : getPaintSetting();
    FillBackground(s, painter, rect);
    painter->setFont(s.screenFont);
    PaintOverlaysBefore(s, painter, true);
    for (int p = 0; p < PaneCount(s.param); ++p) {
        if (!s.ctrlRects[p].isEmpty())
            PaintPaneLayers(s, painter, p, refs, true);
    }
    DrawAcqTime(s, painter);
    // The next picture starts from nothing.
    std::lock_guard<std::mutex> locker(pixmapMutex);
    for (QList<QImage> *list : {&altAnalogPixmaps, &altDigitalPixmaps, &altDecodePixmaps, &altMathPixmaps,
                                &altRefPointPixmaps, &altRefWavePixmaps})
        list->clear();
}

// Takes the draw semaphore, lays out the picture if asked, renders the layers, composes them
// through Paint_Image and releases the semaphore. Each return after the Acquire has to release it,
// or later draw passes would wait for ever. setting.altImageSet is used as the caller left it and
// chooses which layer lists the converters fill.
QPixmap DsoDisplay::GetPixmap(int width, int height, WAVE_DATA *data, QList<REF_CH_INFO> refs, PAINT_SETTING &setting)
{
    QImage picture(std::max(0, width), std::max(0, height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // From here on no draw pass starts: the picture uses the same renderers.
    drawSemaphore->Acquire();
    // This writes the new rectangles into the caller's setting, and has to come before the
    // converters, which size their images from them.
    if (setting.imageFlags & PAINT_SETTING::kImageRelayout)
        RecalculateCtrlRect(&setting, setting.param, QSize(width, height), setting.screenFont);
    // Without data, or with a width or height of zero or less, the result is the transparent or
    // null picture, with no background painted.
    if (!data || !data->dataPresent || picture.isNull()) {
        drawSemaphore->Release(1);
        return QPixmap::fromImage(picture);
    }
    const CtrlPanelParam &cp = setting.param;
    // With a persistence level and no kPersistence flag, PaintPaneLayers draws the buffers already
    // accumulated, so no standard layer is needed.
    if (!(cp.uModeFlags & ModeFlag::kPersistence) && cp.iPersistLevel == 0)
        ConvertWaveToPixmap_Std(data, setting);
    ConvertRefWaveToPixmap_Std(refs, setting);
    ConvertDigitalWaveToPixmap(data, setting);
    if ((setting.imageFlags & PAINT_SETTING::kImageDecode) && lockDecoders && getDecoders) {
        lockDecoders(true);
        (void)getDecoders();
        lockDecoders(false);
    }
    if ((setting.imageFlags & PAINT_SETTING::kImageMath) && lockMath && getMathResults) {
        // The lock is held over both the reading of the results and their rendering.
        lockMath(true);
        const QList<WAVE_CAL_DATA> math = getMathResults();
        if (!math.isEmpty())
            ConvertMathToPixmap(math, data, setting);
        lockMath(false);
    }
    ConvertRefPointToPixmap(data, setting);
    {
        // The inner block destroys the painter before the picture is converted, so no painter is
        // still active on the image when it is read.
        QPainter painter(&picture);
        Paint_Image(picture.rect(), &painter, refs, &setting);
    }
    drawSemaphore->Release(1);
    return QPixmap::fromImage(picture);
}

// Draws the second window with the ordinary drawing steps by making pane 0 of a private copy look
// like that window: its rectangles, vertical scales and time window replace the main ones.
void DsoDisplay::Paint_SecDisplayWnd(QRect rect, QPainter *painter)
{
    std::lock_guard<std::mutex> locker(paintMutex);
    if (!getPaintSetting || !painter)
        return;
    PAINT_SETTING s = getPaintSetting();
    const SECOND_WND_SETTING &second = s.secondWnd;
    // A window without rectangles is left untouched, without even a background.
    if (second.rects.isEmpty())
        return;
    s.ctrlRects[0] = second.rects;
    std::copy(std::begin(second.voltPerDiv), std::end(second.voltPerDiv), s.param.i64VoltDiv);
    std::copy(std::begin(second.verticalPosition), std::end(second.verticalPosition), s.param.dbPosition);
    s.param.i64TimeDiv = second.timePerDiv;
    s.param.i64HorzPos = second.horzPosition;
    FillBackground(s, painter, rect);
    painter->setFont(s.screenFont);
    DrawVoltDiv(s, painter);
    DrawHorzInfo(s, painter);
    DrawTrigInfo(s, painter);
    if (second.rects.size() > CtrlRect::kPlot) {
        const QRect plot = second.rects[CtrlRect::kPlot];
        {
            // This block must end before the second lock further down: std::mutex is not
            // recursive, so locking it again while still held would deadlock. It also leaves the
            // mutex free during the drawing steps between the two images.
            std::lock_guard<std::mutex> layers(pixmapMutex);
            if (!secondWndPixmap.isNull())
                painter->drawImage(plot, secondWndPixmap);
        }
        DrawGrid(s, painter, 0);
        DrawThreshold(s, painter, 0);
        DrawTrigPos(s, painter, 0);
        DrawGnd(s, painter, 0);
        DrawCursor(s, painter, 0);
        std::lock_guard<std::mutex> layers(pixmapMutex);
        if (!secondWndRefPointPixmap.isNull())
            painter->drawImage(plot, secondWndRefPointPixmap);
    }
    DrawAcqTime(s, painter);
}

// A reduced view of pane 0 alone: analog layer, references and grid, without persistence or
// overlays. Unlike Paint, it works without getPaintSetting when a setting is passed.
void DsoDisplay::Paint_WaveDisplay(QRect rect, QPainter *painter, const PAINT_SETTING *setting)
{
    std::lock_guard<std::mutex> locker(paintMutex);
    if (!painter || (!setting && !getPaintSetting))
        return;
    const PAINT_SETTING s = setting ? *setting : getPaintSetting();
    FillBackground(s, painter, rect);
    if (s.ctrlRects[0].isEmpty())
        return;
    DrawWave_Std(s, painter, 0);
    DrawRefWave_Std(s, painter, 0);
    DrawGrid(s, painter, 0);
}
