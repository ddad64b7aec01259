// The cursor panel part of the main window: the Cursor tab's four cursor groups, each with its
// mode, readouts, tracking and target channel. It fills the session's cursor group; the main
// window's slots of the same names hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

class QAction;
class Ui_MainWindow;

class CursorPanel
{
public:
    explicit CursorPanel(ScopeSession &session);

    void RefreshCursorPanel(int iUpdateType);
    void on_CursorIdxMenuTriggered(QAction *action);
    void on_CursorMenuTriggered(QAction *action);
    void on_HCsrInfoMenuTriggered(QAction *action);
    void on_VCsrInfoMenuTriggered(QAction *action);
    void on_CsrTrackMenuTriggered(QAction *action);
    void on_CsrTargetMenuTriggered(QAction *action);

private:
    ScopeSession &m_session;
    Ui_MainWindow *ui;
};
