#pragma once
// The arithmetic and texts of the screen's overlays, apart from the painting: scale label
// positions and values, time label texts, the acquisition status and rate texts, the information
// box texts, where value boxes and label boxes go. Pure functions, tested on their own.

#include <QFontMetrics>
#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>
#include <mutex>

namespace overlay {

struct ScaleLabel {
    int pos;       // pixel row (vertical scale) or column (time scale)
    int64_t value; // µV, or ps
};

// The vertical scale of a plot from `top` to `bottom`: step s, the smallest power of two whose
// s divisions are taller than the font; labels from the ground line up, then from one division
// below it down. Empty when a division is less than one pixel.
QList<ScaleLabel> VerticalScaleLabels(int top, int bottom, int fontHeight, double position, int64_t voltPerDiv);

// The time scale of a plot from `left` to `right`: the centre label and pairs either side while
// they lie within five divisions; `step` receives the label spacing in divisions. Empty when a
// division is less than one pixel.
QList<ScaleLabel> TimeScaleLabels(int left, int right, int labelWidth, int64_t timePerDiv, int64_t horzPosition,
                                  bool roll, int *step);
// A time label: wall-clock time of the capture in file review, else the relative time.
QString TimeScaleText(int64_t ps, bool fileReview, int64_t acqTimeMs);
// A label too wide for its cell loses its last character, then its blanks.
QString FitTimeLabel(const QString &text, int cellWidth, const QFontMetrics &metrics);

// The acquisition status text of the trigger box. `previous` is the last text shown (replaced
// by this one); within 400 ms of the acquisition a held state shows the previous text.
struct StatusText {
    QString text;
    bool stop = false;     // drawn red
    bool progress = false; // "Xferring" with its progress bar
};
StatusText AcquisitionStatus(int32_t acqStatus, bool fileReview, int64_t nowMs, int64_t acqTimeMs, QString &previous);
// The previous status text, one for the process (the screen and picture painters share it).
QString &PreviousStatus(std::unique_lock<std::mutex> &lock);

// "S/R: 100MS/s", or "100M, 50MS/s (DSO, LA)" when the logic analyser runs at another rate.
QString SampleRateText(int64_t analogRate, int64_t digitalRate, bool digitalOn);

// "BW", "AC", "BW\nAC" or empty from a channel word.
QString ChannelTagText(int64_t channelWord);
// "+1.50 Div" / "-0.25 Div".
QString PositionText(double position);
// A math box's text: volt/div in its unit, then the position.
QString MathBoxText(int64_t voltPerDiv, double position);
// "+" for 0 and above, then the time.
QString SignedTime(int64_t ps, int decimals);

// A cursor's value box beside its line at x: left of it, or right when it would leave the plot
// on the left; kept within the plot's height.
QRect PlaceValueBox(int x, int y, int textWidth, int fontHeight, const QRect &plot);
// Two overlapping boxes stacked around the middle of their tops, within the plot.
void StackValueBoxes(QRect &first, QRect &second, const QRect &plot);
// A label box moved right past the boxes already placed, stopping past `stopX`.
QRect AvoidPlacedBoxes(QRect box, const QList<QRect> &placed, int stopX);

} // namespace overlay
