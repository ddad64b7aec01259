// The display panel part of the main window: the Display tab's interpolation, draw type,
// persistence (with the High Update Rate mode and its report of the settings it changed) and
// zoom view. It fills the session's display group; the main window's slots of the same names
// hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <QString>

class QAction;
class Ui_MainWindow;

class DisplayPanel
{
public:
    explicit DisplayPanel(ScopeSession &session);

    void RefreshDisplayPanel(int iUpdateType);
    void on_DisplayIntpMenuTriggered(QAction *action);
    void on_DisplayDrawTypeMenuTriggered(QAction *action);
    void on_DisplayPersistMenuTriggered(QAction *action);
    void on_DisplaypZoomViewMenuTriggered(QAction *action);
    // The High Update Rate report: one line per listed setting that differs.
    static QString DescribeHURChanges(const CtrlPanelParam &before, const CtrlPanelParam &after);

private:
    ScopeSession &m_session;
    Ui_MainWindow *ui;
};
