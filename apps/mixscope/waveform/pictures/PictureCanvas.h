#pragma once
// The drawing steps the report pictures share: a display window of the picture's own (so the
// view's window is never touched), the dark plot frame, label names that shrink to fit, the
// duration axis above a picture and the channel texts of the boxes and rows.

#include "apps/mixscope/waveform/paint/WaveformScene.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

class QImage;
class QPainter;

namespace jx::waveform {

// A picture's window over [start, start + span) for rows `columns` pixels wide: the entry
// range, the column table (kept in table) and, with analog, the analog sample ranges (the
// mixed-signal range widened, moving the start, when it holds too few samples).
WaveformWindow PictureWindow(const WaveformScene &scene, uint64_t start, uint64_t span, int columns, bool analog,
                             std::vector<uint64_t> &table);

// Time stamp of the capture's last entry (0 without entries) and whether there is any.
bool LastTimeStamp(const WaveformScene &scene, uint64_t *last);

// The frame of a W x H plot: white, grey, light grey, dark grey, then black inside.
void FillPlotFrame(QPainter &p, int W, int H);
// Fills the rectangle with inclusive corners.
void FillCorners(QPainter &p, int x1, int y1, int x2, int y2, const QColor &colour);

// "Arial" at size points, one point less while text is at least limit pixels wide.
QFont FitArial(const QString &text, int size, int limit);

// The two durations of an axis with ticks at x0, xm and x1 (from y 3 to 33) and the texts of
// left and right centred between them on a line at y 15.
void DrawDurationAxis(QPainter &p, int x0, int xm, int x1, uint64_t left, uint64_t right);
// Column of the mark m in a window [start, end] of width w, in whole numbers (0 for an empty window).
int MarkColumn(uint64_t m, uint64_t start, uint64_t end, int w);

// The number of channel c as the boxes show it: "DSO CH" taken out and a "0" in front of a
// single character (pad), or "DSO " taken out without padding.
QString PictureChannelNumber(int32_t c, bool pad);

// x and y of value v (uV) at time t in an analog row at top: 250 pixels of eight divisions.
int PictureX(uint64_t t, uint64_t start, uint64_t span, int P);
int PictureY(double microvolts, const CHINFO &label, int top);

} // namespace jx::waveform
