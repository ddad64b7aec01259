// What the PDM EV test reads from its settings and writes for the instrument, kept apart from the
// test object so that each layout can be checked on its own: the bus block, the limit block's
// groups, the measurement description its limit records carry in their 80 bus bytes, the table
// of the 17 checks and the PDM decoder entry.
#pragma once

#include "common/scope/ScopeRecords.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <cstdint>

namespace pdm_ev {

// The PDM bus block (the 1,024-byte per-bus block of the settings).
struct BusSettings
{
    int64_t vddUv = 1800000;
    uint8_t decimation = 4;   // index into x16 .. x2048
    uint8_t audioKHz = 48;
    uint8_t audioGiven = 0;   // 1: the audio frequency is the decode's rate setting
    uint8_t latchMode = 2;    // 0 rise only, 1 fall only, 2 stereo
};
BusSettings ReadBusBlock(const uint8_t *block);

// The limit block's groups 0 (clock frequency), 1 (times), 2 (voltages); null for another group.
const serial_ev::LimitGroupLayout *LimitGroup(int group);

// The measurement description of a limit record: fixed words, the edges a segment must have
// seen before a falling-to-rising check on one line applies, and references A and B.
struct CheckBytes
{
    int32_t one = 1, three = 3;
    int32_t zero8[7] = {};
    int32_t minEdges = 0;
    int32_t zero40 = 0;
    int32_t twelve = 12;
    int32_t zero48[2] = {};
    int32_t channelA = 0, edgeA = 0, levelA = 0;
    int32_t channelB = 0, edgeB = 0, levelB = 0;
};
static_assert(sizeof(CheckBytes) == 80);
inline CheckBytes CheckOf(const uint8_t *busBytes) { return serial_ev::BusBytesAs<CheckBytes>(busBytes); }
inline void PutCheck(uint8_t *busBytes, const CheckBytes &check) { serial_ev::PutBusBytes(busBytes, check); }

// The checks in the order the test builds them: group, parameter, both references by line
// (0 CLK, 1 DATA), edge (1 rising) and level (0 the 30 %, 1 the 50 %, 2 the 70 % level).
struct CheckRow
{
    int8_t group, param;
    int8_t lineA, edgeA, levelA;
    int8_t lineB, edgeB, levelB;
};
constexpr int kCheckCount = 17;
extern const CheckRow kChecks[kCheckCount];

// The decoder entry of the PDM decoder for the bus on the given channels, thresholds half the
// supply.
_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t clk, int32_t data);

} // namespace pdm_ev
