/*
 * Ties closing to the mouse and the focus: leaving starts the close test, entering stops it, and
 * Escape or a focus loss outside closes through CloseAndDelete, which closeEvent can still veto by
 * way of RefusesClose.
 */
#include "apps/scopeapp/dialogs/PopupPanel.h"

#include <QCloseEvent>
#include <QKeyEvent>

PopupPanel::PopupPanel(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint),
      m_closeTimer(this, [this] { on_CloseTimer(); })
{
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
}

void PopupPanel::CloseAndDelete()
{
    m_closeTimer.stop();
    // close() returns false when closeEvent ignored the event, so a refused close leaves the panel
    // alive instead of deleting it.
    if (close())
        deleteLater();
}

void PopupPanel::enterEvent(QEvent *event)
{
    m_fMouseInside = true;
    m_closeTimer.stop();
    QWidget::enterEvent(event);
}

void PopupPanel::leaveEvent(QEvent *event)
{
    m_fMouseInside = false;
    m_closeTimer.start();
    QWidget::leaveEvent(event);
}

void PopupPanel::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (!m_fMouseInside && !KeepsOpenOnFocusOut())
        CloseAndDelete();
}

void PopupPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        CloseAndDelete();
        return;
    }
    event->ignore();
}

void PopupPanel::closeEvent(QCloseEvent *event)
{
    if (RefusesClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
