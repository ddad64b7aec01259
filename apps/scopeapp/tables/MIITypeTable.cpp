/*
 * Holds the MII interface types in one static table, with a lookup that turns a bad index into row
 * 0.
 */
#include "apps/scopeapp/tables/MIITypeTable.h"

const MII_TYPE_INFO *MIITypeTable()
{
    static const MII_TYPE_INFO rows[kMIITypeCount] = {
        {{1, 1, 1, 1, 1, 1, 1}, {"CLK", "EN", "ER", "COL", "CLK", "DV", "ER"}, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, 4},
        {{1, 1, 0, 0, 1, 1, 0}, {"CLK", "EN", "ER", "COL", "CLK", "DV", "ER"}, {1, 1, 1, 1, 0, 1, 0, 0, 0, 0}, 2},
        {{1, 1, 0, 0, 1, 1, 0}, {"C", "CTL", "ER", "COL", "C", "CTL", "ER"}, {1, 1, 1, 1, 1, 1, 0, 1, 1, 1}, 4},
        {{1, 1, 1, 1, 1, 1, 1}, {"CLK", "EN", "ER", "COL", "CLK", "DV", "ER"}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 8},
    };
    return rows;
}

const MII_TYPE_INFO &MIITypeRow(int index)
{
    // With four rows, 3 gives the last one, while -1 and 4 both give row 0, so the reference is
    // valid for every int.
    return MIITypeTable()[index >= 0 && index < kMIITypeCount ? index : 0];
}
