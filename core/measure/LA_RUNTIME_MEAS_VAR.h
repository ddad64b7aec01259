#pragma once
// One measurement request and its result, as the measurement report and the timing check hand
// them to the measurement worker and take them back. Records travel in arrays made with
// NewMeasRecords and freed with DeleteMeasRecords; the array belongs to the run between the
// start of the worker and its Done signal.

#include <QString>

#include <cstdint>

struct LA_RUNTIME_MEAS_VAR
{
    int32_t chA = 0;        // data channel of A: 0-4095 digital, 8192 + n analog n, -1 no label
    int32_t chB = 0;        // channel of B; equal to chA for one-channel types
    int32_t type = 0;       // LaMeasType; 0 = a result carried over, nothing to compute
    uint64_t start = 0;     // range start, ps
    uint64_t end = 0;       // range end, ps (>= start)
    int32_t row = 0;        // row of the requesting report
    int32_t thresModeA = 0; // 0 unset, 1 fractions of the amplitude, 2 absolute levels in mV
    int32_t thresModeB = 0;
    double thresA1 = 0, thresA2 = 0; // first and second level of A
    double thresB1 = 0, thresB2 = 0; // first and second level of B
    int32_t edgeA = 0;      // ordinal of the A edge (edge-timing types)
    int32_t edgeB = 0;      // ordinal of the B edge
    uint8_t valid = 0;      // 1 when a result was found
    uint64_t markB = 0;     // time of the largest value or of the second point, ps
    uint64_t markA = 0;     // time of the smallest value or of the first point, ps
    QString textMin, textMax, textAvg, textTotal;
    double value = 0;       // numeric result where the type gives one
    double levelA = 0, levelB = 0; // levels at the measured points, microvolts
    uint8_t levelsValid = 0;
    QString textLevelA, textLevelB;

    // Clears the numbers and the three result texts before a request is filled in.
    void Reset();
};

LA_RUNTIME_MEAS_VAR *NewMeasRecords(int count);
void DeleteMeasRecords(LA_RUNTIME_MEAS_VAR *records);
