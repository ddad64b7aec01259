/*
 * Keeps the two measurement picker lists as static arrays and counts their entries. Neither list
 * carries its length: readers walk from the first entry until they meet type -1, so that entry has
 * to stay last in both.
 */
#include "apps/scopeapp/tables/MeasureItems.h"

const MeasurePickerItem *TimeMeasureItems()
{
    // The row is only a position, and the type need not equal it: row 2 carries type 11. Moving an
    // entry changes what a view shows at that row, but not the measurement it selects.
    static const MeasurePickerItem items[] = {
        {":/Measure/res/Measure/Freq.png", 0, "Frequency"},
        {":/Measure/res/Measure/Period.png", 1, "Period"},
        {":/Measure/res/Measure/PDuty.png", 11, "High Duty"},
        {":/Measure/res/Measure/NDuty.png", 12, "Low Duty"},
        {":/Measure/res/Measure/PWidth.png", 13, "Positive Width"},
        {":/Measure/res/Measure/NWidth.png", 14, "Negative Width"},
        {":/Measure/res/Measure/RiseTime.png", 15, "Rise Time"},
        {":/Measure/res/Measure/FallTime.png", 16, "Fall Time"},
        {QString(), -1, QString()},
    };
    return items;
}

const MeasurePickerItem *VerticalMeasureItems()
{
    // Types 19 to 21 and above 23 are measurements the analysis library has but the panel does
    // not offer.
    static const MeasurePickerItem items[] = {
        {":/Measure/res/Measure/VMax.png", 2, "V Max"},
        {":/Measure/res/Measure/VMin.png", 3, "V Min"},
        {":/Measure/res/Measure/VHigh.png", 4, "V High"},
        {":/Measure/res/Measure/VLow.png", 5, "V Low"},
        {":/Measure/res/Measure/Vpp.png", 6, "V p-p"},
        {":/Measure/res/Measure/VAmp.png", 7, "V Amplitude"},
        {":/Measure/res/Measure/VMid.png", 8, "V Mid"},
        {":/Measure/res/Measure/VMean.png", 9, "V Mean"},
        {":/Measure/res/Measure/Vrms.png", 10, "V Rms"},
        {":/Measure/res/Measure/POvershoot.png", 17, "Positive Overshoot"},
        {":/Measure/res/Measure/NOvershoot.png", 18, "Negative Overshoot"},
        {":/Measure/res/Measure/RPreshoot.png", 22, "Rise Preshoot"},
        {":/Measure/res/Measure/FPreshoot.png", 23, "Fall Preshoot"},
        {QString(), -1, QString()},
    };
    return items;
}

int MeasureItemCount(const MeasurePickerItem *items)
{
    int n = 0;
    // The pointer is tested before the entry is read, so a null list counts as 0. For the time
    // list, n stops at 8, the index of the end entry.
    while (items && items[n].iType != -1)
        ++n;
    return n;
}
