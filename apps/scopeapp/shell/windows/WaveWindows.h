// The waveform windows' life cycle part of the main window: a new window in a tab of its own, the
// switch to another window and the close of a tab. The list of windows and the lock the library
// threads take stay the window's; this part works on them. The main window's members of the same
// names hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <QList>

#include <atomic>
#include <functional>

class QMutex;
class QReadWriteLock;
class QString;
class WfmSubWnd;
struct MEAS_SETTINGS;

class WaveWindows
{
public:
    // The window's state this part works on.
    struct WindowList
    {
        QList<WfmSubWnd *> &windows;
        QReadWriteLock &guard;            // held while a library thread uses a window
        std::atomic<WfmSubWnd *> &active; // the window the library threads see
        int &forcedIndex;
        bool &closingTab;                 // a tab is being removed: current-tab notices are ignored
        int &untitled;                    // windows without a file created in this run
        QMutex &measSettingsLock;
        const MEAS_SETTINGS &sharedMeasSettings;
    };

    // What the part asks of the window.
    struct WindowHooks
    {
        std::function<bool()> closing;
        std::function<int()> hardwareChannelCount;
        std::function<int()> deviceCount;
        std::function<bool()> demoMode;
        std::function<QString(const QString &)> tabText;
        // The new window's signals reach the window's slots.
        std::function<void(WfmSubWnd *)> attachWindow;
        std::function<void(int)> setForcedWindowIndex;
        std::function<void()> publishActiveWindow;
        std::function<void()> requestRedraw;
        // After a switch: every panel from the window's settings.
        std::function<void()> afterSelect;
    };

    WaveWindows(ScopeSession &session, WindowList list, WindowHooks hooks);

    // At most ten windows at a time: null when that many are open.
    WfmSubWnd *addWaveWindow(const QString &name);
    void SelectWaveWindow(int index, int previousIndex, int closedIndex);
    void on_tbWaveWnd_currentChanged(int index);
    void on_tbWaveWnd_tabCloseRequested(int index);

private:
    ScopeSession &m_session;
    WindowList m_list;
    WindowHooks m_hooks;
};
