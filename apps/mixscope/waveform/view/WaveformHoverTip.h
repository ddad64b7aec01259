#pragma once
// Where the hover read-out shows its text: the Qt tooltip by default; tests put a recorder in
// its place, since a tooltip is a window of its own that the offscreen platform does not keep.

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

struct WaveformHoverTip {
    // Shows text at a global position for the view (the default only while its window is active).
    std::function<void(QWidget *view, const QPoint &global, const QString &text)> show;
    std::function<void()> hide;
    std::function<bool()> visible;
};

// Replaces the tooltip (an empty record restores Qt's).
void SetWaveformHoverTip(WaveformHoverTip tip);
const WaveformHoverTip &GetWaveformHoverTip();
