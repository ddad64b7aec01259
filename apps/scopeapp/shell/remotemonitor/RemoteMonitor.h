// The remote-control monitor part of the main window: the monitor dialog the ribbon's button
// opens and the monitor's settings in the user environment file. The main window's members of the
// same names hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class JxVISAMonitorDlg;

class RemoteMonitor
{
public:
    // attachDialog joins a new monitor dialog's save requests to the window's slots.
    RemoteMonitor(ScopeSession &session, std::function<void(JxVISAMonitorDlg *)> attachDialog);

    void on_btnVISAMonitor_clicked();
    bool LoadRemoteMonitorConfig(int &hostType, QString &address, ushort &port);
    QStringList LoadRemoteCommandTemplates();
    void on_VISAMonitorSaveCommand(QStringList strCommands);
    void on_VISAMonitorSaveConfig(int hostKind, const QString &address, int port);

private:
    ScopeSession &m_session;
    std::function<void(JxVISAMonitorDlg *)> m_attachDialog;
    QPointer<QWidget> visaMonitorDlg;  // the open monitor dialog, at most one
};
