/*
 * Turns mouse positions into steps of the dragged value. A setup call stores the scale and
 * starting point; each drag call then measures from the last point and moves that point on, so a
 * position must be passed once only. Offset and level drags share the last y and the divisions per
 * pixel, so setting up one replaces the other.
 */
#include "apps/scopeapp/waveform/DragTracker.h"

#include <cmath>

void DragTracker::setupOffsetDrag(const QRect &plot, double value, QPoint point, int divisions)
{
    m_offsetValue = value;
    // Whole pixels per division: a height of 403 in 8 divisions gives 50, so each pixel is 0.02
    // divisions. With no divisions, or a plot too low for one pixel each, the factor is 0 and
    // drags yield no movement.
    const int perDivision = divisions > 0 ? plot.height() / divisions : 0;
    m_divPerPixel = perDivision > 0 ? 1.0 / perDivision : 0.0;
    m_lastY = point.y();
}

void DragTracker::setupLevelDrag(const QRect &plot, int64_t level, int64_t levelScale, int source, int index,
                                 QPoint point, int divisions)
{
    setupOffsetDrag(plot, 0.0, point, divisions);
    m_level = level;
    m_levelScale = levelScale;
    m_levelSource = source;
    m_levelIndex = index;
    m_levelPrepared = true;
}

void DragTracker::setupCursorDrag(int zone, bool vertical, double scale, double value, QPoint point, double maximum,
                                  double minimum, bool clampMax, bool clampMin)
{
    m_zone = zone;
    m_vertical = vertical;
    m_scale = scale;
    m_value = value;
    m_lastPos = point;
    m_maximum = maximum;
    m_minimum = minimum;
    m_clampMax = clampMax;
    m_clampMin = clampMin;
}

void DragTracker::setupPan(int x, int64_t position)
{
    m_lastX = x;
    m_panPosition = position;
}

double DragTracker::dragY(int y)
{
    const double step = (m_lastY - y) * m_divPerPixel;
    m_lastY = y;
    return step;
}

int64_t DragTracker::dragLevel(int y)
{
    const double x = (m_lastY - y) * m_divPerPixel * double(m_levelScale);
    m_lastY = y;
    // Adding a half before floor rounds halves upward for both signs: 2.5 gives 3 and -2.5 gives
    // -2.
    return int64_t(std::floor(x + 0.5));
}

int64_t DragTracker::dragX(int x)
{
    const int64_t step = int64_t(m_lastX) - x;
    m_lastX = x;
    return step;
}

double DragTracker::dragCursor(QPoint point)
{
    // Up and right are positive here, whereas dragX counts leftward movement as positive.
    const double step = (m_vertical ? m_lastPos.y() - point.y() : point.x() - m_lastPos.x()) * m_scale;
    m_lastPos = point;
    // Outside the range a step back towards it snaps to the nearer limit; any other step moves.
    if (step < 0 && m_value > m_maximum)
        m_value = m_maximum;
    else if (step > 0 && m_value < m_minimum)
        m_value = m_minimum;
    else
        m_value += step;
    // Without its clamp flag a limit can be passed, and only the step back snaps: with a maximum
    // of 10, 12 and a step of -0.5 give 10, not 11.5.
    if (m_clampMax && m_value > m_maximum)
        m_value = m_maximum;
    if (m_clampMin && m_value < m_minimum)
        m_value = m_minimum;
    return m_value;
}

void DragTracker::leftPress(QPoint point, int slot)
{
    m_press = point;
    m_last = point;
    // Each left press drops the level mark, so setupLevelDrag has to follow the press for the mark
    // to stay.
    m_levelPrepared = false;
    if (slot == 2)
        m_panning = true;
}

void DragTracker::release(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        m_panning = false;
}
