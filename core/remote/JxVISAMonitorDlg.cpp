#include "core/remote/JxVISAMonitorDlg.h"

#include "ui_JxVISAMonitorDlg.h"

#include "core/seams/ModalDialogs.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/remote/RemoteCommandTree.h"

#include <QFont>
#include <QHeaderView>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QStandardItemModel>

namespace {

constexpr int MaxCommands = 10;

// A template's component: pattern digits read as "x", a branch ends in ":".
QString templateText(const RemoteCommandRow &row)
{
    QString text = QString::fromLatin1(row.longName);
    text.replace(QStringLiteral("\\d+"), QStringLiteral("x"));
    if (row.commandType == RemoteBranchType)
        text += QLatin1Char(':');
    return text;
}

} // namespace

JxVISAMonitorDlg::JxVISAMonitorDlg(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::JxVISAMonitorDlg>()), m_server(JxVISAPrivate::instance())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    fillAddressList();
    ui->cbCommand->setMaxCount(MaxCommands);
    ui->raTcpServer->setChecked(true);
    ui->tabWidget->setCurrentIndex(0);

    if (m_server) {
        QStandardItemModel *history = m_server->commandHistory();
        ui->tvResult->setModel(history);
        ui->tvResult->setColumnWidth(0, 150);
        ui->tvResult->setColumnWidth(1, 250);
        ui->tvResult->setColumnWidth(2, 250);
        connect(history, &QAbstractItemModel::rowsInserted, this, &JxVISAMonitorDlg::on_ScrollResultToBottom);
        connect(ui->tvResult->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &JxVISAMonitorDlg::on_ResultSelectionChanged);
    }
    fillTemplates();
    refreshHostState();
}

JxVISAMonitorDlg::~JxVISAMonitorDlg() = default;

void JxVISAMonitorDlg::fillAddressList()
{
    // The loopback address comes first and is the default: whoever reaches the server drives
    // the instruments, so reaching it from the network is the user's own choice of an address
    // below.
    ui->cbIP->addItem(QHostAddress(QHostAddress::LocalHost).toString());
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && ip != QHostAddress(QHostAddress::LocalHost)
                && !entry.netmask().toString().isEmpty())
                ui->cbIP->addItem(ip.toString());
        }
}

void JxVISAMonitorDlg::fillTemplates()
{
    if (!m_templatesReady)
        ui->cbTemplate->clear();
    if (m_server) {
        const RemoteCommandRow *rows = m_server->commandRows();
        const int count = m_server->commandRowCount();
        QStringList path;
        for (int i = 0; i < count; ++i) {
            const RemoteCommandRow &row = rows[i];
            if (row.attributes & RemoteRowHidden || row.level < 0)
                continue;
            const QString component = templateText(row);
            path = path.mid(0, row.level);
            while (path.size() < row.level)
                path.append(QString());
            path.append(component);
            ui->cbTemplate->addItem(QString(4 * row.level, QLatin1Char(' ')) + component, path.join(QString()));
        }
        if (ui->cbTemplate->count() > 0)
            ui->cbCommand->setCurrentText(ui->cbTemplate->itemData(0).toString());
    }
    m_templatesReady = true;
}

void JxVISAMonitorDlg::setConfig(uint uiHostType, const QString &strIP, ushort uiPort)
{
    if (uiHostType == JxVISAHostTCP)
        ui->raTcpServer->setChecked(true);
    else if (uiHostType == JxVISAHostRPC)
        ui->ragRPCServer->setChecked(true);
    int index = -1;
    for (int i = 0; i < ui->cbIP->count() && index < 0; ++i)
        if (ui->cbIP->itemText(i).compare(strIP, Qt::CaseInsensitive) == 0)
            index = i;
    // "0.0.0.0" (every address of the machine) is what earlier versions stored for the RPC host:
    // a file that holds it keeps its meaning.
    if (index < 0 && QHostAddress(strIP) == QHostAddress(QHostAddress::AnyIPv4)) {
        ui->cbIP->addItem(QHostAddress(QHostAddress::AnyIPv4).toString());
        index = ui->cbIP->count() - 1;
    }
    ui->cbIP->setCurrentIndex(index >= 0 ? index : 0);
    ui->spPort->setValue(qBound(5025, int(uiPort), 5050));
    // A host that listens stays the one shown, whatever was saved.
    refreshHostState();
}

void JxVISAMonitorDlg::appendCommands(const QStringList &strCommands)
{
    for (const QString &command : strCommands)
        ui->cbCommand->addItem(command);
}

QStringList JxVISAMonitorDlg::commandList() const
{
    QStringList list;
    for (int i = 0; i < ui->cbCommand->count() && i < MaxCommands; ++i)
        list.append(ui->cbCommand->itemText(i));
    return list;
}

void JxVISAMonitorDlg::refreshHostState()
{
    if (!m_server)
        return;
    const bool rpc = m_server->isHostRunning(JxVISAHostRPC);
    const bool tcp = !rpc && m_server->isHostRunning(JxVISAHostTCP);
    if (rpc)
        ui->ragRPCServer->setChecked(true);
    else if (tcp)
        ui->raTcpServer->setChecked(true);
    const bool editable = !rpc && !tcp;
    for (QWidget *w : {static_cast<QWidget *>(ui->raTcpServer), static_cast<QWidget *>(ui->ragRPCServer),
                       static_cast<QWidget *>(ui->lbIP), static_cast<QWidget *>(ui->lbPort),
                       static_cast<QWidget *>(ui->cbIP), static_cast<QWidget *>(ui->spPort)})
        w->setEnabled(editable);
    ui->btnStartStop->setEnabled(true);
    ui->btnStartStop->setText(editable ? tr("Start") : tr("Stop"));
}

void JxVISAMonitorDlg::warnStartFailed(const QString &detail)
{
    QString text = tr("Unable to establish JxVISA host server on the specified port on this PC.");
    if (!detail.isEmpty())
        text += QLatin1Char(' ') + detail;
    QMessageBox box(QMessageBox::Warning, tr("JxVISA Error"), text, QMessageBox::Ok, this);
    box.setFont(QFont(QStringLiteral("Arial"), 10));
    modalDialogs().execMessageBox(box);
}

void JxVISAMonitorDlg::on_btnStartStop_clicked()
{
    if (!m_server)
        return;
    // Stopping a network host gives the program its own local socket again.
    const QString localName = m_server->localServerName();
    const quint16 port = quint16(ui->spPort->value());
    if (ui->ragRPCServer->isChecked()) {
        if (m_server->isHostRunning(JxVISAHostRPC)) {
            m_server->stopHost(JxVISAHostRPC);
            m_server->startLocalServer(localName);
            refreshHostState();
            return;
        }
        m_server->stopHost(JxVISAHostLocal);
        if (m_server->startRPCServer(port)) {
            refreshHostState();
            emit saveConfig(JxVISAHostRPC, ui->cbIP->currentText(), port);
        } else {
            warnStartFailed(m_server->hostErrorString(JxVISAHostRPC));
        }
        return;
    }
    if (m_server->isHostRunning(JxVISAHostTCP)) {
        m_server->stopHost(JxVISAHostTCP);
        m_server->startLocalServer(localName);
        refreshHostState();
        return;
    }
    m_server->stopHost(JxVISAHostLocal);
    const QString address = ui->cbIP->currentText();
    if (m_server->startTCPServer(address, port)) {
        refreshHostState();
        emit saveConfig(JxVISAHostTCP, address, port);
    } else {
        warnStartFailed(QString());
    }
}

void JxVISAMonitorDlg::on_btnQuery_clicked()
{
    sendCommand(ui->cbCommand->currentText());
}

void JxVISAMonitorDlg::sendCommand(const QString &text)
{
    if (!m_server)
        return;
    uint32_t jobId = 0;
    JxVISAPrivate::writeCommand(&jobId, text.toUtf8().constData());
    rememberCommand(text);
    emit saveCommand(commandList());
}

void JxVISAMonitorDlg::rememberCommand(const QString &text)
{
    ui->cbCommand->insertItem(0, text);
    ui->cbCommand->setCurrentIndex(0);
}

void JxVISAMonitorDlg::on_cbTemplate_currentIndexChanged(int index)
{
    if (m_templatesReady && index >= 0)
        ui->cbCommand->setCurrentText(ui->cbTemplate->itemData(index).toString());
}

void JxVISAMonitorDlg::on_btnClearResult_clicked()
{
    if (m_server && ui->tabWidget->currentIndex() == 0)
        m_server->commandHistory()->removeRows(0, m_server->commandHistory()->rowCount());
}

void JxVISAMonitorDlg::on_ScrollResultToBottom()
{
    if (ui->tabWidget->currentIndex() == 0)
        ui->tvResult->scrollToBottom();
}

void JxVISAMonitorDlg::on_ResultSelectionChanged(const QModelIndex &current)
{
    if (current.isValid())
        ui->cbCommand->setCurrentText(current.sibling(current.row(), 1).data().toString());
}
