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

// An entry set, or removed by an empty function.
template <class Table, class Key, class Fn>
void setEntry(Table &table, Key key, Fn fn)
{
    if (fn)
        table.insert(key, std::move(fn));
    else
        table.remove(key);
}

} // namespace

void registerHandler(uint32_t type, Handler handler)
{
    setEntry(handlers(), type, std::move(handler));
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
    setEntry(imports(), schemaId, std::move(import));
}

JsonImport jsonImportOf(int schemaId)
{
    return imports().value(schemaId);
}

} // namespace RemoteCommands
