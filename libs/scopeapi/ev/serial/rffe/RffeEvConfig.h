// What the MIPI RFFE EV test reads from its settings and writes for the instrument, kept apart
// from the test object so that each layout can be checked on its own: the bus and limit blocks'
// fields, the limit block's groups, the interval and applicability mask its limit records carry
// in their 80 bus bytes, the table of the 63 checks, the context bits of decoded records, the
// command table, the raw trigger program and the RFFE decoder entry.
#pragma once

#include "common/scope/ScopeRecords.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <QByteArray>

#include <cstdint>

namespace rffe_ev {

constexpr int32_t kTriggerProtocolId = 4115;
constexpr int kTriggerProgramSize = 348;

// What the test reads of the RFFE blocks: the working voltage and the read operation (bus block),
// the frequency range and the test point (limit block).
struct BusSettings
{
    int64_t vioUv = 1800000;
    bool syncRead = false;      // reads use synchronous read (sRead)
    int frequencyRange = 0;     // 0..3
    bool busOwner = true;       // the test point is the bus owner master (BOM)
};
BusSettings ReadSettings(const uint8_t *busBlock, const uint8_t *limitBlock);

// The limit block's groups 0 (SCLK frequency), 1 (32 times), 2 (voltages); null for another
// group.
const serial_ev::LimitGroupLayout *LimitGroup(int group);

// The bits of a decoded record's context and of a limit record's applicability mask: a limit
// record applies where every bit of the context is in its mask.
namespace context {
constexpr uint32_t kBom = 0x80000000u, kNonBom = 0x40000000u;
constexpr uint32_t kNormalRate = 0x08000000u, kHsdr = 0x04000000u;
constexpr uint32_t kWrite = 0x00800000u, kRead = 0x00400000u, kSyncRead = 0x00200000u, kPhases = 0x00F00000u;
constexpr uint32_t RangeBit(int range) { return 0x80000u >> (range & 3); }
} // namespace context

// The bits of the RFFE decoder's record codes the test reads: a frame's start, a command (its
// kind in bits 0-11), data and data read at the high-speed data rate.
namespace code {
constexpr uint32_t kFrameStart = 0x40000000u, kCommand = 0x02000000u, kData = 0x00100000u, kHsdrData = 0x200u;
constexpr uint32_t kKindMask = 0xFFFu;
} // namespace code

// The description of a limit record: a fixed word, its applicability mask, and the interval it
// measures from its start edge (channel, direction 1 rising, level mV) to its end edge.
struct CheckBytes
{
    int32_t one8 = 1;
    int32_t zero12[7] = {};
    uint32_t mask = 0;
    int32_t zero44[5] = {};
    int32_t startChannel = 0, startEdge = 0, startLevel = 0;
    int32_t endChannel = 0, endEdge = 0, endLevel = 0;
};
static_assert(sizeof(CheckBytes) == 80);
inline CheckBytes CheckOf(const uint8_t *busBytes) { return serial_ev::BusBytesAs<CheckBytes>(busBytes); }
inline void PutCheck(uint8_t *busBytes, const CheckBytes &check) { serial_ev::PutBusBytes(busBytes, check); }

// The checks in the order the test builds them: group, parameter, mask, the start and end edges
// by line (0 SCLK, 1 SDATA), direction (1 rising) and level (0 the 30 %, 1 the 50 %, 2 the 70 %
// level).
struct CheckRow
{
    int8_t group, param;
    uint32_t mask;
    int8_t startLine, startEdge, startLevel;
    int8_t endLine, endEdge, endLevel;
};
constexpr int kCheckCount = 63;
extern const CheckRow kChecks[kCheckCount];

// The command kinds (record code bits 0-11) of the detail table, with the short name its "CMD"
// column shows; null for a kind outside the table.
const char *CommandShortName(uint32_t kind);
// The command kinds whose data the slave sends: a read phase follows.
bool IsReadCommand(uint32_t kind);

// The raw trigger program of the trigger block (its command, address and data pattern).
QByteArray BuildTriggerProgram(const uint8_t *triggerBlock);

// The decoder entry of the RFFE decoder for the bus on the given channels, thresholds half the
// supply.
_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t sclk, int32_t sdata);

} // namespace rffe_ev
