#include "core/remote/JxVISATCP.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

JxVISATCP::JxVISATCP(QObject *parent) : JxVISAStreamHost(parent) {}

JxVISATCP::~JxVISATCP()
{
    stopListening();
}

bool JxVISATCP::probePort(const QString &address, quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(address, port);
    const bool answered = probe.waitForConnected(500);
    probe.abort();
    return answered;
}

bool JxVISATCP::startListening(const QString &address, quint16 port)
{
    stopListening();
    const QHostAddress host(address);
    if (host.isNull() || probePort(address, port))
        return false;
    m_server = new QTcpServer(this);
    if (!m_server->listen(host, port)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, &JxVISATCP::slotConnectionEstablished);
    return true;
}

bool JxVISATCP::isListening() const
{
    return m_server && m_server->isListening();
}

void JxVISATCP::stopListening()
{
    forgetClient();
    if (!m_server)
        return;
    m_server->close();
    delete m_server;  // takes the accepted connections with it
    m_server = nullptr;
}

QString JxVISATCP::errorString() const
{
    return m_server ? m_server->errorString() : QString();
}

void JxVISATCP::slotConnectionEstablished()
{
    while (QTcpSocket *connection = m_server->nextPendingConnection()) {
        connect(connection, &QTcpSocket::disconnected, this, [this, connection] { connectionClosed(connection); });
        adoptConnection(connection);
    }
}

void JxVISATCP::flushConnection(QIODevice *connection)
{
    if (auto *socket = qobject_cast<QTcpSocket *>(connection))
        socket->flush();
}
