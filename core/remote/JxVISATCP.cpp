/*
 * Serves remote-control clients over TCP through one QTcpServer. startListening checks the address
 * and port, binds, and connects newConnection to a slot that passes the waiting clients to the
 * stream host base class. The overrides give that base class the socket-specific steps, treating
 * each QIODevice as a QTcpSocket.
 */
#include "core/remote/JxVISATCP.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

JxVISATCP::JxVISATCP(QObject *parent) : JxVISAStreamHost(parent) {}

JxVISATCP::~JxVISATCP()
{
    // Done here and not left to the base class, whose destructor can no longer reach the overrides
    // of this class.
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
    // Only a literal address parses; a host name gives a null address and is refused before the
    // probe, which can block for 500 ms.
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
    return serverListens(m_server);
}

void JxVISATCP::stopListening()
{
    closeServer(m_server);
}

QString JxVISATCP::errorString() const
{
    return serverError(m_server);
}

void JxVISATCP::slotConnectionEstablished()
{
    adoptPendingConnections(m_server);
}

void JxVISATCP::flushConnection(QIODevice *connection)
{
    flushAs<QTcpSocket>(connection);
}

void JxVISATCP::abortConnection(QIODevice *connection)
{
    abortAs<QTcpSocket>(connection);
}

QByteArray JxVISATCP::peerOf(QIODevice *connection) const
{
    const auto *socket = qobject_cast<QTcpSocket *>(connection);
    if (!socket)
        return QByteArray();
    const QHostAddress address = socket->peerAddress();
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    // An IPv4-mapped IPv6 address is turned back into plain IPv4, dropping its ::ffff: prefix;
    // other IPv6 addresses leave mapped false and keep their own text.
    return (mapped ? QHostAddress(v4) : address).toString().toLatin1();
}
