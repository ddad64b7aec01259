#pragma once
// The command monitor: the history of answered remote commands, the choice of host (TCP port or
// the outside RPC library, in place of the local socket), and a command box, filled by hand or
// from templates of the command tree, whose commands are sent as if a client had sent them.
// Deletes itself when closed; the server and its hosts keep running.

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class JxVISAMonitorDlg;
}
class JxVISAPrivate;
class QModelIndex;

class JxVISAMonitorDlg : public QDialog
{
    Q_OBJECT
public:
    explicit JxVISAMonitorDlg(QWidget *parent);
    ~JxVISAMonitorDlg() override;

    // Saved host settings: kind 4 checks TCP, 8 gRPC (any other kind neither); the address is
    // selected in the address list (its first entry, the loopback address, when absent; a saved
    // "0.0.0.0" is added to the list); the port is shown clamped to 5025 ... 5050. A host that
    // listens keeps its choice shown.
    void setConfig(uint uiHostType, const QString &strIP, ushort uiPort);
    // Saved command lines, appended to the command box (which keeps at most 10).
    void appendCommands(const QStringList &strCommands);

    // The command box's entries, newest first, at most 10.
    QStringList commandList() const;

signals:
    // A host was started from the dialog: 4 TCP or 8 RPC, with its address and port.
    void saveConfig(uint uiHostType, QString strIP, ushort uiPort);
    // The command box's entries after every sent command.
    void saveCommand(QStringList strCommandList);

private slots:
    void on_btnStartStop_clicked();
    void on_btnQuery_clicked();
    void on_cbTemplate_currentIndexChanged(int index);
    void on_btnClearResult_clicked();

private:
    // Connected in the constructor (not by name): the history's new rows, the chosen history row.
    void on_ScrollResultToBottom();
    void on_ResultSelectionChanged(const QModelIndex &current);

    void fillAddressList();
    void fillTemplates();
    void refreshHostState();
    void sendCommand(const QString &text);
    void rememberCommand(const QString &text);
    void warnStartFailed(const QString &detail);

    std::unique_ptr<Ui::JxVISAMonitorDlg> ui;
    bool m_templatesReady = false;
    JxVISAPrivate *m_server;  // the process's server at construction, not owned
};
