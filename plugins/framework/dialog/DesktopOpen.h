#pragma once
// Opening a plug-in's own text file in the user's editor ("Edit..." buttons), through one seam:
// the desktop's handler for the file by default, a recorder in tests.

#include <QString>

#include <functional>

using DesktopOpener = std::function<bool(const QString &path)>;

// Opens the local file with the desktop's handler; false when none took it.
bool OpenFileOnDesktop(const QString &path);
// Installs the opener used from now on; an empty function restores the desktop's.
void SetDesktopOpener(DesktopOpener opener);
