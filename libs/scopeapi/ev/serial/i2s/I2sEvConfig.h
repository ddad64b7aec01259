// What the I2S EV test reads from its settings and writes for the instrument, kept apart from the
// test object so that each layout can be checked on its own: the bus block, the limit block's
// groups, the edges its limit records carry in their 80 bus bytes, the table of the 23 checks,
// the raw trigger program of the trigger block and the I2S decoder entry.
#pragma once

#include "common/scope/ScopeRecords.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <QByteArray>

#include <cstdint>

namespace i2s_ev {

constexpr int32_t kTriggerProtocolId = 4105;
constexpr int kTriggerProgramSize = 78;

// The I2S bus block (the settings' first 1,024-byte per-bus block).
struct BusSettings
{
    int64_t vddUv = 3300000;
    uint8_t mode = 0;        // 0 I2S, 1 left justified, 2 PCM, 3 TDM
    uint8_t flags = 0;
    uint8_t wordSizeM1 = 15;
};
BusSettings ReadBusBlock(const uint8_t *block);

// The limit block's groups 0 (SCK frequency), 1 (times), 2 (voltages); null for another group.
const serial_ev::LimitGroupLayout *LimitGroup(int group);

// The description of a limit record: fixed words, and the interval it measures from its start
// edge (line's channel, direction 1 rising, level mV) to its end edge.
struct CheckBytes
{
    int32_t one8 = 1, one12 = 1;
    int32_t zero16[7] = {};
    int32_t one44 = 1;       // 0 for the clock's high and low periods
    int32_t zero48[4] = {};
    int32_t startChannel = 0, startEdge = 0, startLevel = 0;
    int32_t endChannel = 0, endEdge = 0, endLevel = 0;
};
static_assert(sizeof(CheckBytes) == 80);
inline CheckBytes CheckOf(const uint8_t *busBytes) { return serial_ev::BusBytesAs<CheckBytes>(busBytes); }
inline void PutCheck(uint8_t *busBytes, const CheckBytes &check) { serial_ev::PutBusBytes(busBytes, check); }

// The checks in the order the test builds them: group, parameter, the start and end edges by
// line (0 SCK, 1 WS, 2 SD), direction (1 rising) and level (0 the 30 %, 1 the 70 % level).
struct CheckRow
{
    int8_t group, param;
    int8_t startLine, startEdge, startLevel;
    int8_t endLine, endEdge, endLevel;
};
constexpr int kCheckCount = 23;
extern const CheckRow kChecks[kCheckCount];

// The raw trigger program of trigger block `block` for words of `wordSizeM1` + 1 bits.
QByteArray BuildTriggerProgram(int wordSizeM1, const uint8_t *triggerBlock);

// The decoder entry of the I2S decoder for the bus on the given channels, thresholds half the
// supply.
_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t sck, int32_t ws, int32_t sd);

} // namespace i2s_ev
