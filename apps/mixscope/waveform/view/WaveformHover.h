#pragma once
// The hover readouts of one waveform view: the pointer's column on the ruler with the tooltip of
// what lies under it, and the zoom-area selection's box. The view owns it and keeps the state.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformHover : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    int HitTestRow(int y, int *row, int *channel) const;
    void DrawHoverReadout(QPainter &, QPainter &B, const QPoint &p);
    QPoint AnalogPoint(int row, int64_t t, double v) const;
    bool ZoomAreaChannelMask(std::vector<uint8_t> &mask, int row, const QPoint &p, QString *name) const;
    void DrawZoomAreaReadout(QPainter &A, QPainter &B);
};
