#pragma once
// One slot of the measurement report, and its two stored forms: the 136-byte record of project
// blocks 0x220629 and 0x230620, and the 88-byte record of the older block 0x160419.

#include <cstdint>

struct MeasItem
{
    int32_t measType = 0;   // type id; 0 an empty slot
    int32_t fromCursor = 0; // 0 the capture begin, n = cursor "A" + n - 1
    int32_t toCursor = 0;   // 0 the capture end, n = cursor as above
    int32_t bitA = 0;       // channel index within label A
    int32_t bitB = 0;
    char labelA[32] = {};   // label names, NUL-terminated
    char labelB[32] = {};
    uint8_t useThresA = 0;
    double thresA = 0;      // fraction (mode 1) or volts (mode 2)
    int32_t thresModeA = 0; // 0 unset, 1 fraction of the amplitude, 2 volts
    uint8_t useThresB = 0;
    double thresB = 0;
    int32_t thresModeB = 0;
    uint8_t calculated = 0; // the last run's result belongs to these settings
};

constexpr int kMeasItemBytes = 136;
constexpr int kOldMeasItemBytes = 88;
// Type, cursors, bits and label names: the part whose change invalidates a result.
constexpr int kMeasItemKeyBytes = 84;

void MeasItemToBytes(const MeasItem &item, uint8_t out[kMeasItemBytes]);
MeasItem MeasItemFromBytes(const uint8_t in[kMeasItemBytes]);
// The first 84 bytes and the calculated flag of an old record; the levels stay as they are.
void MeasItemFromOldBytes(MeasItem &item, const uint8_t in[kOldMeasItemBytes]);
// The key bytes of a slot, laid out as in the stored record.
void MeasItemKey(const MeasItem &item, uint8_t out[kMeasItemKeyBytes]);
