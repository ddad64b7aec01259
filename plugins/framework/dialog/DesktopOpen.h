#pragma once
// Opening a plug-in's own text file in the user's editor ("Edit..." buttons), through the
// program's desktop seam (core/seams/Desktop.h): the desktop's handler for the file by default,
// the scripted desktop in tests.

#include <QString>

// Opens the local file with the desktop's handler; false when none took it.
bool OpenFileOnDesktop(const QString &path);
