// The remote-control monitor: its dialog (one at a time), and its host, address, port and
// command templates in the user environment file.

#include "apps/scopeapp/shell/remotemonitor/RemoteMonitor.h"

#include "apps/scopeapp/files/SettingsFiles.h"
#include "core/remote/JxVISAMonitorDlg.h"

RemoteMonitor::RemoteMonitor(ScopeSession &session, std::function<void(JxVISAMonitorDlg *)> attachDialog)
    : m_session(session), m_attachDialog(std::move(attachDialog))
{
}

void RemoteMonitor::on_btnVISAMonitor_clicked()
{
    m_session.noteOperation("on_btnVISAMonitor_clicked", 0, 0);
    // The QPointer turns null when the dialog is deleted, so a new one is built only when none
    // exists.
    if (visaMonitorDlg) {
        visaMonitorDlg->raise();
        visaMonitorDlg->activateWindow();
        return;
    }
    auto *monitor = new JxVISAMonitorDlg(m_session.window());
    visaMonitorDlg = monitor;
    // This 0 survives when the stored host is a name other than TCP or gRPC, since the loader then
    // leaves hostType untouched.
    int host = 0;
    QString address;
    ushort port = 0;
    LoadRemoteMonitorConfig(host, address, port);
    monitor->setConfig(uint(host), address, port);
    const QStringList templates = LoadRemoteCommandTemplates();
    if (!templates.isEmpty())
        monitor->appendCommands(templates);
    // Joined before show, so a save made in the dialog already finds its slots connected.
    m_attachDialog(monitor);
    monitor->show();
}

bool RemoteMonitor::LoadRemoteMonitorConfig(int &hostType, QString &address, ushort &port)
{
    QString host;
    if (!LoadUserEnv(QStringLiteral("DSO_JXVISA_HOST"), host, QString()))
        hostType = 4;
    else if (host == QLatin1String("TCP"))
        hostType = 4;
    else if (host == QLatin1String("gRPC"))
        hostType = 8;
    if (!LoadUserEnv(QStringLiteral("DSO_JXVISA_IP"), address, QString()))
        address = QStringLiteral("0.0.0.0");
    int value = 0;
    if (!LoadUserEnvInt(QStringLiteral("DSO_JXVISA_PORT"), value, 0))
        value = 5025;
    // Keeps the low 16 bits: a stored 70000 becomes 4464.
    port = ushort(value & 0xFFFF);
    return true;
}

QStringList RemoteMonitor::LoadRemoteCommandTemplates()
{
    QStringList out;
    int count = 0;
    if (!LoadUserEnvInt(QStringLiteral("DSO_JXVISA_CMD_COUNT"), count, 0))
        return out;
    // Items count from 1, as in DSO_JXVISA_CMD_ITEM#1. A missing item ends the list: with a count
    // of 3 and no item 2, one template is returned.
    for (int n = 1; n <= count; ++n) {
        QString text;
        if (!LoadUserEnv(QStringLiteral("%1#%2").arg(QStringLiteral("DSO_JXVISA_CMD_ITEM")).arg(n), text, QString()))
            break;
        out << text;
    }
    return out;
}

// The count is written first and bounds what the loader reads, so when five templates shrink to
// two, items 3 to 5 are no longer read.
void RemoteMonitor::on_VISAMonitorSaveCommand(QStringList strCommands)
{
    if (!SaveUserEnvInt(QStringLiteral("DSO_JXVISA_CMD_COUNT"), strCommands.size()))
        return;
    for (int i = 0; i < strCommands.size(); ++i)
        if (!SaveUserEnv(QStringLiteral("%1#%2").arg(QStringLiteral("DSO_JXVISA_CMD_ITEM")).arg(i + 1), strCommands.at(i)))
            return;
}

void RemoteMonitor::on_VISAMonitorSaveConfig(int hostKind, const QString &address, int port)
{
    m_session.noteOperation("on_VISAMonitorSaveConfig", hostKind, port);
    // Must stay the reverse of the mapping in LoadRemoteMonitorConfig. Kinds other than 4 and 8
    // give an empty name and store nothing.
    const QString type = hostKind == 4 ? QStringLiteral("TCP") : hostKind == 8 ? QStringLiteral("gRPC") : QString();
    if (type.isEmpty())
        return;
    if (!SaveUserEnv(QStringLiteral("DSO_JXVISA_HOST"), type))
        return;
    if (!SaveUserEnv(QStringLiteral("DSO_JXVISA_IP"), address))
        return;
    SaveUserEnvInt(QStringLiteral("DSO_JXVISA_PORT"), port & 0xFFFF);
}
