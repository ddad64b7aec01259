#pragma once
// Where the two MIPI D-PHY low-power plug-ins keep their settings in the host's _PLUGINCFG, and
// the record format both decoders write.
//   404 (u16): bit 0 settings written; bit 1 "HS Mode Channel"; bits 2-9 the dialog's stamp 0x194
//   408..432: capture channels of LP-Dp, LP-Dn, the HS clock, HS data lanes 0..3
//   word 0 (1688) mode: bit 0 packet mode, bit 1 show DCS, bit 2 initial direction, bits 4-7
//       lanes - 1 (15: one HS line without clock), bit 8 always HS, bit 9 inverted lines
//   word 1 (1692) range: bits 0-3 start marker, bits 4-7 end marker
//   word 2 (1696) colours: eight palette nibbles (DphyColour)

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Dphy {

// Record kinds (bits 0-4 of a record's kind word; lane k of an HS record in bits 5k..5k+4).
enum Kind : uint32_t {
    kSotLp = 0,
    kDi = 1,
    kWc = 2,
    kData = 3,
    kEcc = 4,
    kCrc = 5,
    kMark = 6,
    kIdle = 7,
    kSotHs = 8,
    kHsSync = 9,
    kEsc = 11,
    kBta = 12,
    kRar = 13,
    kLpdt = 14,
    kUndefined = 15,
    kUlps = 16,
    kRawByte = 17,
    kTee = 18,
    kAck = 19,
    kEccError = 21,
    kCrcError = 22,
    kDcs = 23,
    kBtaNotComplete = 24,
};
constexpr uint32_t kKindMask = 0x1F;
constexpr uint32_t kDirectionBit = 1u << 21; // peripheral to host processor
constexpr uint32_t kHsBit = 1u << 22;

// Mode word bits.
constexpr uint32_t kModePacket = 0x1, kModeShowDcs = 0x2, kModeDirection = 0x4, kModeAlwaysHs = 0x100,
                   kModeInvert = 0x200;
constexpr int kLaneShift = 4;
constexpr uint32_t kSingleLineNibble = 15;

// Option word (404).
constexpr uint16_t kFlagValid = 0x1, kFlagHsChannels = 0x2, kDialogStamp = 0x194, kStampMask = 0x3FC;
constexpr uint16_t kStampMinimum = 403; // HS decoding needs a stamp above this

// Colour nibbles of word 2.
enum Colour { kColSot, kColMode, kColEscape, kColDi, kColWc, kColDcs, kColData, kColEot };
constexpr uint32_t kDefaultColours = 0x75643210; // nibbles 0, 1, 2, 3, 4, 6, 5, 7

// Decoder inputs, in slot order.
enum Input { kInDp, kInDn, kInClock, kInLane0, kInLane1, kInLane2, kInLane3 };
constexpr int kInputs = 7;

inline uint32_t ModeWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t LaneNibble(const _PLUGINCFG *cfg) { return (ModeWord(cfg) >> kLaneShift) & 0xF; }
inline bool SingleLine(const _PLUGINCFG *cfg) { return LaneNibble(cfg) == kSingleLineNibble; }
// HS decoding takes the dialog's stamp and "HS Mode Channel" together.
inline bool HsDecodingEnabled(const _PLUGINCFG *cfg)
{
    return (cfg->wDecoderFlags & kFlagHsChannels) && (cfg->wDecoderFlags & kStampMask) > kStampMinimum;
}
inline int ColourIndex(const _PLUGINCFG *cfg, int nibble) { return int((cfg->dwSettings[2] >> (4 * nibble)) & 0xF); }

// The defaults both plug-ins write without the dialog: packet mode, one lane, LP channels 0 and 1,
// HS decoding left off until the dialog is confirmed.
void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Dphy
