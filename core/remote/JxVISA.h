#pragma once
// The remote-control server: outside programs drive the analyser like a message-based
// instrument. A transport (local socket, TCP, the outside RPC library) hands in command texts;
// the server gives each a job id, matches its words against the command tree and emits it to the
// main window's interpreter, whose answer comes back through storeResponse. One per process;
// the application object owns it. It starts no transport by itself.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

struct RemoteCommandRow;
class JxVISAPrivate;

// The server name of the local-socket transport.
inline constexpr char JxVISALocalServerName[] = "Wnetm_WMX";

// The hosts of the server; the same numbers are the monitor dialog's host types.
enum JxVISAHostKind : unsigned
{
    JxVISAHostInternal = 1, // a flag only: commands handed in from inside the program
    JxVISAHostLocal = 2,
    JxVISAHostTCP = 4,
    JxVISAHostRPC = 8,
};

// uiCmdResult of an answer. The transports treat every other value like Error.
enum RemoteCmdResult : unsigned
{
    RemoteCmdDone = 0,   // no reply data
    RemoteCmdText = 1,   // the reply is UTF-8 text
    RemoteCmdError = 2,  // uiStatus holds the error code
    RemoteCmdData = 129, // the reply is binary data
};

class JxVISA : public QObject
{
    Q_OBJECT
public:
    JxVISA();
    ~JxVISA() override;

    // Keeps the tree (static data of the caller, which must outlive the server).
    void setCommandTree(const RemoteCommandRow *rows, int rowCount);
    // The oscilloscope program's name for the same.
    void setCommandTable(const RemoteCommandRow *rows, int rowCount) { setCommandTree(rows, rowCount); }
    // False when that host already listens or cannot start.
    bool startLocalServer(const QString &name);
    // The name the local socket takes again when the monitor stops a network host (set by
    // startLocalServer too): each program's own.
    void setLocalServerName(const QString &name);
    bool startRPCServer(quint16 port);
    bool startTCPServer(const QString &address, quint16 port);
    // Switches the internal kind on (nothing listens); false when it was on already.
    bool startInternal();
    // Kind 1 answers the flag; 2, 4 and 8 whether that transport listens; other kinds false.
    bool isListening(unsigned kind) const;
    // Kind 1 clears the flag; 2, 4 and 8 close the transport and delete it.
    void stop(unsigned kind);

    JxVISAPrivate *privatePart() const { return d; }

signals:
    // One accepted command: job id, command type (0 no such command, 1 a branch), the OR of the
    // flags of its matched path, its arguments and what pattern rows matched.
    void receivedCommand(uint uiJobId, uint uiFnpIndex, uint uiFlag, QStringList iaPara, QStringList iaRegExpStr);
    // A JSON document handed in through the RPC host.
    void receivedJSONFile(uint uiJobId, QByteArray baPayload);
    // The RPC host asks for the JSON document of a configuration type; i64Count is its buffer size.
    void requestJSONFile(uint uiJobId, int iConfigType, qint64 i64Count);

public slots:
    void storeResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QByteArray baResponse);
    void storeJSONResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QString strConfigType, QByteArray baResponse);

private:
    JxVISAPrivate *d;
};
