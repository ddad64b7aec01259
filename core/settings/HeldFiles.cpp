#include "core/settings/HeldFiles.h"

#include "core/settings/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <mutex>

namespace {

std::mutex g_mutex;
QHash<QString, int> g_held; // key: see keyOf; value: hold count

// One text per file however it was named: the folder resolved through links (it still exists
// when the file is gone), then the name.
QString keyOf(const QString &path)
{
    const QFileInfo info(path);
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(info.absolutePath());
    return folder + QLatin1Char('/') + info.fileName();
}

} // namespace

void HoldFile(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString key = keyOf(path);
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_held[key];
}

void ReleaseFile(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString key = keyOf(path);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_held.find(key);
    if (it != g_held.end() && --it.value() <= 0)
        g_held.erase(it);
}

bool IsFileHeld(const QString &path)
{
    const QString key = keyOf(path);
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_held.contains(key);
}

bool RemoveUnheldFolderContents(const QString &folder)
{
    return RemoveFolderContents(folder, IsFileHeld);
}
