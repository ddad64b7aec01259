// The main window's remote-command interpreter: a command's preconditions, its handler from the
// registry, and exactly one answer before the slot returns; the JSON exchange likewise.
#include "apps/mixscope/shell/app/JxApplication.h"
#include "apps/mixscope/shell/mainwindow/MainWindowRemoteHandlers.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "core/remote/JsonSchemaTable.h"
#include "core/remote/RemoteFileAccess.h"
#include "core/seams/ModalDialogs.h"

#include <QApplication>

namespace {

constexpr uint32_t kWindowHide = 0x1012, kWindowShow = 0x1013;

// The report a report-bound command needs, checked only for the first such bit, in this order.
struct ReportCheck
{
    uint bit;
    int kind;
    int refusal;
};
constexpr ReportCheck kReportChecks[] = {
    {0x10, RemoteCommands::kReportDecode, RemoteCommands::kNoDecodeReport},
    {0x20, RemoteCommands::kReportTiming, RemoteCommands::kNoTimingReport},
    {0x80, RemoteCommands::kReportTransition, RemoteCommands::kNoTransitionReport},
    {0x100, RemoteCommands::kReportMeasurement, RemoteCommands::kNoMeasurementReport},
};

// The application's schema table; outside the program (no application object of ours) an
// empty one, which names no schema.
const JsonSchemaTable &schemaTable()
{
    if (auto *app = dynamic_cast<JxApplication *>(QCoreApplication::instance()))
        if (JsonSchemaTable *table = app->schemaTable())
            return *table;
    static const JsonSchemaTable none{};
    return none;
}

// A window counts its running capture as busy, which would refuse a second start with 1004
// before its handler could say that a capture runs (1011); only a start is let through, so that
// no other command reaches a window whose capture is writing its lists.
bool startWhileCapturing(VirtualSubWindow *w, uint type, int refusal)
{
    constexpr uint kLaStart = 0x2001, kPaStart = 0x3001;
    if (refusal != RemoteCommands::kBusy || !w || (type != kLaStart && type != kPaStart) ||
        QApplication::activeModalWidget())
        return false;
    if (auto *la = qobject_cast<LaSubWindow *>(w))
        return la->IsCaptureRunning();
    if (auto *pa = qobject_cast<PASubWindow *>(w))
        return pa->IsCaptureRunning();
    return false;
}

} // namespace

int VKRMainWindow::checkCommandPreconditions(uint f)
{
    using namespace RemoteCommands;
    VirtualSubWindow *w = viewOf(activeSubWindow());
    const int kind = w ? w->WindowKind() : 0;
    if ((f & (0x1 | 0x8 | 0x1000)) && !w)
        return kNoWindow;
    if ((f & 0x2) && subWindowCount() >= 4)
        return kTooManyWindows;
    if ((f & 0x8) && kind != SubWindowKinds::kLogicAnalyser)
        return kNotLogicAnalyser;
    if ((f & 0x1000) && kind != SubWindowKinds::kProtocolAnalyser)
        return kNotProtocolAnalyser;
    if ((f & 0x4) && (QApplication::activeModalWidget() || (w && w->IsBusy())))
        return kBusy;
    for (const ReportCheck &check : kReportChecks) {
        if (!(f & check.bit))
            continue;
        if (!w)
            return kNoWindow;
        if (kind != SubWindowKinds::kLogicAnalyser)
            return kNotLogicAnalyser;
        return reportKindOf(w) == check.kind ? 0 : check.refusal;
    }
    return 0;
}

void VKRMainWindow::receivedCommand(uint uiJobId, uint uiFnpIndex, uint uiFlag, QStringList iaPara,
                                    QStringList /*iaRegExpStr: pattern matches change nothing here*/)
{
    using namespace RemoteCommands;
    if (const int refusal = checkCommandPreconditions(uiFlag); refusal && !startWhileCapturing(viewOf(activeSubWindow()), uiFnpIndex, refusal)) {
        emit storeResponse(uiJobId, 2, uint(refusal), QByteArray());
        return;
    }
    VirtualSubWindow *target = viewOf(activeSubWindow());
    QString reply;
    int result = kUnknownType;
    // A client waits for the answer, and nobody may be at the screen: a box the command meets is
    // answered at once with its default, never left to wait for a click.
    const UnattendedScope nobodyToAsk;
    // The file commands ask which host the job came from.
    const RemoteFileAccess::CommandScope scope(uiJobId);
    // The tray icon is the main window's own: hiding behind it and showing again are answered here.
    if (uiFnpIndex == kWindowHide) {
        hideToTray();
        result = kDone;
    } else if (uiFnpIndex == kWindowShow) {
        onSysTrayIconMenuTrigger(nullptr);
        result = kDone;
    } else if (const Handler handler = handlerOf(uiFnpIndex)) {
        result = handler(*this, target, iaPara, reply);
    } else if (const Handler own = mainWindowHandlerOf(uiFnpIndex)) {
        // A registered handler of the same type takes precedence over the main window's own.
        result = own(*this, target, iaPara, reply);
    }
    if (result == kDone || result == kText || result == kData)
        emit storeResponse(uiJobId, uint(result), 0, result == kText ? reply.toUtf8() : QByteArray());
    else
        emit storeResponse(uiJobId, 2, uint(result), QByteArray());
}

void VKRMainWindow::receivedJSONFile(uint uiJobId, QByteArray szPayload)
{
    using namespace RemoteCommands;
    VirtualSubWindow *target = viewOf(activeSubWindow());
    // The payload up to its first NUL, terminated for the reader.
    const QByteArray text = QByteArray(szPayload.constData(), int(qstrnlen(szPayload.constData(), uint(szPayload.size()))));
    // The name is reported whole, however long.
    QByteArray name;
    const int id = schemaTable().readImportSchema(text.constData(), &name);
    const JsonImport import = id ? jsonImportOf(id) : JsonImport();
    const int status = import ? import(*this, target, text) : kJsonUnsupported;
    emit storeJSONResponse(uiJobId, status == 0 ? 0 : 2, uint(status), QString::fromUtf8(name), QByteArray());
}

void VKRMainWindow::requestJSONFile(uint uiJobId, int iConfigType, qlonglong /*i64Count: not used*/)
{
    // No document is ever produced: the request only learns the schema's name.
    emit storeJSONResponse(uiJobId, 2, RemoteCommands::kJsonUnsupported,
                           QString::fromUtf8(schemaTable().nameOf(iConfigType)), QByteArray());
}
