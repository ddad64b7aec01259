// The zone grid of a zone-layout value: rows x columns, zone index = row x columns + column.
#pragma once

struct WfmZoneGrid
{
    int rows = 1;
    int columns = 1;
    int zones() const { return rows * columns; }
};

inline WfmZoneGrid WfmZoneGridOf(int layout)
{
    switch (layout) {
    case 1: return {1, 2};
    case 2: return {2, 1};
    case 3: return {2, 2};
    case 4: return {1, 3};
    case 5: return {3, 1};
    case 6: return {1, 4};
    case 7: return {4, 1};
    default: return {1, 1};
    }
}
