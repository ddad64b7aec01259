#pragma once
// The tag of one row of an EV detail table, kept in the user role of the row's first cell: the
// frame within its acquisition, the acquisition (waveform) number, the number of measurements
// the row holds and its result. A row without a tag reads as four zeros.

#include <QMetaType>

#include <cstdint>

struct EVRowValue
{
    int32_t frame = 0;    // rows with the same waveform number directly before this one
    int32_t waveform = 0; // the first cell's number
    int32_t count = 0;    // the second-last cell's number
    int32_t result = 0;   // 1 PASS, 0 FAIL, -1 anything else
};
static_assert(sizeof(EVRowValue) == 16, "four 32-bit fields");

Q_DECLARE_METATYPE(EVRowValue)

// Registers the type under its name; safe to call any number of times.
void RegisterEVRowValue();
