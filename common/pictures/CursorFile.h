#pragma once

// Mouse pointers kept as Windows cursor files (".cur"): the picture of the file's first entry
// with the hot spot the file gives it. Qt's image plug-in reads the picture but not the hot
// spot, which sits in the file's directory entry.

#include <QCursor>
#include <QString>

// The pointer of a cursor file (a resource path or a file), or `fallback` when the file cannot
// be read as one.
QCursor CursorFromFile(const QString &path, Qt::CursorShape fallback);
