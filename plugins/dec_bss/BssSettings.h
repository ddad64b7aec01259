#pragma once
// Where the BSS plug-in keeps its settings in _PLUGINCFG, its record kinds and its defaults.
//
// 404 bit 0 settings written; 408 the bus line's channel; decoder word 0 (1688) the colour indexes
// of direction, address, register, read, write and data in nibbles 0..5, bit 24 the register
// texts' starting time scale, bit 25 the detail report; word 1 (1692) bits 0-3 From, 4-7 To;
// word 2 (1696) the chip of the chip table.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Bss {

constexpr uint16_t kValid = 0x1;
constexpr uint32_t kTimeScaleBit = 1u << 24, kDetailBit = 1u << 25;
constexpr int kColourFields = 6;
constexpr int kFieldDirection = 0, kFieldAddress = 1, kFieldRegister = 2, kFieldRead = 3, kFieldWrite = 4,
              kFieldData = 5;
// Direction, address, register, read, write, data.
constexpr int kDefaultColours[kColourFields] = {1, 4, 3, 5, 6, 2};
constexpr uint32_t kDefaultWord0 = 0x1 | 0x4 << 4 | 0x3 << 8 | 0x5 << 12 | 0x6 << 16 | 0x2 << 20 | kDetailBit;

// Record kinds (the code's high byte).
enum Kind : uint32_t {
    kIdle = 0xF0,
    kDirection = 0xE0,
    kAddress = 0xD0,
    kRead = 0xC0,
    kWrite = 0xB0,
    kInvalidWrite = 0xBF,
    kRegister = 0xA0,
    kParityPass = 0x90,
    kParityFail = 0x9F,
    kData = 0x80,
    kUncompleteByte = 0x8F,
    kAck = 0x70,
    kAckFail = 0x7F,
    kUnknown = 0x60,
};
constexpr uint32_t Code(uint32_t kind, uint32_t value = 0) { return kind << 24 | value; }
constexpr uint32_t KindOf(uint32_t code) { return code >> 24; }
// The record-name table, in the order of the kinds above.
constexpr int kKindCount = 14;
extern const uint32_t kKindOrder[kKindCount];
extern const char *const kKindNames[kKindCount];
const char *KindName(uint32_t kind); // null for a code of no kind

inline int ColourField(const _PLUGINCFG *cfg, int field) { return int((cfg->dwSettings[0] >> (4 * field)) & 0xF); }
inline bool DetailReport(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] & kDetailBit) != 0; }
inline bool StartTimeScale(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] & kTimeScaleBit) != 0; }
inline uint32_t ChipIndex(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }

// The decode range of the block's From and To choices (7-15 read as 0), start not after end.
struct Range {
    int64_t start, end;
};
Range DecodeRange(const _PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Bss
