// The fixed-layout records of the serial-bus EV tests (UART, SPI, MIPI RFFE, I2S, PDM, MIPI SPMI,
// SMBus). They are written byte for byte into the per-acquisition work files and the result
// blob, so their layouts (little-endian, offsets in bytes) are file formats.
#pragma once

#include "libs/scopeapi/ev/VirtualEV.h"

#include <cstddef>
#include <cstdint>

// One parameter slot of the grid: group (0 frequency, 1 time, 2 voltage, UART 3 and 4 too) and
// parameter inside it.
struct EV_PARAM_KEY
{
    int32_t group = 0;
    int32_t param = 0;
};
static_assert(sizeof(EV_PARAM_KEY) == 8);
static_assert(offsetof(EV_PARAM_KEY, param) == 4);

inline bool operator==(const EV_PARAM_KEY &a, const EV_PARAM_KEY &b)
{
    return a.group == b.group && a.param == b.param;
}
inline bool operator!=(const EV_PARAM_KEY &a, const EV_PARAM_KEY &b) { return !(a == b); }

// One enabled check of one slot. The 80 bytes at 8 describe what the bus measures (channels,
// levels, edges); each bus lays them out itself.
struct EV_LIMIT_RECORD
{
    int32_t group = 0;
    int32_t param = 0;
    uint8_t busBytes[80] = {};
    uint8_t minEnabled = 0;       // 0/1
    uint8_t maxEnabled = 0;       // 0/1
    uint8_t reserved90[6] = {};   // written as zero
    int64_t minLimit = -1;        // in the parameter's unit; -1 when switched off
    int64_t maxLimit = -1;
};
static_assert(sizeof(EV_LIMIT_RECORD) == 112);
static_assert(offsetof(EV_LIMIT_RECORD, param) == 4 && offsetof(EV_LIMIT_RECORD, busBytes) == 8);
static_assert(offsetof(EV_LIMIT_RECORD, minEnabled) == 88 && offsetof(EV_LIMIT_RECORD, maxEnabled) == 89);
static_assert(offsetof(EV_LIMIT_RECORD, minLimit) == 96 && offsetof(EV_LIMIT_RECORD, maxLimit) == 104);

// One measured value of one slot in one acquisition (the layout of the I2C test's packet
// results). Fields a bus does not fill stay zero.
struct EV_MEAS_RECORD
{
    double start = 0.0;           // start of the measured interval (unit: the bus's)
    double value = 0.0;           // in the parameter's unit
    int64_t acquisition = 0;      // 1-based
    int32_t packet = 0;           // inside the acquisition; negative: not counted
    int32_t firstChannel = 0;     // source channel at the start of the interval
    int32_t secondChannel = 0;    // source channel at its end
    uint8_t reserved36[4] = {};
    double firstPoint = 0.0;      // sample positions (time / sample period)
    double secondPoint = 0.0;
    double firstLevel = 0.0;      // the levels crossed at the start and the end
    double secondLevel = 0.0;
    double packetMin = 0.0;       // within the packet
    double packetMean = 0.0;
    double packetMax = 0.0;
    uint8_t pass = 0;             // 1 pass, 0 fail
    uint8_t reserved97[7] = {};
};
static_assert(sizeof(EV_MEAS_RECORD) == 104);
static_assert(offsetof(EV_MEAS_RECORD, value) == 8 && offsetof(EV_MEAS_RECORD, acquisition) == 16);
static_assert(offsetof(EV_MEAS_RECORD, packet) == 24 && offsetof(EV_MEAS_RECORD, firstChannel) == 28);
static_assert(offsetof(EV_MEAS_RECORD, secondChannel) == 32 && offsetof(EV_MEAS_RECORD, firstPoint) == 40);
static_assert(offsetof(EV_MEAS_RECORD, secondPoint) == 48 && offsetof(EV_MEAS_RECORD, firstLevel) == 56);
static_assert(offsetof(EV_MEAS_RECORD, secondLevel) == 64 && offsetof(EV_MEAS_RECORD, packetMin) == 72);
static_assert(offsetof(EV_MEAS_RECORD, packetMean) == 80 && offsetof(EV_MEAS_RECORD, packetMax) == 88);
static_assert(offsetof(EV_MEAS_RECORD, pass) == 96);

// Minimum, mean and maximum of the values of one slot that one detail-model row summarises.
struct EV_ACQ_SUMMARY
{
    int64_t minimum = 0;
    int64_t mean = 0;
    int64_t maximum = 0;
};
static_assert(sizeof(EV_ACQ_SUMMARY) == 24);
static_assert(offsetof(EV_ACQ_SUMMARY, mean) == 8 && offsetof(EV_ACQ_SUMMARY, maximum) == 16);

// What GetParamRecords hands out for one measurement: the library's occurrence record for the
// waveform view (channels, points, levels, a 0 word, a 1 byte, the pass byte).
using EV_DETAIL_RECORD = EV_PARAM_RECORD;
static_assert(sizeof(EV_DETAIL_RECORD) == 48);
static_assert(offsetof(EV_DETAIL_RECORD, channelB) == 4 && offsetof(EV_DETAIL_RECORD, position1) == 8);
static_assert(offsetof(EV_DETAIL_RECORD, position2) == 16 && offsetof(EV_DETAIL_RECORD, level1) == 24);
static_assert(offsetof(EV_DETAIL_RECORD, level2) == 32 && offsetof(EV_DETAIL_RECORD, zero) == 40);
static_assert(offsetof(EV_DETAIL_RECORD, valid) == 44 && offsetof(EV_DETAIL_RECORD, pass) == 45);
