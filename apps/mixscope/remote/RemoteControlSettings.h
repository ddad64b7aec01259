#pragma once
// The main window's side of remote control: preparing the server when the window is built, the
// command monitor it opens, and the monitor's settings in "UserEnv_LA.kzr" (host kind, address,
// port and the monitor's command lines). The main window's slots forward here.

#include "core/remote/JxVISAMonitorDlg.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class JsonSchemaTable;
class JxVISA;
class QWidget;

// The command line's choice of server: "host" (type) and "port".
struct RemoteServerOptions
{
    QString host;
    quint16 port = 0;
};

class RemoteControlSettings : public QObject
{
    Q_OBJECT
public:
    explicit RemoteControlSettings(QObject *parent = nullptr);

    // The document folder + "/Mirel/ZUV/UserEnv_LA.kzr", cleaned; empty without a document folder.
    static QString settingsPath();

    // Hands the server the command tree and the schema table their rows, and names the working
    // folder as what a network client's file commands reach; then, with options,
    // starts the RPC host for a host "grpc" (any letter case) and, when that starts, stores it
    // as the saved host (with rpcHostAddress); otherwise, and for any other host, starts the local socket. Without
    // options no host is started.
    void prepareServer(JxVISA &server, JsonSchemaTable &schemas, const RemoteServerOptions *options);

    // Opens the command monitor, or raises the one open. It starts from the saved settings and
    // command lines, and what it reports is stored.
    JxVISAMonitorDlg *showMonitor(QWidget *parent);
    JxVISAMonitorDlg *monitor() const { return m_monitor; }

    // Host kinds 4 ("TCP") and 8 ("gRPC") are stored, others not.
    void on_VISAMonitorSaveConfig(uint uiHostType, const QString &strIP, ushort uiPort);
    // The count, then item n under "LA_JXVISA_CMD_ITEM#n"; items of a longer earlier list stay.
    void on_VISAMonitorSaveCommand(const QStringList &strCommands);

    // True only when host, address and port were all found. "TCP" gives 4 and "gRPC" 8
    // (case-sensitive), any other text leaves the host kind as it was; the port is the low 16 bits
    // of the stored number. Outputs untouched when the file cannot be opened.
    bool readVisaSettings(uint &uiHostType, QString &strIP, ushort &uiPort) const;
    // The saved command lines, as many as the stored count (empty lines included).
    QStringList readVisaCommandItems() const;

    // The address stored with an RPC host started from the command line: the one the file holds
    // (an earlier "0.0.0.0", or the user's choice), else the loopback address "127.0.0.1".
    QString rpcHostAddress() const;

private:
    QPointer<JxVISAMonitorDlg> m_monitor;
};
