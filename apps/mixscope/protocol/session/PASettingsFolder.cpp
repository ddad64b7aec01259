/*
 * Keeps the base folder for the protocol side files and answers free-space questions. Both the
 * base and a replaceable disk query are file-wide state behind setters.
 */
#include "apps/mixscope/protocol/session/PASettingsFolder.h"

#include "core/settings/Folders.h"
#include "platform/os/DiskSpace.h"

#include <QDir>

namespace {
QString g_base;   // written by the GUI thread only
std::function<DiskSpace(const QString &)> g_diskSpace;   // set by tests before any capture
}

DiskSpace PADiskSpace(const QString &path) { return g_diskSpace ? g_diskSpace(path) : QueryDiskSpace(path); }

void PASetDiskSpaceQuery(std::function<DiskSpace(const QString &path)> query) { g_diskSpace = std::move(query); }

void PASetSettingsFolderBase(const QString &base) { g_base = base; }

QString PASettingsFolder()
{
    if (g_base.isEmpty())
        return QString();
    QString folder = g_base;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Each pass drops one slash of a doubled end, so "/again//" becomes "/again/", while a lone
    // "/" stays.
    while (folder.size() > 1 && folder.endsWith(QLatin1String("//")))
        folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

bool PAWorkingFolderHasSpace()
{
    const DiskSpace space = PADiskSpace(WorkingFolder());
    // Integer division drops the part MiB: 100.9 counts as 100 and fails, 101 passes.
    return space.valid && space.availableBytes / 1048576 > 100;
}
