// What the SPI EV test reads from its settings and writes for the instrument, kept apart from the
// test object so that each layout can be checked on its own: the bus block, the limit block's
// groups, the measurement description its limit records carry in their 80 bus bytes, the table
// of the 50 candidate checks, the raw SPI trigger program and the SPI decoder entry.
#pragma once

#include "common/scope/ScopeRecords.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <QByteArray>

#include <cstdint>

namespace spi_ev {

// The instrument's protocol id of the raw SPI trigger and the size of its program.
constexpr int32_t kTriggerProtocolId = 4121;
constexpr int kTriggerProgramSize = 424;

// The SPI bus block (the 1,024-byte per-bus block of the settings).
struct BusSettings
{
    int64_t vddUv = 0;
    uint8_t mode = 0;       // 0 4-wire, 1 3-wire, 2 3-wire without CS, 3 2-wire without CS
    bool csActiveLow = false;
    bool sdiFalling = false;
    bool sdoFalling = false;
    bool lsbFirst = false;
    uint8_t wordSize = 8;   // bits
    uint8_t dataValid = 0;  // 0..3
    uint8_t edgeLowPct = 20, edgeHighPct = 80, timingLowPct = 20, timingHighPct = 80;
};
BusSettings ReadBusBlock(const uint8_t *block);
// The mode has a chip-select line, an SDO line.
inline bool HasChipSelect(int mode) { return mode == 0 || mode == 1; }
inline bool HasSdo(int mode) { return mode == 0 || mode == 2; }

// The limit block's groups 0 (frequency), 1 (times), 2 (voltages); null for another group.
const serial_ev::LimitGroupLayout *LimitGroup(int group);

// The measurement description of a limit record: three flag words the evaluation never reads,
// the transfer phase the check runs in (1 inside a transfer, 0 outside) and its two edges.
struct CheckBytes
{
    int32_t flagA = 0, flagB = 0;
    int32_t zero16[6] = {};
    int32_t phase = 0, flagC = 0;
    int32_t zero48[4] = {};
    int32_t startChannel = 0, startEdge = 0, startLevel = 0;
    int32_t endChannel = 0, endEdge = 0, endLevel = 0;
};
static_assert(sizeof(CheckBytes) == 80);
inline CheckBytes CheckOf(const uint8_t *busBytes) { return serial_ev::BusBytesAs<CheckBytes>(busBytes); }
inline void PutCheck(uint8_t *busBytes, const CheckBytes &check) { serial_ev::PutBusBytes(busBytes, check); }

// The lines, edges and levels of the candidate table, resolved by SetSettings against the bus.
enum Line : int8_t { kClk, kCs, kSdi, kSdo };
enum EdgeCode : int8_t { kFalling, kRising, kNotSdiEdge, kSdiEdge, kNotSdoEdge, kSdoEdge, kNotCsEdge, kCsEdge };
enum LevelCode : int8_t {
    kLt,     // the timing low level
    kHt,     // the timing high level
    kLe,     // the edge low level
    kHe,     // the edge high level
    kMid,    // half the supply
    kSdiLow, // SDI falling: Lt, else Ht
    kSdiHigh,
    kSdoLow,
    kSdoHigh,
    kCsHigh, // chip select active low: Ht, else Lt
    kCsLow,
};
struct CheckRow
{
    int8_t group, param;
    int8_t flagA, flagB, phase, flagC;
    int8_t startLine, startEdge, startLevel;
    int8_t endLine, endEdge, endLevel;
};
constexpr int kCheckCount = 50;
extern const CheckRow kChecks[kCheckCount];
int32_t EdgeOf(int8_t code, const BusSettings &bus);

// The raw trigger program for the SPI trigger block (the 2,048-byte per-bus trigger block).
QByteArray BuildTriggerProgram(const BusSettings &bus, const uint8_t *triggerBlock);

// The decoder entry of the SPI decoder for the bus's mode on the given channels, thresholds
// `thresholdMv`.
_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t cs, int32_t sdi, int32_t sdo, int32_t clk,
                            int32_t thresholdMv);

} // namespace spi_ev
