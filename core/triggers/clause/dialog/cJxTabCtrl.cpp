/*
 * Accepts mouse presses without passing them to QTabWidget's own handler.
 */
#include "core/triggers/clause/dialog/cJxTabCtrl.h"

#include <QMouseEvent>

cJxTabCtrl::cJxTabCtrl(QWidget *parent)
    : QTabWidget(parent)
{
}

void cJxTabCtrl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}
