/*
 * Sets up the remote server when the program starts and keeps the host choice and command lines of
 * the command monitor in a settings file. An RPC host started from the command line is stored
 * through the same slot that the monitor's saveConfig signal calls, and showMonitor reads both
 * settings back into a new dialog. The file is opened afresh for each read or write, so no setting
 * is cached here; the object's one piece of state is the pointer to the open monitor.
 */
#include "apps/mixscope/remote/RemoteControlSettings.h"

#include "core/remote/JxVISAMonitorDlg.h"
#include "apps/mixscope/remote/RemoteCommandTree.h"
#include "common/text/PathText.h"
#include "core/remote/JsonSchemaTable.h"
#include "core/remote/JxVISA.h"
#include "core/remote/RemoteFileAccess.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "core/settings/SystemConfig.h"

namespace {

const JsonSchemaEntry kConfigTypes[] = {{1, "Electrical Validation"}, {2, "Power Sequence"}};

const QString kHostKey = QStringLiteral("LA_JXVISA_HOST");
const QString kIpKey = QStringLiteral("LA_JXVISA_IP");
const QString kPortKey = QStringLiteral("LA_JXVISA_PORT");
const QString kCountKey = QStringLiteral("LA_JXVISA_CMD_COUNT");
// Limits reading alone; on_VISAMonitorSaveCommand writes as many lines as it is handed.
constexpr int kMaxCommandItems = 10;

QString itemKey(int n)
{
    return QStringLiteral("%1#%2").arg(QStringLiteral("LA_JXVISA_CMD_ITEM")).arg(n);
}

bool openSettings(EnvSettingsFile &file)
{
    const QString path = RemoteControlSettings::settingsPath();
    // Without a document folder the path is empty and this fails before a file is prepared; the
    // callers then return without reading or writing.
    return !path.isEmpty() && file.preparePath(path, 0) == 0;
}

} // namespace

RemoteControlSettings::RemoteControlSettings(QObject *parent) : QObject(parent) {}

QString RemoteControlSettings::settingsPath()
{
    const QString folder = resolveDocumentFolder();
    if (folder.isEmpty())
        return QString();
    return PathFolder(folder + QStringLiteral("/Mirel/ZUV/UserEnv_LA.kzr"));
}

void RemoteControlSettings::prepareServer(JxVISA &server, JsonSchemaTable &schemas, const RemoteServerOptions *options)
{
    // The tree goes in before a host is started, so the first command to arrive already finds it.
    server.setCommandTree(RemoteCommandTree, RemoteCommandTreeRows);
    // A network client's file commands reach the working folder as it is when the command runs
    // (captures, projects and reports are saved there).
    RemoteFileAccess::setFolderSource([] { return QStringList{WorkingFolder()}; });
    if (options) {
        const QString localName = QString::fromLatin1(JxVISALocalServerName);
        if (options->host.compare(QStringLiteral("grpc"), Qt::CaseInsensitive) == 0) {
            if (server.startRPCServer(options->port))
                on_VISAMonitorSaveConfig(JxVISAHostRPC, rpcHostAddress(), options->port);
            else
                server.startLocalServer(localName);
        } else {
            server.startLocalServer(localName);
        }
        // Tests reach the TCP host on the loopback address only: the settings' address list
        // offers none, so a test names the port it wants in the environment.
        bool ok = false;
        const int testPort = qEnvironmentVariableIntValue("JX_REMOTE_TEST_TCP_PORT", &ok);
        // This host runs beside the one started above. An unset or non-numeric variable leaves ok
        // false, and the range check keeps the cast to quint16 from losing bits.
        if (ok && testPort > 0 && testPort < 65536)
            server.startTCPServer(QStringLiteral("127.0.0.1"), quint16(testPort));
    }
    schemas.setTable(kConfigTypes, int(std::size(kConfigTypes)));
}

JxVISAMonitorDlg *RemoteControlSettings::showMonitor(QWidget *parent)
{
    // The QPointer turns null when the dialog is destroyed, so a deleted monitor is built anew.
    // While one is open, parent is ignored.
    if (m_monitor) {
        m_monitor->raise();
        m_monitor->activateWindow();
        return m_monitor;
    }
    m_monitor = new JxVISAMonitorDlg(parent);
    m_monitor->setWindowTitle(tr("DeZUZIVO Manager"));
    uint hostType = 0;
    QString ip;
    ushort port = 0;
    if (readVisaSettings(hostType, ip, port))
        m_monitor->setConfig(hostType, ip, port);
    const QStringList commands = readVisaCommandItems();
    if (!commands.isEmpty())
        m_monitor->appendCommands(commands);
    // Connected after the saved values are in, so filling the dialog cannot write them back to the
    // file.
    connect(m_monitor, &JxVISAMonitorDlg::saveCommand, this, &RemoteControlSettings::on_VISAMonitorSaveCommand);
    connect(m_monitor, &JxVISAMonitorDlg::saveConfig, this, &RemoteControlSettings::on_VISAMonitorSaveConfig);
    m_monitor->show();
    return m_monitor;
}

void RemoteControlSettings::on_VISAMonitorSaveConfig(uint uiHostType, const QString &strIP, ushort uiPort)
{
    QString host;
    if (uiHostType == JxVISAHostTCP)
        host = QStringLiteral("TCP");
    else if (uiHostType == JxVISAHostRPC)
        host = QStringLiteral("gRPC");
    else
        return;
    EnvSettingsFile file;
    if (!openSettings(file))
        return;
    file.writeString(kHostKey, host);
    file.writeString(kIpKey, strIP);
    file.writeInt(kPortKey, int(uiPort));
}

void RemoteControlSettings::on_VISAMonitorSaveCommand(const QStringList &strCommands)
{
    EnvSettingsFile file;
    if (!openSettings(file))
        return;
    file.writeInt(kCountKey, strCommands.size());
    // Saving two lines after five leaves items 3 to 5 in the file, but the new count of 2 keeps
    // readVisaCommandItems from reaching them.
    for (int n = 1; n <= strCommands.size(); ++n)
        file.writeString(itemKey(n), strCommands.at(n - 1));
}

bool RemoteControlSettings::readVisaSettings(uint &uiHostType, QString &strIP, ushort &uiPort) const
{
    EnvSettingsFile file;
    if (!openSettings(file))
        return false;
    QString host;
    int port = 0;
    // The three reads run whatever the earlier ones gave, so the outputs may be changed although
    // the result is false; callers must check it first.
    const bool hostFound = file.readString(kHostKey, host, QString()) == 0;
    const bool ipFound = file.readString(kIpKey, strIP, QString()) == 0;
    const bool portFound = file.readInt(kPortKey, port, 0) == 0;
    if (host == QLatin1String("TCP"))
        uiHostType = JxVISAHostTCP;
    else if (host == QLatin1String("gRPC"))
        uiHostType = JxVISAHostRPC;
    // A stored 70000 becomes 4464.
    uiPort = ushort(uint(port) & 0xFFFFu);
    return hostFound && ipFound && portFound;
}

QString RemoteControlSettings::rpcHostAddress() const
{
    // A new file gets the loopback address, so that a later TCP start from the monitor listens
    // on this machine only unless the user picks a network address.
    QString address;
    EnvSettingsFile file;
    if (openSettings(file) && file.readString(kIpKey, address, QString()) == 0 && !address.isEmpty())
        return address;
    return QStringLiteral("127.0.0.1");
}

QStringList RemoteControlSettings::readVisaCommandItems() const
{
    EnvSettingsFile file;
    if (!openSettings(file))
        return {};
    int count = 0;
    file.readInt(kCountKey, count, 0);
    // The monitor keeps no more lines than it saves; a count edited beyond that reads no further.
    count = qMin(count, kMaxCommandItems);
    QStringList items;
    // A missing or negative count gives an empty list. A line is appended whether or not its key
    // was found, so positions keep matching item numbers.
    for (int n = 1; n <= count; ++n) {
        QString item;
        file.readString(itemKey(n), item, QString());
        items.append(item);
    }
    return items;
}
