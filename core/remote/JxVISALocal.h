#pragma once
// The local-socket transport: clients on this machine, under a server name ("Wnetm_WMX") in the
// user's private runtime folder (platform/os/RuntimeFolder.h). The socket is open to this user
// only: whoever connects drives the instruments.

#include "core/remote/JxVISAStreamHost.h"

#include <QString>

class QLocalServer;

class JxVISALocal : public JxVISAStreamHost
{
    Q_OBJECT
public:
    explicit JxVISALocal(QObject *parent);
    ~JxVISALocal() override;

    // Listens under the name: a path, or a bare name in the user's private runtime folder. A
    // socket of that name left by an earlier process is removed only when nothing answers on it;
    // a live server keeps its name and the start fails. A start that fails says why in the log
    // (no private folder, the name in use, the listen refused).
    bool startListening(const QString &name);
    bool isListening() const;
    void stopListening();
    // The server's error text; empty without a server.
    QString errorString() const;
    // Where the socket lies while listening (empty otherwise).
    QString fullServerName() const;

private slots:
    void slotConnectionEstablished();

private:
    void flushConnection(QIODevice *connection) override;
    void abortConnection(QIODevice *connection) override;
    // The user the client runs as (as the kernel tells it of the connection).
    QByteArray peerOf(QIODevice *connection) const override;

    QLocalServer *m_server = nullptr;  // owned; none while stopped
    QString m_name;
};
