#include "core/remote/JxVISAStreamHost.h"

#include "core/remote/JxVISA.h"
#include "core/remote/RemoteFrames.h"

#include <QIODevice>

JxVISAStreamHost::JxVISAStreamHost(QObject *parent) : QObject(parent) {}

void JxVISAStreamHost::adoptConnection(QIODevice *connection)
{
    m_client = connection;
    connect(connection, &QIODevice::readyRead, this, [this, connection] { readRequest(connection); });
}

void JxVISAStreamHost::connectionClosed(QIODevice *connection)
{
    // Whichever connection went, the answers have nowhere to go until a client connects again.
    m_client = nullptr;
    m_partial.remove(connection);
    connection->deleteLater();
}

void JxVISAStreamHost::forgetClient()
{
    m_client = nullptr;
    m_partial.clear();
}

void JxVISAStreamHost::readRequest(QIODevice *connection)
{
    QByteArray bytes = m_partial.take(connection) + connection->readAll();
    const RemoteRequest request = decodeRemoteRequest(bytes);
    if (request.state == RemoteRequestState::Incomplete) {
        m_partial.insert(connection, bytes);
        return;
    }
    if (request.state != RemoteRequestState::Command || !m_handler)
        return;
    uint32_t jobId = 0;
    m_handler(&jobId, request.text.toUtf8().constData());
}

void JxVISAStreamHost::receivedResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, const QByteArray &baResponse)
{
    Q_UNUSED(uiJobId);
    QIODevice *client = m_client.data();
    if (!client)
        return;
    QByteArray frames;
    if (uiCmdResult == RemoteCmdText) {
        // The reply read as UTF-8 up to its first NUL; an empty reply is an empty text, not a null one.
        const int length = int(qstrnlen(baResponse.constData(), uint(baResponse.size())));
        QString text = QString::fromUtf8(baResponse.constData(), length);
        if (text.isNull())
            text = QStringLiteral("");
        frames = remoteTextFrame(text);
    }
    else if (uiCmdResult == RemoteCmdData)
        frames = remoteDataFrame(baResponse);
    frames += remoteResultFrame(uiCmdResult, uiStatus);
    client->write(frames);
    flushConnection(client);
}
