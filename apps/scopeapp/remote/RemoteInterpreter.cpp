/*
 * Turns each incoming job into one stored reply. A command's id picks a handler, and the code it
 * returns is split into a result and a status. JSON jobs go through the schema table to the import
 * or export function, which must be installed first. Handlers share state through the interpreter:
 * remoteData carries a binary reply, and afterReply an action held back until the reply is out.
 * The helpers at the end parse channel words and numbers for the handlers.
 */
#include "apps/scopeapp/remote/RemoteInterpreter.h"

#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include "common/text/NumberText.h"

#include "core/remote/RemoteFileAccess.h"

#include <easylogging++.h>

#include <QMetaObject>

#include <climits>
#include <cstdlib>
#include <iterator>

namespace scopeapp {

namespace {

// Both JSON slots act on id 1 only. An export request for id 2 is answered with status 9995.
const JsonSchemaEntry kSchemas[] = {{1, "Electrical Validation"}, {2, "Power Sequence"}};

} // namespace

RemoteInterpreter::RemoteInterpreter(RemoteHost &host, QObject *parent) : QObject(parent), m_host(host)
{
    m_schemas.setTable(kSchemas, int(std::size(kSchemas)));
    RegisterSystemCommands(m_registry);
    RegisterTriggerCommands(m_registry);
}

void RemoteInterpreter::installEvJsonExchange()
{
    evImport = [this](const QByteArray &document) { return remote::EvJsonUpload(*this, document); };
    evExport = [this](qint64 maximum, QByteArray &document) { return remote::EvJsonDownload(*this, maximum, document); };
}

void RemoteInterpreter::receivedCommand(uint uiJobId, uint uiFnpIndex, uint uiFlag, QStringList iaPara,
                                        QStringList iaRegExpStr)
{
    LOG(DEBUG) << "============================";
    LOG(DEBUG) << QStringLiteral("JobId: %1").arg(uiJobId).toStdString();
    LOG(DEBUG) << QStringLiteral("FnpIndex: %1").arg(uiFnpIndex).toStdString();
    LOG(DEBUG) << QStringLiteral("uiFlag: %1").arg(uiFlag).toStdString();
    LOG(DEBUG) << QStringLiteral("iaPara: %1").arg(iaPara.join(QLatin1Char(' '))).toStdString();
    LOG(DEBUG) << QStringLiteral("iaReg: %1").arg(iaRegExpStr.join(QLatin1Char(' '))).toStdString();

    QString reply;
    int result;
    // The file commands ask which host the job came from.
    const RemoteFileAccess::CommandScope scope(uiJobId);
    // Ids 0 and 1 are answered before the registry is searched, so a handler registered under
    // either would not run.
    if (uiFnpIndex == 0)
        result = RemoteResult::kNoCommand;
    else if (uiFnpIndex == 1)
        result = RemoteResult::kBranch;
    else if (RemoteHandler handler = m_registry.find(uiFnpIndex))
        result = handler(*this, iaPara, iaRegExpStr, reply);
    else
        result = RemoteResult::kNoHandler;

    QByteArray bytes;
    if (result == RemoteResult::kText)
        bytes = reply.toUtf8();
    else if (result == RemoteResult::kData)
        bytes = remoteData;
    // The three plain codes travel as the result with status 0. Any other code becomes the status
    // under result 2: 1014 goes out as 2 and 1014, kUnsupported as 2 and 2.
    const bool plain = result == RemoteResult::kDone || result == RemoteResult::kText || result == RemoteResult::kData;
    emit storeResponse(uiJobId, plain ? uint(result) : 2u, plain ? 0u : uint(result), bytes);

    // An action that would lose the reply (closing the window) runs after it, from the event queue.
    if (afterReply) {
        std::function<void()> action = std::move(afterReply);
        // A moved-from std::function has no guaranteed state; clearing it keeps the action from
        // running again after the next command.
        afterReply = nullptr;
        QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
    }
}

void RemoteInterpreter::receivedJSONFile(uint uiJobId, QByteArray szPayload)
{
    LOG(DEBUG) << QStringLiteral("JobId: %1").arg(uiJobId).toStdString();
    char name[JsonSchemaTable::NameBufferSize] = {};
    // The schema reader takes a bare char pointer, so the copy carries its own terminator. The
    // importer gets the payload without it.
    const QByteArray text = szPayload + '\0';
    const int schema = m_schemas.readImportSchema(text.constData(), name);
    int status = RemoteResult::kNotAvailable;
    if (schema == 1 && evImport)
        status = evImport(szPayload);
    emit storeJSONResponse(uiJobId, status == 0 ? 0u : 2u, uint(status), QString::fromUtf8(name), QByteArray());
}

void RemoteInterpreter::requestJSONFile(uint uiJobId, int iConfigType, qint64 i64Count)
{
    const QString name = QString::fromUtf8(m_schemas.nameOf(iConfigType));
    int status = RemoteResult::kNotAvailable;
    QByteArray document;
    if (iConfigType == 1 && evExport) {
        status = evExport(i64Count, document);
        // Success without a document counts as not available, and a failed export drops its
        // partial bytes, so result 1 comes with a non-empty document.
        if (status == 0 && document.isEmpty())
            status = RemoteResult::kNotAvailable;
        if (status != 0)
            document.clear();
    }
    emit storeJSONResponse(uiJobId, status == 0 ? 1u : 2u, uint(status), name, document);
}

namespace remote {

ChannelArg ChannelOf(const CtrlPanelParam &param, const QStringList &para, const QStringList &reg, bool needsParameter)
{
    if (needsParameter && para.isEmpty())
        return {RemoteResult::kParameter, -1};
    if (reg.isEmpty())
        return {RemoteResult::kParameter, -1};
    const RemoteNumber n = NumberInWord(reg.first());
    if (!n.ok)
        return {RemoteResult::kChannel, -1};
    // Pattern words count from 1: number 3 gives channel 2, and 0 gives -1, which is refused. The
    // kChannels bound holds even if iChannelCount is larger.
    const int c = n.value - 1;
    if (c < 0 || c >= param.iChannelCount || c >= CtrlPanelParam::kChannels)
        return {RemoteResult::kChannel, -1};
    return {0, c};
}

// Reads leading digits and ignores the rest: "12bits" gives 12, "abc" gives 0, and 3000000000 is
// held at 2147483647.
int AtoiLatin1(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const long long v = std::strtoll(bytes.constData(), nullptr, 10);
    return int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

double AtofLatin1(const QString &text)
{
    return LeadingNumber(text);
}

bool ReadWholeNumber(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // On failure the target keeps its old value, so callers must test the result or preset a
    // default. A null target only checks the text.
    if (ok && value)
        *value = v;
    return ok;
}

QString GForm(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace remote

} // namespace scopeapp
