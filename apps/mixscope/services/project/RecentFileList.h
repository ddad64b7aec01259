#pragma once
// The named recent-file lists of "RecentFile.kzr" (document folder + "/Mirel/ZUV/"): one list per
// dialog or file type ("WFM_FILE", "LALOGOPEN", "BatchOutputDir" ...), newest first, at most 20
// entries, a repeated entry (letter case ignored) moved to the front.

#include <QString>
#include <QStringList>

constexpr int kMaxRecentListEntries = 20;

// The list file's path; empty without a document folder.
QString RecentFileListPath();
// True when the list read is not empty.
bool LoadRecentFileList(const QString &listName, QStringList &list);
// False when the document folder is missing or the file cannot be written.
bool SaveRecentFileList(const QString &listName, const QString &entry);
