#include "core/remote/JxVISALocal.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {

// True when a socket file of that name exists but nobody listens on it: connecting is refused.
// Anything else (a live server, a socket of another user, no socket at all) leaves it alone.
bool isStaleSocket(const QString &name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) {
        probe.abort();
        return false;
    }
    return probe.error() == QLocalSocket::ConnectionRefusedError;
}

} // namespace

JxVISALocal::JxVISALocal(QObject *parent) : JxVISAStreamHost(parent) {}

JxVISALocal::~JxVISALocal()
{
    stopListening();
}

bool JxVISALocal::startListening(const QString &name)
{
    stopListening();
    if (isStaleSocket(name))
        QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    m_name = name;
    connect(m_server, &QLocalServer::newConnection, this, &JxVISALocal::slotConnectionEstablished);
    return true;
}

bool JxVISALocal::isListening() const
{
    return m_server && m_server->isListening();
}

void JxVISALocal::stopListening()
{
    forgetClient();
    if (!m_server)
        return;
    m_server->close();
    delete m_server;  // takes the accepted connections with it
    m_server = nullptr;
}

QString JxVISALocal::errorString() const
{
    return m_server ? m_server->errorString() : QString();
}

QString JxVISALocal::fullServerName() const
{
    return isListening() ? m_server->fullServerName() : QString();
}

void JxVISALocal::slotConnectionEstablished()
{
    while (QLocalSocket *connection = m_server->nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, this, [this, connection] { connectionClosed(connection); });
        adoptConnection(connection);
    }
}

void JxVISALocal::flushConnection(QIODevice *connection)
{
    if (auto *socket = qobject_cast<QLocalSocket *>(connection))
        socket->flush();
}
