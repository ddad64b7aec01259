#include "core/settings/EnvProperties.h"

#include "common/text/PathText.h"
#include "core/settings/EnvPropertyTable.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QVariantList>

#include <algorithm>

namespace {

QMutex g_cacheLock;
QVariantList g_cache; // kEnvPropertyCount entries in id order, or empty

QString labelOf(const EnvPropertyDef &row)
{
    return QString::fromLatin1(row.label);
}

// A stored working folder that vanished falls back to the default one. The separators are
// made native before the test, so a folder stored in the "\" form is still found.
QString readFolder(EnvSettingsFile &file, const EnvPropertyDef &row)
{
    const QString fallback = EnvSettingDefaultFolder();
    QString folder = fallback;
    file.readString(labelOf(row), folder, fallback);
    folder = NativePath(folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = fallback;
    return folder;
}

QVariant readRow(EnvSettingsFile &file, const EnvPropertyDef &row, bool forCache)
{
    switch (row.kind) {
    case EnvPropertyKind::Font: {
        QString family = QString::fromLatin1(kEnvDefaultFontFamily);
        file.readString(labelOf(row), family, family);
        return family;
    }
    case EnvPropertyKind::Folder:
        return readFolder(file, row);
    default: {
        int value = row.defaultValue;
        file.readInt(labelOf(row), value, row.defaultValue);
        if (forCache && row.minimum != row.maximum)
            value = std::clamp(value, row.minimum, row.maximum);
        return value;
    }
    }
}

bool cachedValue(int id, QVariant &value)
{
    QMutexLocker lock(&g_cacheLock);
    if (g_cache.isEmpty())
        return false;
    value = g_cache.at(id);
    return true;
}

} // namespace

QString EnvSettingDefaultFolder()
{
    return resolveDocumentFolder() + QStringLiteral("/Mirel/ZUV/");
}

QString EnvSettingsFilePath()
{
    const QString documents = resolveDocumentFolder();
    return documents.isEmpty() ? QString() : documents + QStringLiteral("/Mirel/ZUV/EnvSettings.kzr");
}

void ReloadEnvSettingCache()
{
    // Read outside the lock: resolving the document folder may show a message box.
    QVariantList fresh;
    const QString path = EnvSettingsFilePath();
    EnvSettingsFile file;
    if (!path.isEmpty() && file.preparePath(path, 0) == 0) {
        for (int id = 0; id < kEnvPropertyCount; ++id)
            fresh.append(readRow(file, EnvPropertyRow(id), true));
    }
    QMutexLocker lock(&g_cacheLock);
    g_cache = fresh;
}

QVariant EnvSettingValue(int id)
{
    if (id < 0 || id >= kEnvPropertyCount)
        return false;
    QVariant value;
    if (cachedValue(id, value))
        return value;
    ReloadEnvSettingCache();
    if (cachedValue(id, value))
        return value;

    // The cache could not be filled: ask the file for this one key.
    const QString path = EnvSettingsFilePath();
    if (path.isEmpty())
        return false;
    EnvSettingsFile file;
    if (file.preparePath(path, 0) != 0)
        return QVariant();
    return readRow(file, EnvPropertyRow(id), false);
}

bool SetEnvSettingValue(int id, int value)
{
    if (id < 0 || id >= kEnvPropertyCount)
        return false;
    {
        QMutexLocker lock(&g_cacheLock);
        if (!g_cache.isEmpty())
            g_cache[id] = value;
    }
    const QString path = EnvSettingsFilePath();
    EnvSettingsFile file;
    if (path.isEmpty() || file.preparePath(path, 0) != 0)
        return false;
    return file.writeInt(labelOf(EnvPropertyRow(id)), value);
}
