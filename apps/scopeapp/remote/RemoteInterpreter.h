#pragma once
// The oscilloscope's remote-command interpreter: takes each command the server matched against
// the command tree, runs the handler registered for its id, and answers with one reply per
// command (R and S as the transports carry them). Also answers the JSON exchange. Lives on the
// GUI thread; reaches the main window only through RemoteHost.

#include "apps/scopeapp/remote/RemoteHost.h"

#include "core/remote/JsonSchemaTable.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace scopeapp {

// Result codes of the handlers (the reply's R, or S when R is 2).
namespace RemoteResult {
constexpr int kDone = 0;
constexpr int kText = 1;
constexpr int kData = 129;
constexpr int kUnsupported = 2;
constexpr int kBadValue = 13;
constexpr int kBranch = 1001;
constexpr int kEvBusy = 1004;
constexpr int kNoFile = 1010;
constexpr int kIndex = 1013;
constexpr int kChannel = 1014;
constexpr int kParameter = 1015;
constexpr int kEvLoad = 1016;
constexpr int kFile = 1017;
constexpr int kNoMeasItem = 1019;
constexpr int kNoWaveData = 1024;
constexpr int kNotEvWindow = 1025;
constexpr int kNoReport = 1026;
constexpr int kNotAvailable = 9995;
constexpr int kNotImplemented = 9996;
constexpr int kNoCommand = 9997;
constexpr int kNoHandler = 9998;
} // namespace RemoteResult

class RemoteInterpreter;

// One handler: (interpreter, parameters, pattern words, reply text) -> result code.
using RemoteHandler = int (*)(RemoteInterpreter &, const QStringList &para, const QStringList &reg, QString &reply);

// Handlers by id. The interpreter registers its own groups; the other groups (cursors, display,
// files and windows, validation, horizontal, FFT, math, measurement) add theirs at start-up, and
// until they do their commands answer as an id without a handler does (9998).
class RemoteHandlerRegistry
{
public:
    void add(uint32_t id, RemoteHandler handler) { m_handlers.insert(id, handler); }
    RemoteHandler find(uint32_t id) const { return m_handlers.value(id, nullptr); }
    int size() const { return m_handlers.size(); }

private:
    QHash<uint32_t, RemoteHandler> m_handlers;
};

void RegisterSystemCommands(RemoteHandlerRegistry &registry);   // system, acquisition, channels
void RegisterTriggerCommands(RemoteHandlerRegistry &registry);  // trigger, data source, waveform
void RegisterDisplayCommands(RemoteHandlerRegistry &registry);  // cursors, display, files, windows
void RegisterEvCommands(RemoteHandlerRegistry &registry);       // electrical validation
void RegisterHorizontalCommands(RemoteHandlerRegistry &registry);  // horizontal, FFT, math
void RegisterMeasurementCommands(RemoteHandlerRegistry &registry);

class RemoteInterpreter : public QObject
{
    Q_OBJECT
public:
    explicit RemoteInterpreter(RemoteHost &host, QObject *parent = nullptr);

    RemoteHost &host() { return m_host; }
    RemoteHandlerRegistry &registry() { return m_registry; }
    const JsonSchemaTable &schemaTable() const { return m_schemas; }

    // The electrical-validation JSON import and export, set by that part of the program; without
    // them the exchange answers 9995. Import answers a status; export fills the document.
    std::function<int(const QByteArray &)> evImport;
    std::function<int(qint64, QByteArray &)> evExport;
    // Sets evImport and evExport to the host's validation settings exchange.
    void installEvJsonExchange();

    // The data-source channel of the waveform transfer and the preamble queries (0-based).
    int iDataSource = 0;
    // The binary reply buffer of the last transfer.
    QByteArray remoteData;
    // Set by a handler whose action must follow its reply (closing the window).
    std::function<void()> afterReply;

public slots:
    void receivedCommand(uint uiJobId, uint uiFnpIndex, uint uiFlag, QStringList iaPara, QStringList iaRegExpStr);
    void receivedJSONFile(uint uiJobId, QByteArray szPayload);
    void requestJSONFile(uint uiJobId, int iConfigType, qint64 i64Count);

signals:
    void storeResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QByteArray baResponse);
    void storeJSONResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QString strConfigType, QByteArray baResponse);

private:
    RemoteHost &m_host;
    RemoteHandlerRegistry m_registry;
    JsonSchemaTable m_schemas;
};

// The conventions the handlers share.
namespace remote {

// The channel of a channel command (0-based) from its first pattern word, or the code of the
// first check that fails: parameter missing (when one is required) or no pattern word 1015, no
// digit or outside the settings' channels 1014.
struct ChannelArg
{
    int code = 0;  // 0 when channel holds the channel
    int channel = -1;
};
ChannelArg ChannelOf(const CtrlPanelParam &param, const QStringList &para, const QStringList &reg, bool needsParameter);

// What the C library's atoi reads from the Latin-1 text (saturated instead of undefined).
int AtoiLatin1(const QString &text);
// What atof reads: the leading decimal number (0 when none), with "." whatever the locale.
double AtofLatin1(const QString &text);
// A whole decimal number and nothing else.
bool ReadWholeNumber(const QString &text, int *value);
// g-form with 6 significant digits.
QString GForm(double value);

// The file commands EXPORT and IMPORT, which the validation export and import of waveform files
// answer exactly as.
int ExportFile(RemoteInterpreter &in, const QStringList &para);
int ImportFile(RemoteInterpreter &in, const QStringList &para);

// The validation settings exchange: a JSON document uploaded into the active window's
// validation settings, and the settings downloaded as a document of at most `maximum` bytes.
int EvJsonUpload(RemoteInterpreter &in, const QByteArray &document);
int EvJsonDownload(RemoteInterpreter &in, qint64 maximum, QByteArray &document);

} // namespace remote

} // namespace scopeapp
