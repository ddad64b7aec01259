#include "core/remote/JxVISALocal.h"

#include "platform/os/RuntimeFolder.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>

#include <string>

namespace {

enum class NameState
{
    Free,      // no socket file
    Stale,     // a socket file nobody listens on (its process died)
    Taken,     // a live server, or something there that is not ours to remove
};

NameState probeName(const QString &path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500)) {
        probe.abort();
        return NameState::Taken;
    }
    if (probe.error() == QLocalSocket::ServerNotFoundError)
        return NameState::Free;
    struct stat st {};
    const bool isSocket = ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
    if (probe.error() == QLocalSocket::ConnectionRefusedError && isSocket)
        return NameState::Stale;
    return NameState::Taken;
}

// The program goes on without the local socket: its log says why, as for its other start-up
// failures.
void reportNoServer(const QString &name, const QString &why)
{
    qWarning("Remote control: the local server \"%s\" does not start: %s", qUtf8Printable(name), qUtf8Printable(why));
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
    // A bare name lies in the user's private folder: under a name in the shared temporary
    // folder another user's server could be there first and take this user's clients.
    QString path = name;
    if (!name.startsWith(QLatin1Char('/'))) {
        std::string why;
        const std::string folder = jxos::UserRuntimeFolder(true, &why);
        if (folder.empty()) {
            reportNoServer(name, QString::fromStdString(why));
            return false;
        }
        path = QFile::decodeName(folder.c_str()) + QLatin1Char('/') + name;
    }
    // Listening replaces whatever lies under the name, so a live server is asked first: its
    // clients would otherwise be cut off and their instruments driven from here.
    const NameState state = probeName(path);
    if (state == NameState::Taken) {
        reportNoServer(name, path + QStringLiteral(" is in use by another server"));
        return false;
    }
    if (state == NameState::Stale)
        QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        reportNoServer(name, path + QStringLiteral(": ") + m_server->errorString());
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
