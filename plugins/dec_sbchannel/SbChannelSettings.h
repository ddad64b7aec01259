#pragma once
// Where the USB4/Thunderbolt 3 sideband plug-in keeps its settings in _PLUGINCFG, its record
// kinds and its defaults.
//
// 160 lines in use (2 with SB RX, else 1); 408 SB TX channel, 412 SB RX channel; 404 bit 0
// settings set, bit 1 SB RX decoded, bit 2 labels show SB RX, bit 5 USB4 2.0 rules, bit 6 publish
// the bit period, bit 7 register detail rows in the report, bit 8 Thunderbolt 3 rules; decoder
// word 0 (1688) bits 0-3 range start, 4-7 range end; word 1 (1692) colour slots 0-7 in nibbles
// 0-7; word 2 (1696) nibble 0 colour slot 8.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace SbChannel {

constexpr uint16_t kSet = 0x0001, kRxLine = 0x0002, kShowRx = 0x0004, kUsb4v2 = 0x0020, kScale = 0x0040,
                   kDetail = 0x0080, kTbt3 = 0x0100;
constexpr uint16_t kDefaultFlags = kSet | kRxLine | kUsb4v2;
constexpr uint32_t kDefaultColours = 0x76543210, kDefaultColours2 = 0x8;
constexpr double kBitRate = 1000000.0;

// Record codes: kind in bits 0-7, byte in 8-15, the line in 22 (SB RX) or 23 (SB TX).
enum Kind : uint32_t {
    kIdle = 0,
    kDle = 6,
    kLse = 7,
    kClse = 8,
    kAtCommand = 9,
    kAtResponse = 10,
    kRtAddressed = 11,
    kRtBroadcast = 12,
    kRtResponse = 13,
    kDle2 = 18,
    kLcrc = 19,
    kHcrc = 20,
    kNoMeaning = 21,
    kEtx = 22,
    kElse = 23,
    kEclse = 24,
    kPayload = 26, // + the transaction's symbol count when the byte was counted
    kRegister = 28,
    kLengthWnR = 29,
};
constexpr uint32_t kRxRecord = 0x00400000, kTxRecord = 0x00800000;

inline uint32_t KindOf(uint32_t code) { return code & 0xFF; }
inline uint32_t ByteOf(uint32_t code) { return (code >> 8) & 0xFF; }

enum class Rules { kUsb4v1, kUsb4v2, kTbt3 };
// Thunderbolt 3 first, then USB4 2.0, else USB4 1.0.
inline Rules RulesOf(const _PLUGINCFG *cfg)
{
    return (cfg->wDecoderFlags & kTbt3) ? Rules::kTbt3 : (cfg->wDecoderFlags & kUsb4v2) ? Rules::kUsb4v2 : Rules::kUsb4v1;
}
inline bool RxDecoded(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kRxLine) != 0; }
// The line whose records Analysis publishes: SB RX only when it is decoded and shown.
inline int PublishedLine(const _PLUGINCFG *cfg)
{
    return (cfg->wDecoderFlags & (kRxLine | kShowRx)) == (kRxLine | kShowRx) ? 1 : 0;
}
// Colour index of slot 0..8.
inline int SlotColour(const _PLUGINCFG *cfg, int slot)
{
    if (slot < 8)
        return int((cfg->dwSettings[1] >> (4 * slot)) & 0xF);
    return int(cfg->dwSettings[2] & 0xF);
}

// Names: the register of the rule set in use (byte 0..255), lane states.
const char *RegisterName(Rules rules, uint32_t reg);
const char *LseName(Rules rules, uint32_t v);
const char *ElseName(uint32_t v);

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace SbChannel
