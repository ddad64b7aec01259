// The overlays in the order the painting entry points draw them: the information boxes once a
// screen, then per pane over its traces.
#include "libs/scopedraw/scopedraw.h"

#include "common/scope/CtrlPanelParam.h"

void DsoDisplay::PaintOverlaysBefore(const PAINT_SETTING &s, QPainter *painter, bool picture)
{
    DrawVoltDiv(s, painter);
    if (!picture || (s.imageFlags & PAINT_SETTING::kImageMath))
        for (int m = 0; m < s.param.listMathItem.size(); ++m)
            DrawVoltDiv_Math(s, painter);
    DrawHorzInfo(s, painter);
    DrawTrigInfo(s, painter);
}

void DsoDisplay::PaintPaneOverlays(const PAINT_SETTING &s, QPainter *painter, int pane, const QList<REF_CH_INFO> &refs,
                                   bool picture)
{
    const bool math = !picture || (s.imageFlags & PAINT_SETTING::kImageMath);
    DrawGrid(s, painter, pane);
    DrawThreshold(s, painter, pane);
    DrawTrigPos(s, painter, pane);
    DrawLaLabel(s, painter, pane);
    if (!picture || (s.imageFlags & PAINT_SETTING::kImageDecode))
        DrawDecodeLabel(s, painter, pane);
    // The picture puts the references' markers under the channels', the screen over them.
    if (picture)
        DrawRefGnd(s, refs, painter, pane);
    DrawGnd(s, painter, pane);
    if (!picture)
        DrawRefGnd(s, refs, painter, pane);
    if (math && !s.param.listMathItem.isEmpty())
        DrawGnd_Math(s, painter, pane);
    DrawCursor(s, painter, pane);
}
