// The keyboard and mouse-wheel part of the main window: the shortcut keys (open, save, panels,
// run/stop), the debug keys (channel spread, all channels, trigger type, firmware value), and the
// wheel steps and right clicks on the panel buttons the window watches. The main window's
// keyPressEvent and eventFilter hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <QList>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QObject;
class QToolButton;
class QWidget;

class KeyControls
{
public:
    // The watched threshold buttons and the channel or pattern entry each one steps.
    struct WatchedButtons
    {
        const QList<QWidget *> &thresholdButtons;
        const QList<int> &thresholdButtonChannels;
        const QList<QWidget *> &patternThresholdButtons;
        const QList<int> &patternThresholdIndexes;
    };

    // What the part asks of the window: its channel buttons, the slots the keys and wheel steps
    // reach, and the buttons that also see the wheel event themselves with the step they take.
    struct WindowHooks
    {
        std::function<QList<QToolButton *>()> channelButtons;
        std::function<void(int index, int delta)> thresholdWheel;
        std::function<void(int channel, int delta)> channelWheel;
        std::function<void(int channel)> channelRightClick;
        std::vector<std::pair<const QObject *, std::function<void(int delta)>>> passOnWheel;
        std::function<void()> openFile;
        std::function<void()> saveAs;
        std::function<void()> runStop;
        std::function<void(int windowIndex, int mask)> refreshPanels;
        std::function<QMenu *()> trigTypeMenu;
        std::function<QAction *(QMenu *)> currentTrigTypeAction;
        std::function<void(QAction *)> trigTypeTriggered;
    };

    KeyControls(ScopeSession &session, WatchedButtons buttons, WindowHooks hooks);

    // True when the event was taken; false when the window's own filter goes on with it.
    bool eventFilter(QObject *watched, QEvent *event);
    void keyPressEvent(QKeyEvent *event);

private:
    ScopeSession &m_session;
    WatchedButtons m_buttons;
    WindowHooks m_hooks;
};
