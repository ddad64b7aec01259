/*
 * Covers a dialog with a half-transparent shade and runs a spinner on it from construction on. The
 * size is taken from the dialog once, in the constructor, and a null dialog gives an empty
 * overlay. Painting draws the shade first and the status text over it, while the spinner is a
 * child widget that paints itself.
 */
#include "apps/mixscope/widgets/JxBusyWidget.h"

#include "apps/mixscope/widgets/QtWaitingSpinner.h"

#include <QPainter>

JxBusyWidget::JxBusyWidget(QWidget *dialog)
    : QWidget(dialog, Qt::FramelessWindowHint), m_pSpinner(new QtWaitingSpinner(this))
{
    setGeometry(0, 0, dialog ? dialog->width() : 0, dialog ? dialog->height() : 0);
    m_pSpinner->setCornerRoundness(70);
    m_pSpinner->setTrailFloorOpacity(15);
    m_pSpinner->setTrailFadePercent(70);
    m_pSpinner->setSpokeCount(12);
    m_pSpinner->setSpokeLength(10);
    m_pSpinner->setSpokeWidth(5);
    m_pSpinner->setHubRadius(10);
    m_pSpinner->setTurnsPerSecond(1);
    m_pSpinner->setSpinnerColor(QColor(0, 162, 232));
    CenterSpinnerIn(rect());
    m_pSpinner->start();
}

JxBusyWidget::~JxBusyWidget()
{
    delete m_pSpinner;
}

void JxBusyWidget::SetBusyText(const QString &text)
{
    m_strText = text;
    update();
}

// Uses the spinner's size at the time of the call. For an area from 0 to 199 and a spinner 41
// wide, x is 99 - 20 = 79.
void JxBusyWidget::CenterSpinnerIn(const QRect &area)
{
    m_pSpinner->move((area.left() + area.right()) / 2 - (m_pSpinner->width() - 1) / 2,
                     (area.top() + area.bottom()) / 2 - (m_pSpinner->height() - 1) / 2);
}

void JxBusyWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor shade = palette().color(QPalette::Dark);
    shade.setAlpha(150);
    painter.fillRect(rect(), shade);
    if (!m_strText.isEmpty())
        painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignBottom, m_strText);
}
