// The exclusion-mark rules as a table: each case starts from the marks given, applies one
// change and reads the list back with the row's decoration.
#include "apps/scopeapp/shell/support/ExclusionMarkRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

EVExclusionMark M(int item, int acquisition, int frame, int sub)
{
    EVExclusionMark m;
    m.iDetailIdx = item;
    m.iAcqIdx = acquisition;
    m.iFrameIdx = frame;
    m.iMeasIdx = sub;
    return m;
}

QList<int> Subs(const QList<EVExclusionMark> &marks)
{
    QList<int> out;
    for (const EVExclusionMark &m : marks)
        out << m.iMeasIdx;
    return out;
}

TEST(ExclusionMarkRules, MarksUnmarksAndDecorationsAsATable)
{
    enum Kind { Sub, Row };
    struct Case
    {
        const char *what;
        QList<EVExclusionMark> start;
        Kind kind;
        int sub;
        bool mark;
        int subCount;
        QList<int> subsAfter;   // the sub-indices of the row's marks afterwards, in list order
        int decoration;
    };
    const Case cases[] = {
        {"a sub-entry marked twice keeps one mark", {M(0, 3, 1, 2)}, Sub, 2, true, 4, {2}, 1},
        {"unmarking 2 inside a whole-row mark leaves 0, 1 and 3", {M(0, 3, 1, -1)}, Sub, 2, false, 4, {0, 1, 3}, 1},
        {"every sub-entry marked is excluded", {M(0, 3, 1, 0), M(0, 3, 1, 1)}, Sub, 2, true, 3, {0, 1, 2}, 2},
        {"one sub-entry of a single-entry row is excluded", {}, Sub, 0, true, 1, {0}, 2},
        {"a bulk unmark removes the row mark and the sub-entry marks", {M(0, 3, 1, -1), M(0, 3, 1, 2)}, Row, 0, false,
         4, {}, 0},
        {"a bulk mark replaces the sub-entry marks by the row", {M(0, 3, 1, 0), M(0, 3, 1, 2)}, Row, 0, true, 4, {-1},
         2},
        {"unmarking a sub-entry that has no mark changes nothing", {M(0, 3, 1, 1)}, Sub, 3, false, 4, {1}, 1},
    };
    for (const Case &c : cases) {
        QList<EVExclusionMark> marks = c.start;
        // A mark of another row stays whatever happens to this one.
        marks.append(M(1, 3, 1, -1));
        if (c.kind == Sub)
            ChangeSubEntryMark(marks, 0, 3, 1, c.sub, c.mark, c.subCount);
        else
            ChangeRowMark(marks, 0, 3, 1, c.mark);
        QList<EVExclusionMark> row;
        int others = 0;
        for (const EVExclusionMark &m : marks) {
            if (m.iDetailIdx == 0)
                row.append(m);
            else
                ++others;
        }
        EXPECT_EQ(others, 1) << c.what;
        QList<int> subs = Subs(row);
        if (c.kind == Sub && !c.mark)
            std::sort(subs.begin(), subs.end());
        EXPECT_EQ(subs, c.subsAfter) << c.what;
        EXPECT_EQ(RowMarkDecoration(marks, 0, 3, 1, c.subCount), c.decoration) << c.what;
    }
    // The dialog's marked sub-entries: all under a whole-row mark.
    const QList<EVExclusionMark> whole = {M(0, 3, 1, -1)};
    EXPECT_EQ(MarkedSubEntries(whole, 0, 3, 1, 3), (QSet<int>{0, 1, 2}));
    EXPECT_EQ(MarkedSubEntries({M(0, 3, 1, 1)}, 0, 3, 1, 3), (QSet<int>{1}));
}

} // namespace
