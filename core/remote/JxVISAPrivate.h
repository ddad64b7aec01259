#pragma once
// The inner part of the remote-control server: its hosts, the command tree, the current job and
// the command history. The transports, the outside RPC library and the command monitor reach it
// through the process-wide instance and the five plain handlers.

#include "core/remote/JxVISAHandlers.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

struct RemoteCommandRow;
class JxVISA;
class JxVISALocal;
class JxVISAStreamHost;
class JxVISATCP;
class JxVISARPC;
class QStandardItemModel;

// The command accepted last and the answer stored last (which may belong to an earlier job).
struct RemoteJobRecord
{
    int64_t acceptedMs = 0;  // milliseconds since the epoch
    uint32_t jobId = 0;
    QString command;
    uint32_t result = 2;
    uint32_t status = 0;
    QByteArray reply;
};

class JxVISAPrivate : public QObject
{
    Q_OBJECT
public:
    explicit JxVISAPrivate(JxVISA *owner);
    ~JxVISAPrivate() override;

    // The one server part of the process, or none.
    static JxVISAPrivate *instance() { return s_instance.load(); }

    // The five handlers (RemoteHandlerKind 0 to 4). Called from another thread (the RPC library
    // may), each runs on the server's thread and waits for it there.
    static int writeCommand(uint32_t *jobId, const char *text);
    // The same intake for the network hosts, whose jobs are marked as theirs (jobHost).
    static int writeTCPCommand(uint32_t *jobId, const char *text);
    static int writeRPCCommand(uint32_t *jobId, const char *text);
    static int readResponse(uint32_t jobId, char *buffer, int64_t count, int64_t *copied);
    static int lastStatus();
    static int receiveJSONDocument(uint32_t jobId, const char *json);
    static int requestJSONDocument(uint32_t jobId, int configType, char *buffer, int64_t size, int64_t *length);

    // Each answers whether the host now listens; false when it listened already.
    bool startLocalServer(const QString &name);
    bool startTCPServer(const QString &address, quint16 port);
    bool startRPCServer(quint16 port);
    bool startInternal();
    bool isHostRunning(unsigned kind) const;
    void stopHost(unsigned kind);
    QString hostErrorString(unsigned kind) const;

    void setCommandTree(const RemoteCommandRow *rows, int rowCount);
    const RemoteCommandRow *commandRows() const { return m_rows; }
    int commandRowCount() const { return m_rowCount; }

    // "Timestamp", "Command", "Return"; at most HistoryLimit rows, the oldest dropped first.
    QStandardItemModel *commandHistory() const { return m_history; }
    static constexpr int HistoryLimit = 10000;

    void storeResult(uint uiJobId, uint uiCmdResult, uint uiStatus, const QByteArray &baResponse);
    void storeJSONResult(uint uiCmdResult, uint uiStatus, const QString &strConfigType, const QByteArray &baResponse);

    const RemoteJobRecord &currentJob() const { return m_job; }
    int pendingJobCount() const;
    // The host that handed in a job not yet answered: JxVISAHostTCP or JxVISAHostRPC for the
    // network hosts, JxVISAHostLocal for the local socket and the monitor; 0 for a job it does
    // not know.
    unsigned jobHost(uint32_t jobId) const;
    // Job ids are drawn from 0 to JobIdLimit - 1.
    static constexpr int JobIdLimit = 32768;

    // Where the local-socket transport listens (empty when it does not).
    QString localServerPath() const;
    // The name the local socket listens under when the monitor switches back to it: the one
    // last started or set, else "Wnetm_WMX".
    QString localServerName() const;
    void setLocalServerName(const QString &name) { m_localName = name; }

    // How long the local-socket and TCP hosts wait for a frame to be whole, for the hosts that
    // run and those started later (JxVISAStreamHost::DefaultFrameTimeoutMs unless set).
    void setFrameTimeout(int ms);
    // Connections the local-socket or TCP host has open (0 for other kinds or a stopped host).
    int connectionCount(unsigned kind) const;
    // Bytes of unfinished frames the local-socket or TCP host holds (0 for other kinds).
    qint64 heldBytes(unsigned kind) const;

private:
    int acceptCommand(uint32_t *jobId, const QString &text, unsigned host);
    int copyReply(char *buffer, int64_t count, int64_t *copied) const;
    void addHistoryRow();
    const JxVISAStreamHost *streamHost(unsigned kind) const;

    JxVISA *m_owner;
    JxVISALocal *m_local = nullptr;
    JxVISATCP *m_tcp = nullptr;
    JxVISARPC *m_rpc = nullptr;
    bool m_internal = false;  // host kind 1
    QString m_localName;      // the program's local server name, once started or set
    int m_frameTimeoutMs;
    const RemoteCommandRow *m_rows = nullptr;
    int m_rowCount = 0;
    QStandardItemModel *m_history;
    RemoteJobRecord m_job;
    QMap<uint32_t, QString> m_pending;  // job id to command text, for jobs not yet answered
    // Job id to the host that handed it in, until answered. Never given way like m_pending: a
    // network job keeps its mark however many jobs wait (the ids bound it).
    QHash<uint32_t, unsigned> m_jobHosts;
    mutable QMutex m_pendingLock;

    static std::atomic<JxVISAPrivate *> s_instance;
};
