/*
 * Gives each settings file small load and save calls, and keeps the recent-file lists, the remote
 * server record and the remote command list on top of them. A call resolves the document folder,
 * opens its own ScopeSettingsFile through ready() and then reads or writes, so no open file or
 * cached value is shared between calls. Lists are stored as a count plus entries numbered from 1,
 * and the count decides how far a reader goes. AddRecentFile alone works on a copy and renames it
 * into place; the other saves write key by key into the file itself.
 */
#include "apps/scopeapp/files/SettingsFiles.h"

#include "apps/scopeapp/files/ScopeSettingKeys.h"
#include "apps/scopeapp/files/ScopeSettingsFile.h"
#include "core/seams/Desktop.h"
#include "core/settings/ScopePaths.h"
#include "core/settings/SystemConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

using namespace dso::keys;

// The suffixes begin with a slash, so folder and suffix are joined as they are.
QString SettingsFilePath(const char *suffix)
{
    const QString folder = resolveDocumentFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1String(suffix);
}

namespace {

// Open creates a missing file and its folders, so the first save on a new system has a file to
// write into.
bool ready(ScopeSettingsFile &file, const char *suffix)
{
    const QString path = SettingsFilePath(suffix);
    return !path.isEmpty() && file.Open(path) == 0;
}

// When the file is not ready the read is not reached and text keeps what the caller had; with an
// absent key the result is also false, but text holds def.
bool loadText(const char *suffix, const QString &key, QString &text, const QString &def)
{
    ScopeSettingsFile file;
    return ready(file, suffix) && file.ReadString(key, text, def) == 0;
}

bool saveText(const char *suffix, const QString &key, const QString &text)
{
    ScopeSettingsFile file;
    return ready(file, suffix) && file.WriteString(key, text);
}

bool saveInt(const char *suffix, const QString &key, int value)
{
    ScopeSettingsFile file;
    return ready(file, suffix) && file.WriteInt(key, value);
}

// What a text section can hold and read back whole.
bool holdable(const QString &text)
{
    return !text.contains(QLatin1Char('[')) && !text.contains(QLatin1Char(';')) && !text.contains(QChar(0));
}

// Prefix "DSO_CSV_FILE" and 2 give "DSO_CSV_FILE#2". The prefix must hold no place marker such as
// "%1", since the second arg() would fill that one.
QString entryKey(const QString &prefix, int n)
{
    return QStringLiteral("%1#%2").arg(prefix).arg(n);
}

} // namespace

bool LoadEnvSetting(const QString &key, QString &text, const QString &def)
{
    return loadText(kEnvSettingsFile, key, text, def);
}

bool SaveEnvSetting(const QString &key, const QString &text)
{
    return saveText(kEnvSettingsFile, key, text);
}

bool SaveEnvSettingInt(const QString &key, int value)
{
    return saveInt(kEnvSettingsFile, key, value);
}

bool LoadUserEnv(const QString &key, QString &text, const QString &def)
{
    return loadText(kUserEnvFile, key, text, def);
}

bool LoadUserEnvInt(const QString &key, int &value, int def)
{
    ScopeSettingsFile file;
    return ready(file, kUserEnvFile) && file.ReadInt(key, value, def) == 0;
}

bool SaveUserEnv(const QString &key, const QString &text)
{
    return saveText(kUserEnvFile, key, text);
}

bool SaveUserEnvInt(const QString &key, int value)
{
    return saveInt(kUserEnvFile, key, value);
}

bool LoadShortcutSetting(const QString &key, QString &text, const QString &def)
{
    return loadText(kShortcutSettingsFile, key, text, def);
}

bool SaveShortcutSetting(const QString &key, const QString &text)
{
    return saveText(kShortcutSettingsFile, key, text);
}

// Out-of-range types are clamped, not refused: -1 gives the first prefix, 9 and 10 the last one.
const char *RecentFilePrefix(int fileType)
{
    if (fileType < 0)
        fileType = 0;
    return kRecentPrefixes[fileType < kRecentPrefixCount ? fileType : kRecentPrefixCount - 1];
}

bool LoadRecentFiles(const QString &prefix, QStringList &files)
{
    ScopeSettingsFile file;
    if (!ready(file, kRecentFile))
        return false;
    int count = 0;
    file.ReadInt(prefix + QLatin1String("Count"), count, 0);
    // Cleared only once the file is ready, so a load that fails earlier leaves the caller's list
    // alone.
    files.clear();
    // A list never holds more than its limit: a larger stored count (a damaged file) is not
    // followed further, so it cannot make the program read without end.
    const int limit = qBound(0, count, kRecentFileLimit);
    for (int n = 1; n <= limit; ++n) {
        QString entry;
        file.ReadString(entryKey(prefix, n), entry, QString());
        // An empty entry is kept so that later entries hold their positions.
        files.append(entry.isEmpty() ? entry : dso::PathWithSlash(entry));
    }
    return count != 0;
}

bool AddRecentFile(const QString &prefix, const QString &path)
{
    if (resolveDocumentFolder().isEmpty())
        return false;
    // Tested before anything is written, by the same characters that WriteString refuses.
    if (!holdable(path))
        return false; // the old list stays as it was
    QStringList files;
    // The result is not needed: a stored count of 0 leaves an empty list, and the new path becomes
    // its first entry.
    LoadRecentFiles(prefix, files);
    for (int i = 0; i < files.size(); ++i) {
        if (files[i].compare(path, Qt::CaseInsensitive) == 0) {
            // Removing shifts the later entries down, so the loop must end here; one match is
            // removed at most.
            files.removeAt(i);
            break;
        }
    }
    files.prepend(path);
    // A new path on a full list makes 21 entries, and the oldest one at the end is dropped.
    while (files.size() > kRecentFileLimit)
        files.removeLast();

    ScopeSettingsFile target;
    if (!ready(target, kRecentFile))
        return false;
    // The list is written into a copy beside the file and the copy renamed over it, so the
    // stored list is the old one or the new one whole, never a mixture.
    const QString finalPath = target.path();
    QFile original(finalPath);
    if (!original.open(QIODevice::ReadOnly))
        return false;
    const QByteArray old = original.readAll();
    original.close();
    // Placed in the target's own folder so that the final rename stays within one file system.
    QTemporaryFile copy(finalPath + QStringLiteral(".XXXXXX"));
    // The flush is needed because the store opens the copy by name below and must find all the old
    // bytes, including the lists of the other file kinds.
    if (!copy.open() || copy.write(old) != old.size() || !copy.flush())
        return false;
    // Closing keeps the temporary file on disk; until auto-remove is turned off, every early
    // return lets the destructor delete it.
    copy.close();
    ScopeSettingsFile work;
    if (work.Open(copy.fileName()) != 0)
        return false;
    // The order of count and entries does not matter to readers here, since they see nothing
    // before the rename.
    bool written = work.WriteInt(prefix + QLatin1String("Count"), files.size());
    for (int n = 1; written && n <= files.size(); ++n)
        written = work.WriteString(entryKey(prefix, n), files[n - 1]);
    if (!written)
        return false;
    // The store replaced the copy's file by rename; give it the original's permissions.
    QFile::setPermissions(copy.fileName(), QFileInfo(finalPath).permissions());
    // std::rename replaces an existing target, which QFile::rename refuses to do.
    if (std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(finalPath).constData()) != 0)
        return false;
    // The copy's name is gone after the rename, so the destructor must no longer try to delete it.
    copy.setAutoRemove(false);
    return true;
}

void RevealInFileBrowser(const QString &filePath)
{
    // The path is handed over as one argument, never joined into a command text.
    desktop().showInFolder(dso::PathWithSlash(filePath));
}

namespace dso {

bool LoadRemoteServerSetting(RemoteServerSetting &setting)
{
    ScopeSettingsFile file;
    if (!ready(file, kUserEnvFile))
        return false;
    QString host;
    // The read results are ignored from here on, because an absent key already delivers its
    // default.
    file.ReadString(QLatin1String(kJxVisaHost), host, QLatin1String(kJxVisaHostTcp));
    if (host == QLatin1String(kJxVisaHostTcp))
        setting.host = RemoteHost::Tcp;
    else if (host == QLatin1String(kJxVisaHostRpc))
        setting.host = RemoteHost::Rpc;
    file.ReadString(QLatin1String(kJxVisaIp), setting.ip, QLatin1String(kJxVisaIpDefault));
    int port = kJxVisaPortDefault;
    file.ReadInt(QLatin1String(kJxVisaPort), port, kJxVisaPortDefault);
    // A stored 70000 becomes 4464, and -1 becomes 65535.
    setting.port = uint16_t(uint32_t(port) & 0xFFFFu);
    return true;
}

bool SaveRemoteServerSetting(const RemoteServerSetting &setting)
{
    ScopeSettingsFile file;
    if (!ready(file, kUserEnvFile))
        return false;
    const char *host = setting.host == RemoteHost::Rpc ? kJxVisaHostRpc : kJxVisaHostTcp;
    // The chain stops at the first refused write; values written before it stay in the file.
    return file.WriteString(QLatin1String(kJxVisaHost), QLatin1String(host))
        && file.WriteString(QLatin1String(kJxVisaIp), setting.ip)
        && file.WriteInt(QLatin1String(kJxVisaPort), setting.port);
}

QStringList LoadRemoteCommands()
{
    QStringList commands;
    ScopeSettingsFile file;
    if (!ready(file, kUserEnvFile))
        return commands;
    int count = 0;
    file.ReadInt(QLatin1String(kJxVisaCmdCount), count, 0);
    for (int n = 1; n <= count; ++n) {
        QString item;
        // Ending at the first missing item also bounds the loop when the stored count is too
        // large. An item that is present but empty is kept.
        if (file.ReadString(entryKey(QLatin1String(kJxVisaCmdItem), n), item, QString()) != 0)
            break;
        commands.append(item);
    }
    return commands;
}

bool SaveRemoteCommands(const QStringList &commands)
{
    ScopeSettingsFile file;
    // The count goes first. When a list shrinks from 5 to 2, items 3 to 5 stay in the file but are
    // not read, because the count ends the loading loop.
    if (!ready(file, kUserEnvFile) || !file.WriteInt(QLatin1String(kJxVisaCmdCount), commands.size()))
        return false;
    for (int n = 1; n <= commands.size(); ++n) {
        if (!file.WriteString(entryKey(QLatin1String(kJxVisaCmdItem), n), commands[n - 1]))
            return false;
    }
    return true;
}

} // namespace dso
