// The painting of the clause diagram: legends, the trigger, link and chain arrows, the link
// preview and the labels of the state boxes. Painted on the dialog, behind its child widgets.
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/clause/dialog/cJxClosableBtn.h"

#include <QLabel>
#include <QPainter>

using namespace jx::triggers;

namespace {

const QColor kTrueColour(0, 0, 255);
const QColor kFalseColour(0, 125, 0);
const QColor kTriggerColour(200, 0, 0);
const QColor kPreviewColour(10, 100, 250);
const QColor kLabelColour(236, 128, 9);

QPen DiagramPen(const QColor &colour, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(colour, 2, style, Qt::SquareCap, Qt::BevelJoin);
}

void ArrowRight(QPainter &painter, QPoint end)
{
    // The tip stays two pixels short of end, which leaves room for the width of the pen.
    const QPoint tip = end + QPoint(-2, 0);
    painter.drawLine(tip, end + QPoint(-7, -6));
    painter.drawLine(tip, end + QPoint(-7, 6));
}

void ArrowLeft(QPainter &painter, QPoint end)
{
    const QPoint tip = end + QPoint(1, 0);
    painter.drawLine(tip, end + QPoint(6, -6));
    painter.drawLine(tip, end + QPoint(6, 5));
}

void ArrowDown(QPainter &painter, QPoint end)
{
    const QPoint tip = end + QPoint(0, -2);
    painter.drawLine(tip, end + QPoint(-6, -7));
    painter.drawLine(tip, end + QPoint(6, -7));
}

int MidY(const QRect &r)
{
    return (r.top() + r.bottom()) / 2;
}

int MidX(const QRect &r)
{
    return (r.left() + r.right()) / 2;
}

// The arrow fills the left half and the text the right: for x 190 to 289 the middle is 239 and the
// text starts at 244. The caller's pen is put back because the same colour goes on to draw the
// connectors.
void Legend(QPainter &painter, const QRect &r, const QString &text)
{
    const QPoint middle(MidX(r), MidY(r));
    painter.drawLine(QPoint(r.left(), middle.y()), middle);
    ArrowRight(painter, middle);
    const QPen pen = painter.pen();
    painter.setPen(QPen(QColor(0, 0, 0)));
    painter.drawText(QRect(QPoint(middle.x() + 5, r.top()), r.bottomRight()), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(pen);
}

void ToTrigger(QPainter &painter, const QRect &box, const QRect &trigger)
{
    // The bend lies halfway between box and trigger: a box ending at 149 and a trigger starting at
    // 190 put it at x 169.
    const int x = (box.right() + trigger.left()) / 2;
    const QPoint points[] = {{box.right(), MidY(box)}, {x, MidY(box)}, {x, MidY(trigger)}, {trigger.left(), MidY(trigger)}};
    painter.drawPolyline(points, 4);
    ArrowRight(painter, points[3]);
}

// A self-loop at the top right of the box, or a connector through the lane of box i.
void ToLink(QPainter &painter, int i, const QRect &box, int target, const QRect &to)
{
    if (target == i) {
        // A box 28 high gives a quarter of 7 and a side of 14, which centres the arc on the box's
        // top right corner. Qt counts angles in sixteenths of a degree, so the arc runs from six
        // o'clock counterclockwise by 270 degrees to nine o'clock. The open quarter is the one
        // over the box, and the arrow stroke sits where the arc comes back to its top edge.
        const int quarter = box.height() / 4;
        const int side = (box.height() + 1) / 2;
        painter.drawArc(QRect(box.right() - quarter, box.top() - quarter, side, side), -90 * 16, 270 * 16);
        const QPoint from(box.right() - quarter, box.top() - 2);
        painter.drawLine(from, from + QPoint(-5, -5));
        return;
    }
    // Each source box has its own lane, 10 pixels out for box 0 and 37 for box 9, so the vertical
    // parts of different links do not cover each other. Links to an earlier box run at the left,
    // links to a later one at the right.
    const int offset = 10 + 3 * i;
    if (target < i) {
        const int lane = box.left() - offset;
        const QPoint points[] = {{box.left(), MidY(box)}, {lane, MidY(box)}, {lane, MidY(to)}, {to.left(), MidY(to)}};
        painter.drawPolyline(points, 4);
        ArrowRight(painter, points[3]);
    } else {
        const int lane = box.right() + offset;
        const QPoint points[] = {{box.right(), MidY(box)}, {lane, MidY(box)}, {lane, MidY(to)}, {to.right(), MidY(to)}};
        painter.drawPolyline(points, 4);
        ArrowLeft(painter, points[3]);
    }
}

} // namespace

// Reads positions from the child widgets and shifts them by origin, because the painter works in
// the dialog's coordinates while the widgets are placed in the diagram's. SetupClauseUI creates
// triggerButton after runLabel and the boxes, so testing that pointer covers them as well.
// Triggers, false links, the true chain and the preview are drawn in that order, later lines over
// earlier ones.
void VirtualClauseTrig_UI::DrawStateDiagram(QPainter &painter)
{
    if (!diagram || !diagram->isVisible() || !triggerButton)
        return;
    const QPoint origin = diagram->mapTo(this, QPoint(0, 0));
    auto placed = [&](const QWidget *widget) { return widget->geometry().translated(origin); };
    auto legendRect = [&](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom)).translated(origin);
    };
    const QRect trigger = placed(triggerButton);
    const QPen saved = painter.pen();

    painter.setPen(DiagramPen(kTriggerColour));
    Legend(painter, legendRect(190, 120, 289, 147), tr("Trigger"));
    for (int i = 0; i < kBoxCount; ++i)
        if (boxes[i]->m_fInUse && boxes[i]->m_fTrigger)
            ToTrigger(painter, placed(boxes[i]), trigger);

    painter.setPen(DiagramPen(kFalseColour));
    Legend(painter, legendRect(190, 85, 289, 112), tr("False"));
    for (int i = 0; i < kBoxCount; ++i) {
        const int link = boxes[i]->m_iLink;
        if (boxes[i]->m_fInUse && link >= 0 && link < kBoxCount)
            ToLink(painter, i, placed(boxes[i]), link, placed(boxes[link]));
    }

    painter.setPen(DiagramPen(kTrueColour));
    Legend(painter, legendRect(190, 50, 289, 77), tr("True"));
    // The chain starts at the Run label and joins each box in use to the one before it, skipping
    // boxes that are not in use.
    QRect previous = placed(runLabel);
    for (int i = 0; i < kBoxCount; ++i) {
        if (!boxes[i]->m_fInUse)
            continue;
        const QRect box = placed(boxes[i]);
        const QPoint end(MidX(box), box.top());
        painter.drawLine(QPoint(MidX(previous), previous.bottom()), end);
        ArrowDown(painter, end);
        previous = box;
    }

    // Between the first and second click of a link, shows where it would go. The trigger takes
    // precedence over a box, as hoverBox may still hold the last box touched.
    if (linkSource >= 0 && linkSource < kBoxCount && boxes[linkSource]->m_fInUse) {
        painter.setPen(DiagramPen(kPreviewColour, Qt::DotLine));
        const QRect source = placed(boxes[linkSource]);
        if (hoverTrigger)
            ToTrigger(painter, source, trigger);
        else if (hoverBox >= 0 && hoverBox < kBoxCount)
            ToLink(painter, linkSource, source, hoverBox, placed(boxes[hoverBox]));
    }

    painter.setPen(saved);
    const ClauseTrigRecord *working = clause ? &clause->m_Record : nullptr;
    if (!working)
        return;
    painter.setPen(QPen(kLabelColour));
    for (int i = 0; i < kEventObjectCount; ++i) {
        const int state = boxes[i]->GetStateIndex();
        if (!boxes[i]->m_fInUse || boxKind[i] != kStateBox || state < 0 || state >= kOrdinaryStateCount)
            continue;
        const uint16_t w = working->program.states[state].a.control;
        const QRect box = placed(boxes[i]);
        // For a box 100 wide a third is 33, so each label area is 39 wide: T1 and T2 share the
        // right one and C1 and C2 the left one, told apart by their alignment.
        const int third = box.width() / 3;
        const QRect timers(box.right() - (third + 5), box.bottom() + 1, third + 6, 13);
        const QRect counters(box.left(), box.bottom() + 1, third + 6, 13);
        if (w & ctl::kResetTimer1)
            painter.drawText(timers, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("T1"));
        if (w & ctl::kResetTimer2)
            painter.drawText(timers, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("T2"));
        if (w & ctl::kResetCounter1)
            painter.drawText(counters, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("C1"));
        if (w & ctl::kResetCounter2)
            painter.drawText(counters, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("C2"));
    }
    painter.setPen(saved);
}
