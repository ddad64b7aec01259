#pragma once
// The measurement picker lists of a waveform window's measurement panel: time and frequency
// measurements, and voltage and shape measurements. Each entry is a measurement type of the
// analysis library with the picture and the name it is picked by; each list ends with an entry
// of type -1 and empty texts. A view shows one item per entry, the row being the entry's index.

#include <QString>

#include <cstdint>

struct MeasurePickerItem
{
    QString strIcon; // resource path of the picture
    int32_t iType;   // measurement type; -1 ends the list
    QString strName; // the item's tool tip
};

// 8 entries and the end entry.
const MeasurePickerItem *TimeMeasureItems();
// 13 entries and the end entry.
const MeasurePickerItem *VerticalMeasureItems();
// The entries before the end entry.
int MeasureItemCount(const MeasurePickerItem *items);
