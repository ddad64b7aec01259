#pragma once
// The zoom strip of one waveform view: its pictures of the whole capture, the mask and cursor
// marks over them, the report's overlap pictures and the strip's mouse. The view owns it and
// keeps the state it reads.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformZoomStrip : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    QList<int> ZoomStripLabels(int selection) const;
    int GetZoomWindowHeight(int selection) const;
    bool CaptureStretch(uint64_t *ts0, uint64_t *tN) const;
    jx::waveform::WaveformWindow WholeCaptureWindow(uint64_t start, uint64_t span, int columns,
                                                    std::vector<uint64_t> &table) const;
    void DrawStripRow(QPainter &A, QPainter &B, const jx::waveform::WaveformScene &scene,
                      const jx::waveform::WaveformWindow &window, int k, int y, int w, int h, bool drawable);
    QPixmap RenderZoomWindow(int selection, int W, int H);
    void DrawZoomMask(QPainter *p, int W, int H);
    int ZoomCursorX(int c, int W) const;
    void DrawZoomCursors(QPainter *p, int W, int H);
    QPixmap RenderOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int W, int H, uint64_t t0,
                                 uint64_t t1);
    QPixmap DrawLabelOver(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture, bool wholeCapture);
    QPixmap DrawLabelInRange(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture);
    QPixmap DrawLabelWholeCapture(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture);
    void ZoomWindowMouseEvent(QEvent *pEvent, int iZoomWidth);
};
