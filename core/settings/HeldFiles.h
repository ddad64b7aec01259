#pragma once
// Files this process still uses in the temporary folder (mapped lists, swap files). Whoever opens
// such a file holds it until it is done with it, so that emptying an old temporary folder (after
// the working directory changed) leaves the files of open windows alone. Thread-safe: lists are
// made and dropped on worker threads.

#include <QString>

// Holds path; a path held n times is released after n releases.
void HoldFile(const QString &path);
void ReleaseFile(const QString &path);
bool IsFileHeld(const QString &path);

// RemoveFolderContents (Folders.h) keeping every held file and the sub-folders that hold one.
// True when everything else could be removed.
bool RemoveUnheldFolderContents(const QString &folder);
