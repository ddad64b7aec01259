/*
 * Reads the total, available and free bytes of a folder's volume through QStorageInfo, unless a
 * replacement query is set, which then answers the call instead.
 */
#include "apps/mixscope/files/logger/LoggerVolumeSpace.h"

#include <QStorageInfo>

namespace {

std::function<LoggerVolumeSpace(const QString &)> &query()
{
    // Built on first use, so it exists even if a query is set during static initialisation.
    static std::function<LoggerVolumeSpace(const QString &)> q;
    return q;
}

} // namespace

LoggerVolumeSpace loggerVolumeSpace(const QString &folder)
{
    if (query())
        return query()(folder);
    LoggerVolumeSpace space;
    const QStorageInfo info(folder);
    if (!info.isValid() || !info.isReady())
        return space;
    space.total = info.bytesTotal();
    space.available = info.bytesAvailable();
    space.free = info.bytesFree();
    return space;
}

void setLoggerVolumeSpaceQuery(std::function<LoggerVolumeSpace(const QString &folder)> q)
{
    query() = std::move(q);
}
