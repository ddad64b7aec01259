#pragma once
// The named lists of recently used file names in "RecentFile.kzr" of the document folder: for a
// list L, the count under "L" + "Count" and the names under "L#1" ... newest first, at most 20.

#include <QString>
#include <QStringList>

// The names of list key; true when a count above 0 was read. Without a document folder or a
// readable store the list is left untouched and the result is false.
bool LoadRecentFileList(const QString &key, QStringList &list);
// Puts name in front of list key (an entry equal to it, letter case ignored, is removed first;
// the oldest go beyond 20); true when the store was written.
bool SaveRecentFileList(const QString &key, const QString &name);
