// The state of one mouse drag over a waveform window's drawing surface or its FFT plot: what
// the press set up (an offset, a trigger level, a cursor or a pan) and the steps each move
// turns into, in the unit of the value being dragged.
#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>

class QMouseEvent;

class DragTracker
{
public:
    // Offset drags: `point` is the marker's centre, so the first move puts the centre under
    // the mouse. `divisions` is the plot's height in divisions (8).
    void setupOffsetDrag(const QRect &plot, double value, QPoint point, int divisions);
    void setupLevelDrag(const QRect &plot, int64_t level, int64_t levelScale, int source, int index, QPoint point,
                        int divisions);
    void setupCursorDrag(int zone, bool vertical, double scale, double value, QPoint point, double maximum,
                         double minimum, bool clampMax, bool clampMin);
    void setupPan(int x, int64_t position);

    // Divisions moved since the last step, up positive.
    double dragY(int y);
    // Level units moved, rounded half up.
    int64_t dragLevel(int y);
    // Pixels moved left since the last step.
    int64_t dragX(int x);
    // The cursor value after this step (see the limits of setupCursorDrag).
    double dragCursor(QPoint point);

    // A left press at `slot`: press and last point in surface coordinates; the plot (2) pans.
    void leftPress(QPoint point, int slot);
    void release(Qt::MouseButton button);

    void setOrigin(QPoint origin) { m_origin = origin; }
    QPoint origin() const { return m_origin; }
    bool panning() const { return m_panning; }
    int64_t panPosition() const { return m_panPosition; }
    int64_t level() const { return m_level; }
    void setLevel(int64_t level) { m_level = level; }
    int levelSource() const { return m_levelSource; }
    int levelIndex() const { return m_levelIndex; }
    double offsetValue() const { return m_offsetValue; }
    double cursorValue() const { return m_value; }
    int zone() const { return m_zone; }
    bool levelPrepared() const { return m_levelPrepared; }
    void clearLevel() { m_levelPrepared = false; }

private:
    QPoint m_press, m_last;        // surface coordinates of the press
    int m_zone = 0;                // zone of a cursor drag
    bool m_vertical = false;       // cursor value follows y
    double m_value = 0.0;          // cursor value
    double m_scale = 0.0;          // cursor value units per pixel
    QPoint m_lastPos;              // last position of a cursor drag
    double m_maximum = 0.0, m_minimum = 0.0;
    bool m_clampMax = false, m_clampMin = false;
    bool m_panning = false;
    double m_offsetValue = 0.0;    // divisions
    double m_divPerPixel = 0.0;
    int m_lastY = 0, m_lastX = 0;
    int64_t m_panPosition = 0;     // ps
    int64_t m_levelScale = 0;      // µV per division of the trigger source
    int64_t m_level = 0;           // µV
    int m_levelSource = 0, m_levelIndex = 0;
    bool m_levelPrepared = false;  // the last press set up a level drag
    QPoint m_origin;               // added to event positions
};
