#pragma once
// What the local-socket and TCP transports share: the framed protocol on their connections.
// The connection accepted last is the current client and gets every answer, whichever
// connection sent the command. A request that arrives in pieces is gathered until its frame is
// whole; whatever follows a whole frame in the same arrival is dropped.

#include "core/remote/JxVISAHandlers.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <type_traits>

class QIODevice;

class JxVISAStreamHost : public QObject
{
    Q_OBJECT
public:
    void setCommandHandler(RemoteCommandHandler handler) { m_handler = handler; }

public slots:
    // Sends the answer of a command to the current client: a text or data frame when the result
    // carries reply data, then the result frame. Without a current client nothing is sent.
    void receivedResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, const QByteArray &baResponse);

protected:
    explicit JxVISAStreamHost(QObject *parent);

    // A new connection becomes the current client; the one before stays open and may still
    // send commands. The transport calls connectionClosed when the connection disconnects.
    void adoptConnection(QIODevice *connection);
    void connectionClosed(QIODevice *connection);
    void forgetClient();
    virtual void flushConnection(QIODevice *connection) = 0;

    // What both kinds of server (QLocalServer, QTcpServer) are asked alike.
    template <class Server>
    void adoptPendingConnections(Server *server)
    {
        while (auto *connection = server->nextPendingConnection()) {
            using Socket = std::remove_pointer_t<decltype(connection)>;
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
        forgetClient();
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

private:
    void readRequest(QIODevice *connection);

    QPointer<QIODevice> m_client;           // the connection accepted last, or none
    RemoteCommandHandler m_handler = nullptr;
    QHash<QIODevice *, QByteArray> m_partial;  // a request's first pieces, per connection
};
