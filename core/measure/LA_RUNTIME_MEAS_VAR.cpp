/*
 * Resets a record to its defaults, request fields included, but for the total and level texts, and
 * makes and frees record arrays.
 */
#include "core/measure/LA_RUNTIME_MEAS_VAR.h"

void LA_RUNTIME_MEAS_VAR::Reset()
{
    const QString total = textTotal, levelTextA = textLevelA, levelTextB = textLevelB;
    *this = LA_RUNTIME_MEAS_VAR();
    textTotal = total;
    textLevelA = levelTextA;
    textLevelB = levelTextB;
}

LA_RUNTIME_MEAS_VAR *NewMeasRecords(int count)
{
    // No array for a count of zero or less; deleting null is harmless.
    return count > 0 ? new LA_RUNTIME_MEAS_VAR[size_t(count)] : nullptr;
}

void DeleteMeasRecords(LA_RUNTIME_MEAS_VAR *records)
{
    delete[] records;
}
