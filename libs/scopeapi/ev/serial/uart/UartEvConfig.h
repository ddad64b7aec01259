// What the UART EV test reads from its settings and writes for the instrument, kept apart from the
// test object so that each layout can be checked on its own: the bus block, the limit block with
// its older untagged layout, the measurement description its limit records carry in their 80 bus
// bytes, the table of the 33 checks and the UART decoder entry.
#pragma once

#include "common/scope/ScopeRecords.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <cstdint>

namespace uart_ev {

// The UART bus block (the 1,024-byte per-bus block of the settings).
struct BusSettings
{
    int64_t sampleRate = 0;  // samples per second
    int64_t referenceUv = 0;
    int64_t highUv = 0;
    int64_t lowUv = 0;
    int64_t baudRate = 0;    // nominal, bit/s
    uint8_t dataBitsCode = 0; // data bits - 4
    uint8_t polarity = 0;    // 0 idle high, 1 idle low
    uint8_t parity = 0;      // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t stopBitsCode = 0; // 1 + 0.5 n stop bits
    uint8_t reportSize = 0;
    uint8_t options = 0;     // bit 0 bit order, bit 1 invert bits, bit 2 no explicit format
};
BusSettings ReadBusBlock(const uint8_t *block);

// The limit block's tag and the layout of group g (0, 1, 2 or 4; null for another group).
constexpr char kLimitTag[4] = {'U', 'A', 'R', 'T'};
const serial_ev::LimitGroupLayout *LimitGroup(int group);

// One step of the conversion of the older untagged limit block: old offset, new offset, bytes.
struct CopyStep
{
    int from, to, bytes;
};
constexpr int kUpgradeSteps = 7;
extern const CopyStep kUpgradeMap[kUpgradeSteps];

// The measurement description of a limit record (its 80 bus bytes): the state sequence the
// record applies in (only the first of its eight states is used), the Schmitt flips after that
// state during which it still applies, and the two edges (channel, 1 rising / 0 falling, mV).
struct CheckBytes
{
    int32_t stateCount = 1;
    int32_t states[8] = {};
    int32_t graceEdges = 0;
    int32_t reserved[4] = {};
    int32_t channelA = 0, edgeA = 0, levelA = 0;
    int32_t channelB = 0, edgeB = 0, levelB = 0;
};
static_assert(sizeof(CheckBytes) == 80);
inline CheckBytes CheckOf(const uint8_t *busBytes) { return serial_ev::BusBytesAs<CheckBytes>(busBytes); }
inline void PutCheck(uint8_t *busBytes, const CheckBytes &check) { serial_ev::PutBusBytes(busBytes, check); }

// The checks in the order the test builds them: group, parameter, the one state, the grace flips,
// and both edges with their level as an index into the five levels (0 the 10 %, 1 the 30 %, 2 the
// 50 %, 3 the 70 %, 4 the 90 % level).
struct CheckRow
{
    int8_t group, param;
    int8_t state, grace;
    int8_t edgeA, levelA, edgeB, levelB;
};
constexpr int kCheckCount = 33;
extern const CheckRow kChecks[kCheckCount];

// The decoder entry of the UART decoder for the frame format of `bus` on `channel`, thresholds
// `midMv`.
_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t channel, int32_t midMv);

} // namespace uart_ev
