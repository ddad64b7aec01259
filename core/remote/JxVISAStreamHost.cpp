#include "core/remote/JxVISAStreamHost.h"

#include "core/remote/JxVISA.h"
#include "core/remote/RemoteFrames.h"

#include <QIODevice>
#include <QSet>
#include <QTimer>

#include <tuple>
#include <utility>

namespace {

// No job: the intake did not name one (job ids are below 32768).
constexpr uint32_t NoJob = 0xFFFFFFFFu;

} // namespace

JxVISAStreamHost::JxVISAStreamHost(QObject *parent) : QObject(parent), m_frameTimer(new QTimer(this))
{
    connect(m_frameTimer, &QTimer::timeout, this, &JxVISAStreamHost::checkFrameClocks);
    setFrameTimeout(DefaultFrameTimeoutMs);
}

JxVISAStreamHost::~JxVISAStreamHost() = default;

void JxVISAStreamHost::setFrameTimeout(int ms)
{
    m_frameTimeoutMs = qMax(1, ms);
    // A stalled connection is closed between one and one and a quarter time-outs after its
    // frame began.
    m_frameTimer->setInterval(qMax(1, m_frameTimeoutMs / 4));
}

void JxVISAStreamHost::adoptConnection(QIODevice *connection)
{
    const QByteArray peer = peerOf(connection);
    if (m_connections.size() >= MaxConnections) {
        QIODevice *place = placeFor(peer);
        if (!place) {
            disconnect(connection, nullptr, this, nullptr);
            abortConnection(connection);
            connection->deleteLater();
            return;
        }
        dropConnection(place);
    }
    auto client = std::make_shared<Client>();
    client->peer = peer;
    client->lastRequest = ++m_requestCount;
    m_connections.insert(connection, client);
    ++m_peers[peer].connections;
    connect(connection, &QIODevice::readyRead, this, [this, connection] { readRequests(connection); });
    connect(connection, &QIODevice::bytesWritten, this, [this, connection] {
        const auto found = m_connections.constFind(connection);
        if (found != m_connections.constEnd() && (*found)->paused && connection->bytesToWrite() <= MaxUnsentBytes)
            readRequests(connection);
    });
}

QIODevice *JxVISAStreamHost::placeFor(const QByteArray &peer) const
{
    QSet<QIODevice *> owed;
    for (QIODevice *waiting : m_jobs)
        owed.insert(waiting);
    for (Asking *asking = m_asking; asking; asking = asking->outer)
        owed.insert(asking->connection.data());
    // The newcomer counts with its own peer.
    const auto held = [&](const QByteArray &of) { return m_peers.value(of).connections + (of == peer ? 1 : 0); };
    QIODevice *place = nullptr;
    std::tuple<int, bool, quint64> first;  // the peer holding the most, then silent ones, then by last request
    for (auto it = m_connections.constBegin(); it != m_connections.constEnd(); ++it) {
        const Client &client = **it;
        if (client.busy || owed.contains(it.key()))
            continue;
        const std::tuple<int, bool, quint64> own(-held(client.peer), client.spoken, client.lastRequest);
        if (!place || own < first) {
            place = it.key();
            first = own;
        }
    }
    // Of a peer holding fewer than the newcomer's, none gives way: the newcomer goes.
    if (place && -std::get<0>(first) < held(peer))
        return nullptr;
    return place;
}

void JxVISAStreamHost::connectionClosed(QIODevice *connection)
{
    const auto found = m_connections.constFind(connection);
    if (found == m_connections.constEnd())
        return;
    const std::shared_ptr<Client> client = *found;
    forget(connection);
    release(connection, *client);
}

void JxVISAStreamHost::release(QIODevice *connection, Client &client)
{
    // A command of this connection that runs an event loop (a dialog) may see it close; a delete
    // posted then would run inside that loop, under the connection's own read signal further up.
    if (client.busy)
        client.releaseWhenDone = true;
    else
        connection->deleteLater();
}

void JxVISAStreamHost::forget(QIODevice *connection)
{
    const auto found = m_connections.find(connection);
    if (found == m_connections.end())
        return;
    m_heldBytes -= (*found)->heldCounted;
    const auto load = m_peers.find((*found)->peer);
    if (load != m_peers.end()) {
        load->heldBytes -= (*found)->heldCounted;
        if (--load->connections <= 0)
            m_peers.erase(load);
    }
    m_connections.erase(found);
    for (auto job = m_jobs.begin(); job != m_jobs.end();) {
        if (job.value() == connection)
            job = m_jobs.erase(job);
        else
            ++job;
    }
    for (Asking *asking = m_asking; asking; asking = asking->outer)
        if (asking->connection == connection)
            asking->connection = nullptr;
}

void JxVISAStreamHost::dropConnection(QIODevice *connection)
{
    if (!m_connections.contains(connection))
        return;
    forget(connection);
    disconnect(connection, nullptr, this, nullptr);
    abortConnection(connection);
    connection->deleteLater();
}

void JxVISAStreamHost::forgetClients()
{
    for (auto it = m_connections.constBegin(); it != m_connections.constEnd(); ++it) {
        QIODevice *connection = it.key();
        disconnect(connection, nullptr, this, nullptr);
        if ((*it)->busy) {
            // The server deletes its connections with it; one whose command runs outlives it,
            // closed, until the command returns.
            connection->setParent(nullptr);
            abortConnection(connection);
            (*it)->releaseWhenDone = true;
        }
    }
    m_connections.clear();
    m_peers.clear();
    m_jobs.clear();
    for (Asking *asking = m_asking; asking; asking = asking->outer)
        asking->connection = nullptr;
    m_heldBytes = 0;
    m_frameTimer->stop();
}

void JxVISAStreamHost::readRequests(QIODevice *connection)
{
    const auto found = m_connections.constFind(connection);
    if (found == m_connections.constEnd())
        return;
    // The record stays valid while a command runs, even when the connection goes meanwhile.
    const std::shared_ptr<Client> client = *found;
    if (client->busy)
        return;  // a command of this connection runs an event loop: the frames after it wait
    client->busy = true;
    const QPointer<JxVISAStreamHost> self(this);
    const QPointer<QIODevice> alive(connection);
    bool tookFrame = false;
    for (;;) {
        // A client that does not read its answers is not read from until it does.
        client->paused = connection->bytesToWrite() > MaxUnsentBytes;
        if (client->paused)
            break;
        RemoteRequest request;
        if (!client->requests.takeFrame(request)) {
            const QByteArray more = connection->read(ReadChunkBytes);
            if (more.isEmpty())
                break;
            client->requests.append(more);
            continue;
        }
        tookFrame = true;
        client->lastRequest = ++m_requestCount;
        client->spoken = true;
        if (request.state != RemoteRequestState::Command || !m_handler)
            continue;
        runCommand(connection, request.text);
        if (client->releaseWhenDone) {
            // It went while the command ran (its answer was dropped): released now, after the
            // command, even when the host went with it.
            if (alive)
                alive->deleteLater();
            return;
        }
        if (!self || !alive || m_connections.value(connection) != client)
            return;
    }
    client->busy = false;
    settle(connection, *client, tookFrame);
}

void JxVISAStreamHost::runCommand(QIODevice *connection, const QString &text)
{
    // The intake writes the job id before the interpreter runs; an answer given at once is
    // matched to this command through it.
    uint32_t jobId = NoJob;
    Asking asking;
    asking.connection = connection;
    asking.jobId = &jobId;
    asking.outer = m_asking;
    m_asking = &asking;
    const QPointer<JxVISAStreamHost> self(this);
    m_handler(&jobId, text.toUtf8().constData());
    // A command that runs an event loop may outlive the host it came through (the host stopped
    // meanwhile): nothing of it is left to touch.
    if (!self)
        return;
    m_asking = asking.outer;
    if (!asking.answered && jobId != NoJob && asking.connection)
        m_jobs.insert(jobId, connection);
}

void JxVISAStreamHost::settle(QIODevice *connection, Client &client, bool tookFrame)
{
    const qint64 held = client.requests.size();
    m_heldBytes += held - client.heldCounted;
    m_peers[client.peer].heldBytes += held - client.heldCounted;
    client.heldCounted = held;
    if (!shedHeldBytes(connection))
        return;
    if (client.requests.isEmpty() || client.paused)
        client.frameClock.invalidate();
    else if (tookFrame || !client.frameClock.isValid())
        client.frameClock.start();
    if (client.frameClock.isValid() && !m_frameTimer->isActive())
        m_frameTimer->start();
}

bool JxVISAStreamHost::shedHeldBytes(QIODevice *connection)
{
    while (m_heldBytes > MaxHeldBytes) {
        // A connection whose command runs is left alone: its frames are being taken. One that
        // holds nothing would free nothing.
        QIODevice *largest = nullptr;
        std::pair<qint64, qint64> most;  // its peer's bytes, then its own
        for (auto it = m_connections.constBegin(); it != m_connections.constEnd(); ++it) {
            const Client &client = **it;
            if (client.busy || client.heldCounted <= 0)
                continue;
            const std::pair<qint64, qint64> own(m_peers.value(client.peer).heldBytes, client.heldCounted);
            if (!largest || own > most) {
                largest = it.key();
                most = own;
            }
        }
        if (!largest)
            break;
        dropConnection(largest);
        if (largest == connection)
            return false;
    }
    return true;
}

void JxVISAStreamHost::checkFrameClocks()
{
    QList<QIODevice *> late;
    bool waiting = false;
    for (auto it = m_connections.constBegin(); it != m_connections.constEnd(); ++it) {
        const Client &client = **it;
        if (!client.frameClock.isValid() || client.busy)
            continue;
        if (client.frameClock.hasExpired(m_frameTimeoutMs))
            late.append(it.key());
        else
            waiting = true;
    }
    for (QIODevice *connection : late)
        dropConnection(connection);
    if (!waiting)
        m_frameTimer->stop();
}

void JxVISAStreamHost::receivedResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, const QByteArray &baResponse)
{
    QIODevice *client = nullptr;
    bool matched = false;
    for (Asking *asking = m_asking; asking && !matched; asking = asking->outer)
        if (!asking->answered && *asking->jobId == uiJobId) {
            asking->answered = true;
            client = asking->connection.data();
            matched = true;
        }
    if (!matched)
        client = m_jobs.take(uiJobId);
    if (!client || !m_connections.contains(client))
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
