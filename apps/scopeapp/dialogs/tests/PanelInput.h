#pragma once
// What the dialog tests do to a panel as its user does: choose a menu's entry by its text, turn
// the mouse wheel over a widget by whole notches (positive: away from the user), and leave a
// panel for one of its open menus.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace panelinput {

inline void Trigger(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text) {
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

inline void Wheel(QWidget *w, int notches)
{
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Shows the panel at (100, 100), then the mouse leaves it for its menu, opened at `at`, and rests
// at `inside` (in the menu's coordinates).
inline void LeaveOntoMenu(QWidget *panel, QMenu *menu, const QPoint &at, const QPoint &inside)
{
    panel->move(100, 100);
    panel->show();
    QTest::qWait(0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel, &leave);
    menu->popup(at);
    QTest::qWait(0);
    QCursor::setPos(menu->mapToGlobal(inside));
}

} // namespace panelinput
