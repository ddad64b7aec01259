/*
 * Keeps each named list in a settings file as a count plus entries numbered from 1, such as
 * LALOGOPENCount and LALOGOPEN#1. Saving reads the current list, puts the entry at the front, and
 * writes the count and entries back.
 */
#include "apps/mixscope/services/project/RecentFileList.h"

#include "common/text/PathText.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

#include <algorithm>

QString RecentFileListPath()
{
    const QString documents = resolveDocumentFolder();
    return documents.isEmpty() ? QString() : documents + QStringLiteral("/Mirel/ZUV/RecentFile.kzr");
}

bool LoadRecentFileList(const QString &listName, QStringList &list)
{
    const QString path = RecentFileListPath();
    EnvSettingsFile file;
    if (path.isEmpty() || file.preparePath(path, 0) != 0)
        return false;
    int count = 0;
    file.readInt(listName + QStringLiteral("Count"), count, 0);
    list.clear();
    // No more than the list ever holds: an edited count must not make the reading run long.
    const int read = std::clamp(count, 0, kMaxRecentListEntries);
    for (int k = 1; k <= read; ++k) {
        QString name;
        file.readString(listName + QStringLiteral("#%1").arg(k), name, QString());
        list.append(NativePath(name));
    }
    return count != 0;
}

bool SaveRecentFileList(const QString &listName, const QString &entry)
{
    const QString path = RecentFileListPath();
    if (path.isEmpty())
        return false;
    QStringList list;
    // The result is not needed: when nothing can be read the list stays empty, and the entry
    // becomes its first.
    LoadRecentFileList(listName, list);
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].compare(entry, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            break;
        }
    }
    list.prepend(entry);
    // A new entry on top of 20 stored ones makes 21, so the oldest is dropped.
    while (list.size() > kMaxRecentListEntries)
        list.removeLast();
    EnvSettingsFile file;
    if (file.preparePath(path, 0) != 0)
        return false;
    bool ok = file.writeInt(listName + QStringLiteral("Count"), list.size());
    // A failed write does not stop the loop; it only turns the result false.
    for (int k = 1; k <= list.size(); ++k)
        ok &= file.writeString(listName + QStringLiteral("#%1").arg(k), list[k - 1]);
    return ok;
}
