/*
 * Edits and queries a flat list of exclusion marks, where item, acquisition and frame together
 * identify a row and a sub-entry index of -1 stands for the whole row. New marks go through Add,
 * which refuses duplicates, so the row decoration can simply count entries.
 */
#include "apps/scopeapp/shell/support/ExclusionMarkRules.h"

namespace {

bool Same(const EVExclusionMark &m, int item, int acquisition, int frame)
{
    return m.iDetailIdx == item && m.iAcqIdx == acquisition && m.iFrameIdx == frame;
}

bool Has(const QList<EVExclusionMark> &marks, int item, int acquisition, int frame, int sub)
{
    for (const EVExclusionMark &m : marks)
        if (Same(m, item, acquisition, frame) && m.iMeasIdx == sub)
            return true;
    return false;
}

void Add(QList<EVExclusionMark> &marks, int item, int acquisition, int frame, int sub)
{
    if (Has(marks, item, acquisition, frame, sub))
        return;
    EVExclusionMark m;
    m.iDetailIdx = item;
    m.iAcqIdx = acquisition;
    m.iFrameIdx = frame;
    m.iMeasIdx = sub;
    marks.append(m);
}

void Remove(QList<EVExclusionMark> &marks, int item, int acquisition, int frame, int sub)
{
    // Backwards, so that a removal does not shift entries still to be visited.
    for (int i = marks.size() - 1; i >= 0; --i)
        if (Same(marks.at(i), item, acquisition, frame) && marks.at(i).iMeasIdx == sub)
            marks.removeAt(i);
}

} // namespace

void ChangeSubEntryMark(QList<EVExclusionMark> &marks, int item, int acquisition, int frame, int sub, bool fMark,
                        int subCount)
{
    if (fMark) {
        Add(marks, item, acquisition, frame, sub);
        return;
    }
    // Unmarking one sub-entry of a row marked whole: the row's other sub-entries stay marked.
    if (sub >= 0 && Has(marks, item, acquisition, frame, -1)) {
        // A whole-row mark cannot express an exception, so it is spelled out: with three
        // sub-entries, unmarking 1 leaves marks on 0 and 2.
        Remove(marks, item, acquisition, frame, -1);
        for (int i = 0; i < subCount; ++i)
            if (i != sub)
                Add(marks, item, acquisition, frame, i);
    }
    // Still needed after the expansion, because a mark on sub may have been set before the row was
    // marked whole through this function.
    Remove(marks, item, acquisition, frame, sub);
}

void ChangeRowMark(QList<EVExclusionMark> &marks, int item, int acquisition, int frame, bool fMark)
{
    // Sub-entry marks go too, so marking the row whole leaves a single entry for it.
    for (int i = marks.size() - 1; i >= 0; --i)
        if (Same(marks.at(i), item, acquisition, frame))
            marks.removeAt(i);
    if (fMark)
        Add(marks, item, acquisition, frame, -1);
}

int RowMarkDecoration(const QList<EVExclusionMark> &marks, int item, int acquisition, int frame, int subCount)
{
    bool whole = false;
    int k = 0;
    for (const EVExclusionMark &m : marks) {
        if (!Same(m, item, acquisition, frame))
            continue;
        whole = whole || m.iMeasIdx == -1;
        k += m.iMeasIdx >= 0 && m.iMeasIdx < subCount ? 1 : 0;
    }
    // Of three sub-entries, one or two marked give 1 and all three give 2. Indices outside the row
    // are not counted.
    if (whole || k >= subCount)
        return 2;
    if (k == 0)
        return 0;
    return subCount <= 1 ? 2 : 1;
}

QSet<int> MarkedSubEntries(const QList<EVExclusionMark> &marks, int item, int acquisition, int frame, int subCount)
{
    QSet<int> out;
    for (const EVExclusionMark &m : marks) {
        if (!Same(m, item, acquisition, frame))
            continue;
        // A whole-row mark and single marks may overlap; the set merges them.
        if (m.iMeasIdx == -1) {
            for (int i = 0; i < subCount; ++i)
                out.insert(i);
        } else if (m.iMeasIdx >= 0) {
            out.insert(m.iMeasIdx);
        }
    }
    return out;
}
