#pragma once
// A file a plug-in writes whole (a list or configure file in the data folder), through a save
// file: the old file stays until every byte is on disk. A save file commits whatever reached the
// disk when a full disk cuts a write short without an error, so the size is checked first.

#include <QByteArray>
#include <QString>

// False, with the reason in `error` when given, when the file could not be written whole.
bool SaveWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
