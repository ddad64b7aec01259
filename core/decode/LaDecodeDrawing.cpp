// LaDecodeHandler: the row of a plug-in that draws itself, replayed for the visible window.
#include "core/decode/LaDecodeHandler.h"

#include "core/decode/GraphicsReplay.h"

#include <QPainter>

void LaDecodeHandler::DrawPluginGraphics(QPainter *painter, QPainter *, void *, int32_t left, int32_t top,
                                         int32_t width, int32_t height, uint64_t t0, uint64_t t1)
{
    const uint64_t m = GetSRMul();
    const uint64_t D = t1 - t0;
    const uint64_t p0 = t0 / m;
    const uint64_t k = D / m;
    // A window of no duration has no scale of its own: 1, and the offset undivided.
    const double scale = D ? double(k * m) / double(D) : 1.0;
    const double offset = D ? double(t0 - p0 * m) * double(width) / double(D) : double(t0 - p0 * m) * double(width);
    PluginRect rect{left, top, left + width, top + height};
    if (rect.right == rect.left)
        rect.right = rect.left + 1;
    HostGraphicsList list;
    if (m_entries.DrawItQ && painter) {
        list.MeasureFont(painter);
        m_entries.DrawItQ(&m_cfg, list.List(), &rect, p0, p0 + k, int32_t(m_u32RecordCount));
        list.Replay(painter, left, scale, -int32_t(offset));
        m_entries.DrawItQ(nullptr, list.List(), nullptr, 0, 0, 0);
    }
}
