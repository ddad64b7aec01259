#pragma once
// The control panel's pop-up panels (channel, reference, trigger-advanced): frameless, on top,
// closed by their close test once the mouse has left them, by a focus loss with the mouse
// outside, and by Escape; an ordinary close waits while something the panel opened is still up.

#include "apps/scopeapp/dialogs/PopupStyle.h"

#include <QWidget>

class PopupPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PopupPanel(QWidget *parent);

protected:
    // Stops the close test and closes (unless refused) and deletes the panel.
    void CloseAndDelete();
    // The close test's tick (every 500 ms while the mouse is outside).
    virtual void on_CloseTimer() = 0;
    // True while a focus loss must not close the panel (an input it opened has the focus).
    virtual bool KeepsOpenOnFocusOut() const { return false; }
    // True while an ordinary close is refused.
    virtual bool RefusesClose() const { return false; }

    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    PopupCloseTimer m_closeTimer;
    bool m_fMouseInside = false;
};
