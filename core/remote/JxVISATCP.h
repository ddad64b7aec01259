#pragma once
// The TCP transport: clients on the network, on an address of this machine and a port.

#include "core/remote/JxVISAStreamHost.h"

#include <QString>

class QTcpServer;

class JxVISATCP : public JxVISAStreamHost
{
    Q_OBJECT
public:
    explicit JxVISATCP(QObject *parent);
    ~JxVISATCP() override;

    // Fails without binding when something already answers on the port (within 500 ms), or when
    // the address is none of this machine's.
    bool startListening(const QString &address, quint16 port);
    bool isListening() const;
    void stopListening();
    QString errorString() const;

    // True when a connection to the address and port is established within 500 ms.
    static bool probePort(const QString &address, quint16 port);

private slots:
    void slotConnectionEstablished();

private:
    void flushConnection(QIODevice *connection) override;
    void abortConnection(QIODevice *connection) override;
    // The client's address (an IPv4 address the same however it reached a dual-stack host).
    QByteArray peerOf(QIODevice *connection) const override;

    QTcpServer *m_server = nullptr;  // owned; none while stopped
};
