/*
 * Draws a ring of spokes whose brightest one moves on with each timer tick, the others fading
 * behind it. rotate advances m_iCurrentSpoke and asks for a repaint, and paintEvent colours each
 * spoke by its distance from that one. The widget starts hidden, and start and stop switch
 * visibility and timer together.
 */
#include "apps/mixscope/widgets/QtWaitingSpinner.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

QtWaitingSpinner::QtWaitingSpinner(QWidget *parent)
    : QWidget(parent), m_pTimer(new QTimer(this))
{
    connect(m_pTimer, &QTimer::timeout, this, &QtWaitingSpinner::rotate);
    UpdateInterval();
    UpdateSize();
    hide();
}

void QtWaitingSpinner::UpdateInterval()
{
    // One tick per spoke: 12 spokes at 1 turn per second give 1000 / 12 = 83 ms. The setters
    // refuse values below 1, so the divisor cannot be 0.
    m_pTimer->setInterval(1000 / (m_iSpokeCount * m_iTurnsPerSecond));
}

void QtWaitingSpinner::UpdateSize()
{
    const int side = 2 * (m_iHubRadius + m_iSpokeLength);
    setFixedSize(side, side);
}

void QtWaitingSpinner::setSpokeCount(int count)
{
    if (count < 1)
        return;
    m_iSpokeCount = count;
    // The old position might lie beyond a smaller count.
    m_iCurrentSpoke = 0;
    UpdateInterval();
}

void QtWaitingSpinner::setTurnsPerSecond(int turns)
{
    if (turns < 1)
        return;
    m_iTurnsPerSecond = turns;
    UpdateInterval();
}

void QtWaitingSpinner::setSpokeLength(int length)
{
    m_iSpokeLength = length;
    UpdateSize();
}

void QtWaitingSpinner::setSpokeWidth(int width)
{
    m_iSpokeWidth = width;
    UpdateSize();
}

void QtWaitingSpinner::setHubRadius(int radius)
{
    m_iHubRadius = radius;
    UpdateSize();
}

void QtWaitingSpinner::setCornerRoundness(double percent)
{
    m_dbCornerRoundness = std::clamp(percent, 0.0, 100.0);
}

void QtWaitingSpinner::setTrailFloorOpacity(double percent)
{
    m_dbTrailFloorOpacity = percent;
}

void QtWaitingSpinner::setTrailFadePercent(double percent)
{
    m_dbTrailFade = percent;
}

void QtWaitingSpinner::setSpinnerColor(const QColor &color)
{
    m_Color = color;
}

bool QtWaitingSpinner::isSpinning() const
{
    return m_pTimer->isActive();
}

int QtWaitingSpinner::tickInterval() const
{
    return m_pTimer->interval();
}

void QtWaitingSpinner::start()
{
    show();
    // Calling start on a running spinner leaves its position alone, so the animation does not
    // jump.
    if (!m_pTimer->isActive()) {
        m_pTimer->start();
        m_iCurrentSpoke = 0;
    }
}

void QtWaitingSpinner::stop()
{
    hide();
    if (m_pTimer->isActive()) {
        m_pTimer->stop();
        m_iCurrentSpoke = 0;
    }
}

void QtWaitingSpinner::rotate()
{
    if (++m_iCurrentSpoke >= m_iSpokeCount)
        m_iCurrentSpoke = 0;
    update();
}

QColor QtWaitingSpinner::SpokeColor(int distance, int spokes, double trailFadePercent, double floorPercent,
                                    const QColor &base)
{
    if (distance == 0)
        return base;
    const double floor = floorPercent / 100.0;
    // Number of spokes behind the bright one that still fade: with 12 spokes and 50 percent, 11 *
    // 0.5 = 5.5, rounded up to 6.
    const int reach = int(std::ceil((spokes - 1) * trailFadePercent / 100.0));
    QColor color = base;
    if (distance > reach) {
        color.setAlphaF(std::clamp(floor, 0.0, 1.0));
        return color;
    }
    // Dividing by reach + 1 keeps the last fading spoke just above the floor. For full opacity,
    // floor 0 and reach 6, distance 3 gets 1 - 3/7, about 0.57.
    const double step = (base.alphaF() - floor) / (reach + 1);
    color.setAlphaF(std::clamp(base.alphaF() - step * distance, 0.0, 1.0));
    return color;
}

void QtWaitingSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_iCurrentSpoke >= m_iSpokeCount)
        m_iCurrentSpoke = 0;
    painter.setPen(Qt::NoPen);
    const int centre = m_iHubRadius + m_iSpokeLength;
    for (int i = 0; i < m_iSpokeCount; ++i) {
        painter.save();
        // Moves the origin to the centre, turns, then steps out past the hub, so each spoke is the
        // same rectangle along the x axis. The save and restore keep the turns from adding up.
        painter.translate(centre, centre);
        painter.rotate(360.0 * i / m_iSpokeCount);
        painter.translate(m_iHubRadius, 0);
        // Counts backwards around the ring: with spoke 1 current, spoke 10 of 12 gives -9 + 12 =
        // 3.
        int distance = m_iCurrentSpoke - i;
        if (distance < 0)
            distance += m_iSpokeCount;
        painter.setBrush(SpokeColor(distance, m_iSpokeCount, m_dbTrailFade, m_dbTrailFloorOpacity, m_Color));
        painter.drawRoundedRect(QRect(0, -(m_iSpokeWidth / 2), m_iSpokeLength, m_iSpokeWidth), m_dbCornerRoundness,
                                m_dbCornerRoundness, Qt::RelativeSize);
        painter.restore();
    }
}
