#pragma once
// The oscilloscope program's settings files (keys: ScopeSettingKeys.h) through small Load and
// Save calls. Each finds the document folder, makes the file ready and does one read or write:
// false without a document folder or when the file cannot be made ready. Loads are true when
// the key was found (else the default is given, or nothing when the file was not ready).

#include <QString>
#include <QStringList>

#include <cstdint>

// The file's path in the document folder; empty without one. suffix: a kXxxFile key.
QString SettingsFilePath(const char *suffix);

bool LoadEnvSetting(const QString &key, QString &text, const QString &def);
bool SaveEnvSetting(const QString &key, const QString &text);
bool SaveEnvSettingInt(const QString &key, int value);
bool LoadUserEnv(const QString &key, QString &text, const QString &def);
bool LoadUserEnvInt(const QString &key, int &value, int def);
// False also when the file refused the text (the old value then stays).
bool SaveUserEnv(const QString &key, const QString &text);
bool SaveUserEnvInt(const QString &key, int value);
bool LoadShortcutSetting(const QString &key, QString &text, const QString &def);
bool SaveShortcutSetting(const QString &key, const QString &text);

// The recent-file prefix of a save file type (8 and above share the image list).
const char *RecentFilePrefix(int fileType);
// The stored list, most recent first (count entries, missing ones empty); true when the
// stored count is not 0.
bool LoadRecentFiles(const QString &prefix, QStringList &files);
// Moves the path to the front (an entry equal but for letter case goes), keeping at most 20.
// The list is replaced in one step: a path the file cannot hold ("[", ";") is not added and
// the stored list stays as it was. True when the new list is in place.
bool AddRecentFile(const QString &prefix, const QString &path);

// Shows the file selected in the desktop's file browser; nothing is reported back.
void RevealInFileBrowser(const QString &filePath);

namespace dso {

// The remote-control server as remembered.
enum class RemoteHost { Tcp = 0, Rpc = 1 };
struct RemoteServerSetting
{
    RemoteHost host = RemoteHost::Tcp;
    QString ip;        // network address
    uint16_t port = 0; // the low 16 bits of the stored value
};
// host: "TCP" and a missing key give Tcp, "gRPC" Rpc, any other text leaves it; ip and port
// their defaults when absent. False when the file is not ready (the record then unchanged).
bool LoadRemoteServerSetting(RemoteServerSetting &setting);
bool SaveRemoteServerSetting(const RemoteServerSetting &setting);
// The remembered monitor commands: the count, then the items from 1 up to the first missing.
QStringList LoadRemoteCommands();
// Stops at the first item the file refuses; false then.
bool SaveRemoteCommands(const QStringList &commands);

} // namespace dso
