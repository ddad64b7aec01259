/*
 * Draws the trigger target and separates releases on its close cross from ordinary clicks. Enter
 * and leave keep the hover flag that paintEvent reads, and a release records its position before
 * clicked() can fire.
 */
#include "core/triggers/clause/dialog/cJxClosableBtn.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/clause/dialog/ClauseDialogLook.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

cJxClosableBtn::cJxClosableBtn(const QString &iconPath, int iconWidth, int iconHeight, QWidget *parent)
    : QPushButton(parent)
    , m_strIcon(iconPath)
    , m_iIconWidth(iconWidth)
    , m_iIconHeight(iconHeight)
{
    InitPictures();
}

bool cJxClosableBtn::HitCloseCross(const QPoint &point) const
{
    return point.x() >= width() - 10 && point.x() <= width() - 4 && point.y() >= 2 && point.y() <= 8;
}

void cJxClosableBtn::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    m_fInside = true;
    update();
    emit sig_Touched(this);
}

void cJxClosableBtn::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_fInside = false;
    update();
}

void cJxClosableBtn::mouseReleaseEvent(QMouseEvent *event)
{
    m_lastRelease = event->pos();
    // Read before the base handler runs, because that handler clears the down state.
    const bool onCross = isDown() && HitCloseCross(event->pos());
    QPushButton::mouseReleaseEvent(event);
    // Comes after the base handler, so a left release on the cross emits clicked() first and then
    // this signal.
    if (onCross)
        emit sig_CloseClicked(this);
}

void cJxClosableBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r(0, 0, width() - 1, height() - 1);
    const ClauseDialogLook &look = m_pLook ? *m_pLook : AnalyserClauseLook();
    // Pressed wins over hovering.
    painter.fillRect(r, isDown() ? look.down : m_fInside ? look.hover : look.normal);
    clausepaint::DrawCloseCross(painter, r);

    // Centres the icon in the left quarter: width 120 with a 16-pixel icon gives 15 - 7 = 8. The
    // caption is centred between icon and cross.
    const int x = width() / 4 / 2 - (m_iIconWidth - 1) / 2;
    const int y = (r.top() + r.bottom()) / 2 - (m_iIconHeight - 1) / 2;
    painter.drawPixmap(QRect(x, y, m_iIconWidth, m_iIconHeight), QPixmap(m_strIcon));
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(x + m_iIconWidth - 1, r.top()), QPoint(r.right() - 9, r.bottom())), Qt::AlignCenter,
                     text());
}
