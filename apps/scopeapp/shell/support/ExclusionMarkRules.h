#pragma once
// The rules of the EV exclusion marks, over the main window's list: marking and unmarking one
// sub-entry of a detail row (unmarking inside a whole-row mark keeps the row's other
// sub-entries marked), marking or unmarking a whole row, and the row's decoration.

#include "apps/scopeapp/reports/EVExclusionMark.h"

#include <QList>
#include <QSet>

// Marks (fMark) or unmarks sub-entry `sub` of the row (item, acquisition, frame), which has
// `subCount` sub-entries. A mark is added once.
void ChangeSubEntryMark(QList<EVExclusionMark> &marks, int item, int acquisition, int frame, int sub, bool fMark,
                        int subCount);
// Removes every mark of the row, then marks the whole row when fMark.
void ChangeRowMark(QList<EVExclusionMark> &marks, int item, int acquisition, int frame, bool fMark);
// 0 none, 1 partly excluded, 2 excluded, for a row of `subCount` sub-entries.
int RowMarkDecoration(const QList<EVExclusionMark> &marks, int item, int acquisition, int frame, int subCount);
// The marked sub-entries of the row (all of them under a whole-row mark).
QSet<int> MarkedSubEntries(const QList<EVExclusionMark> &marks, int item, int acquisition, int frame, int subCount);
