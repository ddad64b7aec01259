#include "core/remote/JxVISALocal.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>

namespace {

enum class NameState
{
    Free,      // no socket file
    Stale,     // a socket file nobody listens on (its process died)
    Taken,     // a live server, or something there that is not ours to remove
};

QString socketPath(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QDir::tempPath() + QLatin1Char('/') + name;
}

NameState probeName(const QString &name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) {
        probe.abort();
        return NameState::Taken;
    }
    if (probe.error() == QLocalSocket::ServerNotFoundError)
        return NameState::Free;
    struct stat st {};
    const bool isSocket = ::lstat(QFile::encodeName(socketPath(name)).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
    if (probe.error() == QLocalSocket::ConnectionRefusedError && isSocket)
        return NameState::Stale;
    return NameState::Taken;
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
    // Listening replaces whatever lies under the name, so a live server is asked first: its
    // clients would otherwise be cut off and their instruments driven from here.
    const NameState state = probeName(name);
    if (state == NameState::Taken)
        return false;
    if (state == NameState::Stale)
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
    return serverListens(m_server);
}

void JxVISALocal::stopListening()
{
    closeServer(m_server);
}

QString JxVISALocal::errorString() const
{
    return serverError(m_server);
}

QString JxVISALocal::fullServerName() const
{
    return isListening() ? m_server->fullServerName() : QString();
}

void JxVISALocal::slotConnectionEstablished()
{
    adoptPendingConnections(m_server);
}

void JxVISALocal::flushConnection(QIODevice *connection)
{
    flushAs<QLocalSocket>(connection);
}

void JxVISALocal::abortConnection(QIODevice *connection)
{
    abortAs<QLocalSocket>(connection);
}

QByteArray JxVISALocal::peerOf(QIODevice *connection) const
{
    const auto *socket = qobject_cast<QLocalSocket *>(connection);
    ucred peer {};
    socklen_t size = sizeof peer;
    if (!socket || ::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
        || size != sizeof peer)
        return QByteArray();
    return QByteArray::number(peer.uid);
}
