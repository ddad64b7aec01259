#include "core/remote/JxVISAPrivate.h"

#include "core/remote/JxVISA.h"
#include "core/remote/JxVISALocal.h"
#include "core/remote/JxVISARPC.h"
#include "core/remote/JxVISATCP.h"
#include "core/remote/RemoteCommandTree.h"

#include <QBrush>
#include <QDateTime>
#include <QMutexLocker>
#include <QStandardItemModel>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>

std::atomic<JxVISAPrivate *> JxVISAPrivate::s_instance{nullptr};

namespace {

constexpr int NoServer = 1000;

// Runs a handler's work on the server's thread: the job record and the history belong to it.
// From another thread (the RPC library's) the caller waits until it has run there.
template <class Work>
int onServerThread(Work work)
{
    JxVISAPrivate *d = JxVISAPrivate::instance();
    if (!d)
        return NoServer;
    if (QThread::currentThread() == d->thread())
        return work(*d);
    int answer = NoServer;
    QMetaObject::invokeMethod(d, [&] { answer = work(*d); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace

JxVISAPrivate::JxVISAPrivate(JxVISA *owner)
    : QObject(nullptr), m_owner(owner), m_frameTimeoutMs(JxVISAStreamHost::DefaultFrameTimeoutMs),
      m_history(new QStandardItemModel(0, 3))
{
    m_history->setHorizontalHeaderLabels({QStringLiteral("Timestamp"), QStringLiteral("Command"), QStringLiteral("Return")});
    s_instance.store(this);
}

JxVISAPrivate::~JxVISAPrivate()
{
    stopHost(JxVISAHostTCP);
    stopHost(JxVISAHostRPC);
    stopHost(JxVISAHostLocal);
    delete m_history;
    s_instance.store(nullptr);
}

void JxVISAPrivate::setCommandTree(const RemoteCommandRow *rows, int rowCount)
{
    m_rows = rows;
    m_rowCount = rows ? std::max(rowCount, 0) : 0;
}

// --- handlers -------------------------------------------------------------------------------

int JxVISAPrivate::writeCommand(uint32_t *jobId, const char *text)
{
    const QString command = QString::fromUtf8(text ? text : "");
    return onServerThread([&](JxVISAPrivate &d) { return d.acceptCommand(jobId, command, JxVISAHostLocal); });
}

int JxVISAPrivate::writeTCPCommand(uint32_t *jobId, const char *text)
{
    const QString command = QString::fromUtf8(text ? text : "");
    return onServerThread([&](JxVISAPrivate &d) { return d.acceptCommand(jobId, command, JxVISAHostTCP); });
}

int JxVISAPrivate::writeRPCCommand(uint32_t *jobId, const char *text)
{
    const QString command = QString::fromUtf8(text ? text : "");
    return onServerThread([&](JxVISAPrivate &d) { return d.acceptCommand(jobId, command, JxVISAHostRPC); });
}

int JxVISAPrivate::acceptCommand(uint32_t *jobId, const QString &text, unsigned host)
{
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    uint32_t id;
    {
        QMutexLocker lock(&m_pendingLock);
        // Jobs that never got an answer stay pending; when they hold every id, the lowest one
        // gives way, so that drawing a free id always ends.
        if (m_pending.size() >= JobIdLimit)
            m_pending.erase(m_pending.begin());
        do {
            id = uint32_t(std::rand()) % uint32_t(JobIdLimit);
        } while (m_pending.contains(id));
        m_pending.insert(id, text);
        m_jobHosts.insert(id, host);
    }
    if (jobId)
        *jobId = id;

    const RemoteCommandText parsed = parseCommandText(text);
    const RemoteCommandMatch match = matchCommandTree(m_rows, m_rowCount, parsed.components);

    m_job.acceptedMs = now;
    m_job.command = text;
    m_job.jobId = id;
    emit m_owner->receivedCommand(id, match.commandType, match.flags, parsed.arguments, match.patternMatches);
    return 0;
}

int JxVISAPrivate::copyReply(char *buffer, int64_t count, int64_t *copied) const
{
    const int64_t n = std::min<int64_t>(count, m_job.reply.size());
    if (n > 0)
        std::memcpy(buffer, m_job.reply.constData(), size_t(n));
    if (copied)
        *copied = n;
    return 0;
}

int JxVISAPrivate::readResponse(uint32_t jobId, char *buffer, int64_t count, int64_t *copied)
{
    Q_UNUSED(jobId);
    return onServerThread([&](JxVISAPrivate &d) {
        if (count <= 0 || !buffer)
            return 9;
        if (d.m_job.status != 0)
            return int(d.m_job.status);
        if (d.m_job.reply.isEmpty()) {
            buffer[0] = '\0';
            if (copied)
                *copied = 0;
            return 0;
        }
        return d.copyReply(buffer, count, copied);
    });
}

int JxVISAPrivate::lastStatus()
{
    return onServerThread([](JxVISAPrivate &d) { return int(d.m_job.status); });
}

int JxVISAPrivate::receiveJSONDocument(uint32_t jobId, const char *json)
{
    const QByteArray payload(json ? json : "");
    return onServerThread([&](JxVISAPrivate &d) {
        d.m_job.acceptedMs = QDateTime::currentMSecsSinceEpoch();
        d.m_job.jobId = jobId;
        emit d.m_owner->receivedJSONFile(jobId, payload);
        return 0;
    });
}

int JxVISAPrivate::requestJSONDocument(uint32_t jobId, int configType, char *buffer, int64_t size, int64_t *length)
{
    return onServerThread([&](JxVISAPrivate &d) {
        emit d.m_owner->requestJSONFile(jobId, configType, size);
        if (d.m_job.status != 0)
            return int(d.m_job.status);
        return d.copyReply(buffer, buffer ? size : 0, length);
    });
}

// --- answers and history --------------------------------------------------------------------

void JxVISAPrivate::storeResult(uint uiJobId, uint uiCmdResult, uint uiStatus, const QByteArray &baResponse)
{
    m_job.result = uiCmdResult;
    m_job.status = uiStatus;
    m_job.reply = baResponse;
    addHistoryRow();
    {
        QMutexLocker lock(&m_pendingLock);
        m_pending.remove(uiJobId);
        m_jobHosts.remove(uiJobId);
    }
    if (m_local && m_local->isListening())
        m_local->receivedResponse(uiJobId, uiCmdResult, uiStatus, baResponse);
    if (m_tcp && m_tcp->isListening())
        m_tcp->receivedResponse(uiJobId, uiCmdResult, uiStatus, baResponse);
}

void JxVISAPrivate::storeJSONResult(uint uiCmdResult, uint uiStatus, const QString &strConfigType,
                                    const QByteArray &baResponse)
{
    m_job.command = QStringLiteral("JSON configuration: %1")
                        .arg(strConfigType.isEmpty() ? QStringLiteral("Unknown") : strConfigType);
    m_job.result = uiCmdResult;
    m_job.status = uiStatus;
    m_job.reply = baResponse;
    addHistoryRow();
}

void JxVISAPrivate::addHistoryRow()
{
    QString answer;
    if (m_job.result == RemoteCmdError)
        answer = QStringLiteral("Error Code: %1").arg(m_job.status);
    else if (m_job.result == RemoteCmdData)
        answer = QStringLiteral("Large Data");
    else
        answer = QString::fromUtf8(m_job.reply.constData(), int(qstrnlen(m_job.reply.constData(), uint(m_job.reply.size()))));

    QList<QStandardItem *> row = {
        new QStandardItem(QDateTime::fromMSecsSinceEpoch(m_job.acceptedMs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))),
        new QStandardItem(m_job.command),
        new QStandardItem(answer),
    };
    if (m_job.result == RemoteCmdError)
        for (QStandardItem *item : row)
            item->setForeground(QBrush(Qt::red));
    m_history->appendRow(row);
    if (m_history->rowCount() > HistoryLimit)
        m_history->removeRows(0, m_history->rowCount() - HistoryLimit);
}

int JxVISAPrivate::pendingJobCount() const
{
    QMutexLocker lock(&m_pendingLock);
    return m_pending.size();
}

unsigned JxVISAPrivate::jobHost(uint32_t jobId) const
{
    QMutexLocker lock(&m_pendingLock);
    return m_jobHosts.value(jobId, 0u);
}

// --- hosts ----------------------------------------------------------------------------------

bool JxVISAPrivate::startLocalServer(const QString &name)
{
    if (m_local && m_local->isListening())
        return false;
    m_localName = name;
    delete m_local;
    m_local = new JxVISALocal(this);
    m_local->setCommandHandler(&JxVISAPrivate::writeCommand);
    m_local->setFrameTimeout(m_frameTimeoutMs);
    return m_local->startListening(name);
}

bool JxVISAPrivate::startTCPServer(const QString &address, quint16 port)
{
    if (m_tcp && m_tcp->isListening())
        return false;
    delete m_tcp;
    m_tcp = new JxVISATCP(this);
    m_tcp->setCommandHandler(&JxVISAPrivate::writeTCPCommand);
    m_tcp->setFrameTimeout(m_frameTimeoutMs);
    return m_tcp->startListening(address, port);
}

bool JxVISAPrivate::startRPCServer(quint16 port)
{
    if (m_rpc && m_rpc->isListening())
        return false;
    delete m_rpc;
    m_rpc = new JxVISARPC(this);
    m_rpc->setHandler(RemoteHandlerCommand, reinterpret_cast<RemoteAnyHandler>(&JxVISAPrivate::writeRPCCommand));
    m_rpc->setHandler(RemoteHandlerRead, reinterpret_cast<RemoteAnyHandler>(&JxVISAPrivate::readResponse));
    m_rpc->setHandler(RemoteHandlerStatus, reinterpret_cast<RemoteAnyHandler>(&JxVISAPrivate::lastStatus));
    m_rpc->setHandler(RemoteHandlerJsonIn, reinterpret_cast<RemoteAnyHandler>(&JxVISAPrivate::receiveJSONDocument));
    m_rpc->setHandler(RemoteHandlerJsonOut, reinterpret_cast<RemoteAnyHandler>(&JxVISAPrivate::requestJSONDocument));
    return m_rpc->start(port);
}

bool JxVISAPrivate::startInternal()
{
    if (m_internal)
        return false;
    m_internal = true;
    return true;
}

bool JxVISAPrivate::isHostRunning(unsigned kind) const
{
    switch (kind) {
    case JxVISAHostInternal: return m_internal;
    case JxVISAHostLocal: return m_local && m_local->isListening();
    case JxVISAHostTCP: return m_tcp && m_tcp->isListening();
    case JxVISAHostRPC: return m_rpc && m_rpc->isListening();
    default: return false;
    }
}

void JxVISAPrivate::stopHost(unsigned kind)
{
    switch (kind) {
    case JxVISAHostInternal:
        m_internal = false;
        break;
    case JxVISAHostLocal:
        delete m_local;  // stops listening first
        m_local = nullptr;
        break;
    case JxVISAHostTCP:
        delete m_tcp;
        m_tcp = nullptr;
        break;
    case JxVISAHostRPC:
        if (m_rpc && m_rpc->isListening())
            m_rpc->stop();
        delete m_rpc;
        m_rpc = nullptr;
        break;
    default: break;
    }
}

QString JxVISAPrivate::hostErrorString(unsigned kind) const
{
    switch (kind) {
    case JxVISAHostLocal: return m_local ? m_local->errorString() : QString();
    case JxVISAHostTCP: return m_tcp ? m_tcp->errorString() : QString();
    case JxVISAHostRPC: return m_rpc ? m_rpc->errorString() : QString();
    default: return QString();
    }
}

QString JxVISAPrivate::localServerPath() const
{
    return m_local ? m_local->fullServerName() : QString();
}

QString JxVISAPrivate::localServerName() const
{
    return m_localName.isEmpty() ? QString::fromLatin1(JxVISALocalServerName) : m_localName;
}

void JxVISAPrivate::setFrameTimeout(int ms)
{
    m_frameTimeoutMs = ms;
    if (m_local)
        m_local->setFrameTimeout(ms);
    if (m_tcp)
        m_tcp->setFrameTimeout(ms);
}

const JxVISAStreamHost *JxVISAPrivate::streamHost(unsigned kind) const
{
    if (kind == JxVISAHostLocal)
        return m_local;
    if (kind == JxVISAHostTCP)
        return m_tcp;
    return nullptr;
}

qint64 JxVISAPrivate::heldBytes(unsigned kind) const
{
    const JxVISAStreamHost *host = streamHost(kind);
    return host ? host->heldBytes() : 0;
}

int JxVISAPrivate::connectionCount(unsigned kind) const
{
    const JxVISAStreamHost *host = streamHost(kind);
    return host ? host->connectionCount() : 0;
}
