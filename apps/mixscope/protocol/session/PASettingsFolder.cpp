#include "apps/mixscope/protocol/session/PASettingsFolder.h"

#include "core/settings/Folders.h"
#include "platform/os/DiskSpace.h"

#include <QDir>

namespace {
QString g_base;   // written by the GUI thread only
}

void PASetSettingsFolderBase(const QString &base) { g_base = base; }

QString PASettingsFolder()
{
    if (g_base.isEmpty())
        return QString();
    QString folder = g_base;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && folder.endsWith(QLatin1String("//")))
        folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

bool PAWorkingFolderHasSpace()
{
    const DiskSpace space = QueryDiskSpace(WorkingFolder());
    return space.valid && space.availableBytes / 1048576 > 100;
}
