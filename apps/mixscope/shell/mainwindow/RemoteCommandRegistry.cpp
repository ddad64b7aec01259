#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"

#include <QHash>

namespace RemoteCommands {
namespace {

// Filled at start-up and by tests, read by the interpreter: all on the GUI thread.
QHash<uint32_t, Handler> &handlers()
{
    static QHash<uint32_t, Handler> table;
    return table;
}

QHash<int, JsonImport> &imports()
{
    static QHash<int, JsonImport> table;
    return table;
}

ReportKindQuery &reportQuery()
{
    static ReportKindQuery query;
    return query;
}

} // namespace

void registerHandler(uint32_t type, Handler handler)
{
    if (handler)
        handlers().insert(type, std::move(handler));
    else
        handlers().remove(type);
}

Handler handlerOf(uint32_t type)
{
    return handlers().value(type);
}

void setReportKindQuery(ReportKindQuery query)
{
    reportQuery() = std::move(query);
}

int reportKindOf(VirtualSubWindow *window)
{
    return window && reportQuery() ? reportQuery()(window) : kReportNone;
}

void registerJsonImport(int schemaId, JsonImport import)
{
    if (import)
        imports().insert(schemaId, std::move(import));
    else
        imports().remove(schemaId);
}

JsonImport jsonImportOf(int schemaId)
{
    return imports().value(schemaId);
}

} // namespace RemoteCommands
