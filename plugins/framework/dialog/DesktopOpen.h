#pragma once
// Opening a plug-in's own text file in the user's editor ("Edit..." buttons), through the
// program's desktop seam (core/seams/Desktop.h: the desktop's handler by default, the scripted
// desktop in tests). A test may also put a recorder in front of it for the plug-in's files alone.

#include <QString>

#include <functional>

using DesktopOpener = std::function<bool(const QString &path)>;

// Opens the local file with the desktop's handler; false when none took it.
bool OpenFileOnDesktop(const QString &path);
// Installs an opener in front of the desktop seam; an empty function removes it.
void SetDesktopOpener(DesktopOpener opener);
