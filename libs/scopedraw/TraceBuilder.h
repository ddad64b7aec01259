// The trace builder the analog, persistence, reference and math renderers share: one channel
// of a view into an image, at most four points per pixel column.
#pragma once

#include "common/scope/wave/WaveRecords.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

class CtrlPanelParam;
class QPainter;
class WaveBase;

namespace scopedraw {

// What one image's channels share, set up once per image.
struct TraceFrame
{
    TraceFrame(int width, int height, int64_t timePerDiv, int64_t samplePeriod, bool roll);

    bool Drawable() const { return width > 0 && height > 0 && screenTime > 0 && period > 0; }

    int width;
    int height;
    int64_t screenTime;     // ps across the ten divisions
    int64_t period;         // ps per sample
    int64_t onScreen;       // samples across the screen
    bool roll;
    size_t capacity;        // working points: 4 per column and a margin
};

// How a channel's codes become values and rows.
struct TraceScale
{
    double k = 0.0;         // value = code * k - b
    double b = 0.0;
    int64_t voltPerDiv = 0; // µV
    double position = 0.0;  // divisions
};

TraceScale ScaleOf(const WaveScaleRecord &record, int64_t voltPerDiv, double position);

// The row of a value on an image `height` pixels high.
int ValueToRow(double value, const TraceScale &scale, int height);

enum class TraceStyle { Auto, Line };

// One channel's points, gathered without a painter (so that channels can be gathered side by
// side) and drawn afterwards in channel order.
struct TracePoints
{
    enum class Mode { None, Line, Dots, Columns };
    Mode mode = Mode::None;
    TraceScale scale;
    QColor color;
    int count = 0;
    std::vector<int> xs;
    std::vector<double> values;
};

// One channel of `view` through the standard window of `param` (pane item `item`). A channel
// with volt/div 0 or without samples gives no points. Line forbids the dots display.
TracePoints GatherTrace(WaveBase &view, const CtrlPanelParam &param, int item, const TraceFrame &frame,
                        const TraceScale &scale, uint64_t channelWord, const QColor &color, TraceStyle style);

// The whole record of `view` compressed into the frame's width (the zoom strip).
TracePoints GatherWholeTrace(WaveBase &view, const TraceFrame &frame, const TraceScale &scale,
                             uint64_t channelWord, const QColor &color);

// Draws gathered points on an image `height` pixels high.
void EmitTrace(QPainter &painter, const TracePoints &trace, int height);

// A transparent layer of the rectangle's size (null for an empty rectangle).
QImage TransparentImage(const QRect &rect);

// Channels in drawing order: 255 down to 0 without the selected one, then the selected one.
std::vector<int> ChannelOrder(int selected);

} // namespace scopedraw
