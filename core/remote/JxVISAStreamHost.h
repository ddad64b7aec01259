#pragma once
// What the local-socket and TCP transports share: the framed protocol on their connections.
// Every connection is a client of its own: its requests are gathered and taken frame by frame
// (requests written back to back are each a command), and the answer to a command goes back on
// the connection that sent it, whoever else is connected. A client that sends and waits sees
// one answer per request, as it always did.
//
// Anyone who can connect may send anything, so what a client can make the server hold is
// bounded, and what one client holds costs no other client its place. Connections and bytes are
// counted per peer as well (the user on the local socket, the address on TCP), and when a cap is
// reached the peer holding the most gives way first, so that one peer's many connections cannot
// push out another's few:
// - at most MaxConnections at once: a newcomer beyond them takes the place of a connection of the
//   peer holding the most connections (the newcomer counted with its own peer): the one that has
//   sent no whole request since it connected, the one of those that came first; when every one
//   has, the one that has gone longest without a whole request. One whose command runs or whose
//   answer is still owed keeps its place; when no connection of a peer holding at least as many
//   as the newcomer's may go, the newcomer is closed at once. Connections that send nothing thus
//   cannot lock the others out, nor push out a client that talks;
// - at most MaxHeldBytes of unfinished frames over all connections: when they pass it, the
//   connection holding the most of the peer holding the most is closed, so a client within its
//   share (MaxHeldBytes over MaxConnections), or a peer whose frames are fewer, is never the one
//   closed for others' stalled frames;
// - a frame must be whole within the frame time-out after its first bytes came (else its
//   connection is closed);
// - a connection with more than MaxUnsentBytes of answers it has not read is not read from until
//   it has taken them.

#include "core/remote/JxVISAHandlers.h"
#include "core/remote/RemoteRequestStream.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <type_traits>

class QIODevice;
class QTimer;

class JxVISAStreamHost : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxConnections = 256;
    static constexpr int MaxHeldBytes = 16 << 20;
    static constexpr qint64 MaxUnsentBytes = 1 << 20;
    static constexpr int DefaultFrameTimeoutMs = 5000;
    // Bytes taken from a connection at a time: what a paused connection can leave in memory.
    static constexpr qint64 ReadChunkBytes = 64 << 10;

    void setCommandHandler(RemoteCommandHandler handler) { m_handler = handler; }
    void setFrameTimeout(int ms);
    int connectionCount() const { return int(m_connections.size()); }
    // Bytes of unfinished frames the connections hold, all together.
    qint64 heldBytes() const { return m_heldBytes; }

public slots:
    // Sends the answer of a command to the connection that sent it: a text or data frame when
    // the result carries reply data, then the result frame. An answer to a command of no
    // connection of this host, or of one that has closed, is not sent.
    void receivedResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, const QByteArray &baResponse);

protected:
    explicit JxVISAStreamHost(QObject *parent);
    ~JxVISAStreamHost() override;

    // A connection the server accepted; beyond MaxConnections it takes the place of one of the
    // peer holding the most, or is closed at once when none may go.
    void adoptConnection(QIODevice *connection);
    // Forgets the connection, its unfinished frame and the answers it still waits for.
    void connectionClosed(QIODevice *connection);
    void forgetClients();
    virtual void flushConnection(QIODevice *connection) = 0;
    virtual void abortConnection(QIODevice *connection) = 0;
    // Who is at the other end, as the caps count peers: equal for connections of one peer.
    virtual QByteArray peerOf(QIODevice *connection) const = 0;

    // What both kinds of server (QLocalServer, QTcpServer) are asked alike.
    template <class Server>
    void adoptPendingConnections(Server *server)
    {
        while (auto *connection = server->nextPendingConnection()) {
            using Socket = std::remove_pointer_t<decltype(connection)>;
            connection->setReadBufferSize(ReadChunkBytes);
            connect(connection, &Socket::disconnected, this, [this, connection] { connectionClosed(connection); });
            adoptConnection(connection);
        }
    }
    template <class Server>
    static bool serverListens(const Server *server) { return server && server->isListening(); }
    template <class Server>
    static QString serverError(const Server *server) { return server ? server->errorString() : QString(); }
    // Closes and deletes the server, which takes the accepted connections with it.
    template <class Server>
    void closeServer(Server *&server)
    {
        forgetClients();
        if (!server)
            return;
        server->close();
        delete server;
        server = nullptr;
    }
    template <class Socket>
    static void flushAs(QIODevice *connection)
    {
        if (auto *socket = qobject_cast<Socket *>(connection))
            socket->flush();
    }
    template <class Socket>
    static void abortAs(QIODevice *connection)
    {
        if (auto *socket = qobject_cast<Socket *>(connection))
            socket->abort();
    }

private:
    struct Client
    {
        QByteArray peer;           // peerOf when it connected
        RemoteRequestStream requests;
        QElapsedTimer frameClock;  // running while an unfinished frame is held
        qint64 heldCounted = 0;    // the part of m_heldBytes that is this client's
        quint64 lastRequest = 0;   // m_requestCount when it connected or last sent a whole frame
        bool spoken = false;       // it has sent a whole frame
        bool busy = false;         // its frames are being taken (a command may run an event loop)
        bool paused = false;       // not read from: too many answers unsent
        // It closed, or its server did, while its command ran: the connection object is released
        // once the command has returned, never under its own read signal.
        bool releaseWhenDone = false;
    };
    // What one peer's connections hold together.
    struct PeerLoad
    {
        int connections = 0;
        qint64 heldBytes = 0;
    };
    // The command being handed to the intake, for an answer given before the intake returns.
    struct Asking
    {
        QPointer<QIODevice> connection;
        const uint32_t *jobId = nullptr;
        bool answered = false;
        Asking *outer = nullptr;  // a command of another connection whose event loop runs this one
    };

    void readRequests(QIODevice *connection);
    void runCommand(QIODevice *connection, const QString &text);
    void settle(QIODevice *connection, Client &client, bool tookFrame);
    void dropConnection(QIODevice *connection);
    void forget(QIODevice *connection);
    // Deletes the connection later, or, while its command runs, once that has returned.
    void release(QIODevice *connection, Client &client);
    void checkFrameClocks();
    // The connection that makes room for a newcomer of the peer, or none when the newcomer goes.
    QIODevice *placeFor(const QByteArray &peer) const;
    // Closes the connections holding the most until the held bytes are within MaxHeldBytes;
    // false when connection itself was closed.
    bool shedHeldBytes(QIODevice *connection);

    RemoteCommandHandler m_handler = nullptr;
    QHash<QIODevice *, std::shared_ptr<Client>> m_connections;
    QHash<QByteArray, PeerLoad> m_peers;  // the connections' peers, while one is connected
    QHash<uint32_t, QIODevice *> m_jobs;  // job id to the connection that sent the command
    Asking *m_asking = nullptr;           // innermost command being handed over, or none
    qint64 m_heldBytes = 0;               // bytes the connections' requests hold, all together
    quint64 m_requestCount = 0;           // whole frames taken and connections adopted, in order
    int m_frameTimeoutMs = DefaultFrameTimeoutMs;
    QTimer *m_frameTimer;
};
