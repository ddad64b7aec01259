#pragma once
// The row of a decode label: one box per decoded record in the decoder's colours, joined at mid
// height where the bus is idle; rows of plug-ins that draw themselves are drawn by the plug-in;
// a status text while there is nothing to show. It changes nothing but the painters.

#include "apps/mixscope/waveform/paint/WaveformScene.h"

class QPainter;

namespace jx::decoderows {

// The row of label k in the rectangle (x, y, w, h): lines, boxes and fills on A, texts on B.
void DrawDecodeRow(QPainter &A, QPainter &B, const jx::waveform::WaveformScene &scene,
                   const jx::waveform::WaveformWindow &window, const CHINFO &label, int x, int y, int w, int h, int k);

} // namespace jx::decoderows
