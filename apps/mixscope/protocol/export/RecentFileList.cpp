/*
 * Keeps lists of file names in a settings file: loading reads the list of a key, while saving
 * reads it again, moves one name to the front and writes the whole list back.
 */
#include "apps/mixscope/protocol/export/RecentFileList.h"

#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr int kMaxEntries = 20;

// True when preparePath returns 0; loading passes 1 as noCreate and saving passes 0.
bool openStore(EnvSettingsFile &file, int noCreate)
{
    const QString folder = resolveDocumentFolder();
    if (folder.isEmpty())
        return false;
    return file.preparePath(folder + QStringLiteral("/Mirel/ZUV/RecentFile.kzr"), noCreate) == 0;
}

QStringList readList(EnvSettingsFile &file, const QString &key)
{
    int count = 0;
    file.readInt(key + QStringLiteral("Count"), count, 0);
    QStringList list;
    // Slots count from 1, and the cap bounds the reads however large the stored count is.
    for (int k = 1; k <= std::min(count, kMaxEntries); ++k) {
        QString name;
        file.readString(key + QStringLiteral("#%1").arg(k), name, QString());
        list.append(QDir::toNativeSeparators(name));
    }
    return list;
}

} // namespace

bool LoadRecentFileList(const QString &key, QStringList &list)
{
    EnvSettingsFile file;
    if (!openStore(file, 1))
        return false;
    list = readList(file, key);
    return !list.isEmpty();
}

bool SaveRecentFileList(const QString &key, const QString &name)
{
    EnvSettingsFile file;
    if (!openStore(file, 0))
        return false;
    QStringList list = readList(file, key);
    for (int k = 0; k < list.size(); ++k) {
        // Without the removal, saving a name again would list it twice and could push out an older
        // one.
        if (list[k].compare(name, Qt::CaseInsensitive) == 0) {
            list.removeAt(k);
            break;
        }
    }
    list.prepend(name);
    while (list.size() > kMaxEntries)
        list.removeLast();
    bool ok = file.writeInt(key + QStringLiteral("Count"), list.size());
    // Stops at the first failed write.
    for (int k = 0; k < list.size() && ok; ++k)
        ok = file.writeString(key + QStringLiteral("#%1").arg(k + 1), list[k]);
    return ok;
}
