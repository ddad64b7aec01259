// The fixed-layout records of the MIPI I3C and JEDEC I3C (DDR5) EV tests. The definitions, the
// measurement records, the keys and the packet statistics are written byte for byte into the
// per-acquisition result files and the result blob, so their layouts (little-endian, offsets in
// bytes) are file formats. The measurement record, the key, the packet statistics, the extreme
// positions and the edge marks are the serial-bus frame's records, whose layouts they share.
#pragma once

#include "libs/scopeapi/ev/serial/SerialBusEV.h"
#include "libs/scopeapi/ev/serial/SerialEvRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// One measurement definition: the parameter it measures, the packets on which it applies (a
// packet-state sequence and the word flags it accepts) and the two edges between which it
// measures; after selection also the parameter's limits.
struct EV_MEAS_DEF
{
    int32_t iClass = 0;           // 0 frequency, 1 time, 2 voltage; -1 ends a working table
    int32_t iParam = 0;           // index inside the class; -1 ends a working table
    int32_t iStateCount = 0;      // used entries of aiStates (1 also selects the word gate)
    int32_t aiStates[7] = {};     // packet-state sequence, oldest first
    uint32_t uWordMask = 0;       // word flags (bits 20-31) under which the definition applies
    int32_t iAux1 = 0;            // carried, never interpreted
    int32_t iAux2 = 0;
    int32_t iAux3 = 0;
    uint8_t bStrictOrder = 0;     // two-line times: 1 strict edge order, 0 relaxed
    uint8_t reserved57[3] = {};
    int32_t reserved60 = 0;
    int32_t iStartLine = 0;       // oscilloscope channel of the start edge
    int32_t iStartDir = 0;        // 0 falling, 1 rising
    int32_t iStartLevel = 0;      // mV
    int32_t iEndLine = 0;
    int32_t iEndDir = 0;
    int32_t iEndLevel = 0;        // mV
    uint8_t bMinOn = 0;
    uint8_t bMaxOn = 0;
    uint8_t reserved90[6] = {};
    int64_t i64Min = 0;           // Hz, ps or µV; -1 when switched off
    int64_t i64Max = 0;
};
static_assert(sizeof(EV_MEAS_DEF) == 112);
static_assert(offsetof(EV_MEAS_DEF, aiStates) == 12 && offsetof(EV_MEAS_DEF, uWordMask) == 40);
static_assert(offsetof(EV_MEAS_DEF, iAux1) == 44 && offsetof(EV_MEAS_DEF, bStrictOrder) == 56);
static_assert(offsetof(EV_MEAS_DEF, iStartLine) == 64 && offsetof(EV_MEAS_DEF, iEndLevel) == 84);
static_assert(offsetof(EV_MEAS_DEF, bMinOn) == 88 && offsetof(EV_MEAS_DEF, bMaxOn) == 89);
static_assert(offsetof(EV_MEAS_DEF, i64Min) == 96 && offsetof(EV_MEAS_DEF, i64Max) == 104);
// The frame keeps a definition as its limit record: the same key and limit fields in the same
// places, the definition's own fields in the record's bus bytes.
static_assert(sizeof(EV_MEAS_DEF) == sizeof(EV_LIMIT_RECORD));
static_assert(offsetof(EV_MEAS_DEF, iStateCount) == offsetof(EV_LIMIT_RECORD, busBytes));
static_assert(offsetof(EV_MEAS_DEF, bMinOn) == offsetof(EV_LIMIT_RECORD, minEnabled));
static_assert(offsetof(EV_MEAS_DEF, i64Min) == offsetof(EV_LIMIT_RECORD, minLimit));
static_assert(offsetof(EV_MEAS_DEF, i64Max) == offsetof(EV_LIMIT_RECORD, maxLimit));

inline EV_LIMIT_RECORD LimitRecordOf(const EV_MEAS_DEF &def)
{
    EV_LIMIT_RECORD r;
    std::memcpy(static_cast<void *>(&r), &def, sizeof r);
    return r;
}
inline EV_MEAS_DEF MeasDefOf(const EV_LIMIT_RECORD &record)
{
    EV_MEAS_DEF d;
    std::memcpy(static_cast<void *>(&d), &record, sizeof d);
    return d;
}

// One measurement (104 bytes): reference time, value (Hz, ps or µV), acquisition, transfer
// (-1 before the first START or RESTART), start and end channel, edge positions in samples,
// levels in µV, the kept samples' minimum, mean and maximum (voltages), the pass byte.
using EV_MEAS_RESULT = EV_MEAS_RECORD;
// The minimum, mean and maximum of one parameter in one packet.
using EV_PACKET_STATS = EV_ACQ_SUMMARY;
// Where a parameter's overall maximum and minimum were found: acquisition, transfer and ordinal,
// each for the maximum then the minimum; -1 while none is known.
using EV_EXTREME_POS = SerialBusEV::ExtremeIdx;
static_assert(sizeof(EV_EXTREME_POS) == 24);
// The edge mark of one measurement as GetParamRecords hands it out.
using EV_EDGE_MARK = EV_PARAM_RECORD;

// One rise of SDA: the sample at which it reached the high threshold, and whether it took more
// than 2.5 times the median SDA fall (an open-drain rise through the pull-up).
struct EV_SDA_RISE
{
    int64_t position = 0;
    bool slow = false;
};

// The packet states the decoding run gives a packet (index of the packet-state names).
enum I3cPacketState : int32_t {
    kI3cUnknown = 0,
    kI3cIdle = 1,
    kI3cI2cStart = 2,
    kI3cStart = 3,
    kI3cRestart = 4,
    kI3cStop = 5,
    kI3cBroadcast = 6,
    kI3cBroadcast1 = 7,
    kI3cCommand = 8,
    kI3cAddress = 9,
    kI3cData = 10,
    kI3cHdrCmd = 11,
    kI3cHdrData = 12,
    kI3cHdrCrc = 13,
    kI3cHdrRestart = 14,
    kI3cHdrExit = 15,
    kI3cEntdaaData = 16,
    kI3cTbit = 17,
    kI3cRdWr = 18,
    kI3cHdrCmdTspl = 19,
    kI3cHdrDatTspl = 20,
    kI3cAck = 21,
};
// A packet code carries its state in bits 0-7; bit 9 marks an address of a hot-join request.
constexpr int32_t kI3cStateMask = 0xFF;
constexpr int32_t kI3cFlaggedPacket = 0x200;

// A decoder record of the "I3C_State" run: a new mode (its low 24 bits the mode number) or a
// packet field under the mode in force.
constexpr uint32_t kI3cModeRecord = 0x01000000u;
constexpr uint32_t kI3cFieldRecord = 0x08000000u;
constexpr uint32_t kI3cLow24 = 0x00FFFFFFu;

// The working voltage's offset in the I3C general block (busBlockA).
constexpr int kI3cWorkingVoltage = 0;

// The word flags of the decoding run's words (bits 20-31).
constexpr uint32_t kI3cOpenDrain = 0x80000000u;
constexpr uint32_t kI3cPushPull = 0x40000000u;
constexpr uint32_t kI3cMixedBus = 0x20000000u;
constexpr uint32_t kI3cPureBus = 0x10000000u;
constexpr uint32_t kI3cModeTernary = 0x02000000u; // HDR-TSP, HDR-TSL
constexpr uint32_t kI3cModeBt = 0x01000000u;
constexpr uint32_t kI3cModeDdr = 0x00800000u;
constexpr uint32_t kI3cModeSdr = 0x00200000u;
constexpr uint32_t kI3cModeLegacy = 0x00100000u;
