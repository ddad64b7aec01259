/*
 * Keeps a small window open for as long as the focus is inside it. Focus changes, the mouse
 * leaving and the timer all end in CheckExit(), which either starts another 300 ms wait or closes
 * the window and queues its deletion; Escape closes it directly. ShowBelow() asks for the focus,
 * without which the next check would close the window.
 */
#include "apps/mixscope/logicanalyser/SearchPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

SearchPopup::SearchPopup(QWidget *bar)
    : QWidget(bar, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint)
{
    // Deletion is left to deleteLater() in CheckExit() and keyPressEvent(), since both can run
    // inside the window's own event handlers.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_exitCheckTimer.setSingleShot(true);
    connect(&m_exitCheckTimer, &QTimer::timeout, this, &SearchPopup::on_ExitCheckTimer);
    connect(qApp, &QApplication::focusChanged, this, &SearchPopup::OnFocusChanged);
}

SearchPopup::~SearchPopup()
{
    // QWidget's destructor moves the focus as it takes the children down, when only its own
    // part of the object is left; the application would still call OnFocusChanged then.
    disconnect(qApp, &QApplication::focusChanged, this, &SearchPopup::OnFocusChanged);
}

void SearchPopup::on_ExitCheckTimer()
{
    CheckExit();
}

void SearchPopup::OnFocusChanged(QWidget *, QWidget *now)
{
    if (isVisible() && !(now && (now == this || isAncestorOf(now))))
        CheckExit();
}

void SearchPopup::ShowBelow(QWidget *anchor)
{
    if (anchor)
        move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    show();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void SearchPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(186, 253, 197));
    // An outline reaches one pixel past the rectangle's width and height, so without the -1 the
    // right and bottom edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SearchPopup::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    CheckExit();
}

void SearchPopup::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    CheckExit();
}

void SearchPopup::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    m_exitCheckTimer.stop();
}

void SearchPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_exitCheckTimer.stop();
        close();
        deleteLater();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SearchPopup::CheckExit()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus))) {
        m_exitCheckTimer.start(kExitCheckMs);
        return;
    }
    m_exitCheckTimer.stop();
    close();
    deleteLater();
}
