#pragma once
// The oscilloscope program's user environment: small texts by key in the documents folder's
// "Mirel/ZUV/UserEnv_DSO.kzr".

#include <QString>

// The file's path; empty when there is no documents folder.
QString UserEnvPath();
// True when the file is readable and holds the key; `text` is then its text, else `def`.
bool LoadUserEnv(const QString &key, QString &text, const QString &def);
// False when the file cannot be opened or written (the old file then stays whole).
bool SaveUserEnv(const QString &key, const QString &text);
