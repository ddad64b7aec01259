/*
 * Paints one diagram box and turns pointer events into the signals the dialog acts on. Entering
 * the box sets the hover flag and emits sig_Touched; a release emits a click or close-click only
 * while that flag is set and the box has a state. The object slots are a packed list that ends at
 * the first -1, and adding, removing, counting and masking all rely on that. Most setters change
 * fields without repainting; SetTimerMarks is the one that calls update().
 */
#include "core/triggers/clause/dialog/cClauseObjBtn.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/clause/dialog/ClauseDialogLook.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace clausepaint {

const QColor kConditionTrue(34, 177, 36);
const QColor kConditionFalse(255, 0, 0);

void DrawCloseCross(QPainter &painter, const QRect &r)
{
    const QPixmap cross(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png"));
    painter.drawPixmap(QRect(r.right() - 9, r.top() + 2, 7, 7), cross, QRect(0, 0, 12, 12));
}

} // namespace clausepaint

namespace {
const QColor kCheckedFrame(153, 204, 255);
const QColor kConnector(7, 142, 47);

QColor MarkColour(int code)
{
    // Code 2 is green; a different nonzero code is red. Code 0 does not get here, because
    // paintEvent skips the label of an unset mark.
    return code == 2 ? clausepaint::kConditionTrue : clausepaint::kConditionFalse;
}
} // namespace

cClauseObjBtn::cClauseObjBtn(QWidget *parent)
    : QPushButton(parent)
{
    InitPictures();
    // The array has no initialiser in the class, and ObjectCount needs the -1 entries to find the
    // end of the list.
    std::fill(m_iObjects, m_iObjects + kObjectSlots, -1);
}

void cClauseObjBtn::SetObjectAt(int slot, int id)
{
    // Writes the slot as given, -1 included. A -1 in front of used slots hides them from
    // ObjectCount, and AddObject would fill that gap first.
    if (slot >= 0 && slot < kObjectSlots)
        m_iObjects[slot] = id;
}

int cClauseObjBtn::GetObjectAt(int slot) const
{
    return slot >= 0 && slot < kObjectSlots ? m_iObjects[slot] : -1;
}

bool cClauseObjBtn::AddObject(int id)
{
    if (id < 0)
        return false;
    // The count of leading used slots is also the index of the first free one: {4, 7, -1, ...}
    // gives 2.
    const int free = ObjectCount();
    if (free >= kObjectSlots)
        return false;
    m_iObjects[free] = id;
    return true;
}

bool cClauseObjBtn::RemoveObjectAt(int slot)
{
    if (slot < 0 || slot >= kObjectSlots || m_iObjects[slot] == -1)
        return false;
    // Closes the gap so the list stays packed: removing slot 1 of {4, 7, 9, -1, ...} leaves {4, 9,
    // -1, ...}. For slot 9 the copied range is empty.
    std::copy(m_iObjects + slot + 1, m_iObjects + kObjectSlots, m_iObjects + slot);
    m_iObjects[kObjectSlots - 1] = -1;
    return true;
}

int cClauseObjBtn::ObjectCount() const
{
    return int(std::find(m_iObjects, m_iObjects + kObjectSlots, -1) - m_iObjects);
}

uint32_t cClauseObjBtn::ObjectMask() const
{
    uint32_t mask = 0;
    // Ids of 32 and above have no bit in the mask, and shifting by them would be undefined. Ids 0
    // and 3 give 0x9.
    for (int slot = 0; slot < ObjectCount(); ++slot)
        if (m_iObjects[slot] >= 0 && m_iObjects[slot] < 32)
            mask |= 1u << m_iObjects[slot];
    return mask;
}

void cClauseObjBtn::SetTimerMarks(uint16_t marks)
{
    // 0x0302 gives timer 1 the mark 2 and timer 2 the mark 3.
    const int first = marks & 0xFF;
    const int second = marks >> 8;
    if (first == m_iTimer1Mark && second == m_iTimer2Mark)
        return;
    m_iTimer1Mark = first;
    m_iTimer2Mark = second;
    if (isVisible())
        update();
}

void cClauseObjBtn::Reset()
{
    // The link, the link and editor flags, the trigger flag and the checked state are not touched,
    // and no repaint is requested.
    m_fInUse = 0;
    std::fill(m_iObjects, m_iObjects + kObjectSlots, -1);
    m_iState = -1;
    m_iTimer1Mark = 0;
    m_iTimer2Mark = 0;
    m_iAndFlag = 0;
}

int cClauseObjBtn::HitArea(const QPoint &point) const
{
    if (!rect().contains(point))
        return -1;
    // At width 80, x up to 65 is the body and 66 to 79 the strip.
    if (point.x() <= width() - 15)
        return 0;
    return point.y() <= height() / 2 ? 1 : 2;
}

void cClauseObjBtn::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    // A second enter without a leave in between does not emit sig_Touched again.
    if (m_fHovered)
        return;
    setMouseTracking(true);
    emit sig_Touched(this);
    m_fHovered = 1;
}

void cClauseObjBtn::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_fHovered = 0;
    setMouseTracking(false);
}

void cClauseObjBtn::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    // QPushButton goes down for the left button only; this shows the pressed fill for the other
    // buttons too.
    setDown(true);
    m_iPressX = qRound(event->localPos().x());
    m_iPressY = qRound(event->localPos().y());
}

void cClauseObjBtn::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    setDown(false);
    if (!m_fHovered || m_iState == -1)
        return;
    const int area = HitArea(event->pos());
    // Both halves of the strip close the box. When the box is not closable, a release there counts
    // as an ordinary click.
    if ((area == 1 || area == 2) && m_fClosable)
        emit sig_CloseClicked(this);
    else
        emit sig_Clicked(this);
}

void cClauseObjBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r(0, 0, width() - 1, height() - 1);
    // A closable box keeps its right 9 pixels clear of the AND picture, since the cross is drawn
    // there.
    const int xr = m_fClosable ? r.right() - 9 : r.right();
    const int midX = (r.left() + r.right()) / 2;
    const int midY = (r.top() + r.bottom()) / 2;

    const ClauseDialogLook &look = m_pLook ? *m_pLook : AnalyserClauseLook();
    // Pressed wins over the editor's mark.
    painter.fillRect(r, isDown() ? look.down : m_fEditorOpen ? look.active : look.normal);
    if (isChecked()) {
        QPen frame(kCheckedFrame, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(frame);
        painter.drawRect(r);
    }
    if (m_fClosable)
        clausepaint::DrawCloseCross(painter, r);

    const bool marked = (m_iTimer1Mark != 0 || m_iTimer2Mark != 0) && m_iState != -1;
    painter.setPen(Qt::black);
    if (!marked) {
        painter.drawText(r, Qt::AlignCenter, text());
        return;
    }
    painter.drawPixmap(QRect(xr - 24, midY - 8, 20, 16), QPixmap(QStringLiteral(":/icon/res/ClauseTimerAND.png")));
    painter.drawText(QRect(QPoint(r.left(), r.top() + 1), QPoint(midX, midY)), Qt::AlignCenter, text());

    // The connectors run from the caption and the timer labels to the picture's left edge. A
    // closable box of 102 x 42 has midX 50, midY 20 and xr 91, so the picture starts at 67, the
    // bend is at 58 and the lines leave at y 10 and 30.
    const int cx = (midX + xr - 24) / 2;
    const int y1 = (midY + r.top() + 1) / 2;
    const int y2 = (midY + r.bottom()) / 2;
    painter.setPen(kConnector);
    const QPoint first[] = {{midX, y1}, {cx, y1}, {cx, midY - 3}, {xr - 24, midY - 3}};
    const QPoint second[] = {{midX, y2}, {cx, y2}, {cx, midY + 3}, {xr - 24, midY + 3}};
    painter.drawPolyline(first, 4);
    painter.drawPolyline(second, 4);

    // Both labels share the lower left quarter, T1 aligned left and T2 aligned right, so they can
    // show together.
    const int labelWidth = midX - r.left() - 2;
    if (m_iTimer1Mark != 0) {
        painter.setPen(MarkColour(m_iTimer1Mark));
        painter.drawText(QRect(QPoint(r.left() + 3, midY - 1), QPoint(r.left() + 3 + labelWidth - 1, r.bottom() + 1)),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("T1"));
    }
    if (m_iTimer2Mark != 0) {
        painter.setPen(MarkColour(m_iTimer2Mark));
        painter.drawText(QRect(QPoint(r.left(), midY - 1), QPoint(r.left() + labelWidth - 1, r.bottom() + 1)),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("T2"));
    }
}
