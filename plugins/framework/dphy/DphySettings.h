#pragma once
// Where the two MIPI D-PHY low-power plug-ins keep their settings in the host's _PLUGINCFG, and
// the record format both decoders write.
//   408..432: capture channels of LP-Dp, LP-Dn, the HS clock, HS data lanes 0..3
//   the fields below: the mode (word 0), range (word 1) and colour (word 2) words and the option
//   word at 404

#include "plugins/framework/settings/SettingsField.h"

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

constexpr uint32_t kSingleLineNibble = 15;

// The mode word.
constexpr TypedField<bool> kPacketField{"packet mode", 0, 0, 1, 1};
constexpr TypedField<bool> kShowDcsField{"show DCS", 0, 1, 1, 0};
constexpr TypedField<bool> kDirectionField{"initial direction", 0, 2, 1, 0};
// Lanes - 1; 15: one HS line without clock (the dialog offers 1-4 lanes).
constexpr TypedField<uint32_t> kLanesField{"lanes - 1", 0, 4, 4, 0, 0, 3};
constexpr TypedField<bool> kAlwaysHsField{"always HS", 0, 8, 1, 0};
constexpr TypedField<bool> kInvertField{"inverted lines", 0, 9, 1, 0};
// The range word.
constexpr TypedField<uint32_t> kRangeFrom{"start marker", 1, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"end marker", 1, 4, 4, 0, 0, 6};
// The colour nibbles of word 2.
enum Colour { kColSot, kColMode, kColEscape, kColDi, kColWc, kColDcs, kColData, kColEot };
constexpr SettingsField kColourFields[] = {
    {"SoT colour", 2, 0, 4, 0},  {"mode colour", 2, 4, 4, 1}, {"escape colour", 2, 8, 4, 2},
    {"DI colour", 2, 12, 4, 3},  {"WC colour", 2, 16, 4, 4},  {"DCS colour", 2, 20, 4, 6},
    {"data colour", 2, 24, 4, 5}, {"EoT colour", 2, 28, 4, 7}};
// The option word (404); the dialog stores its stamp, and "HS Mode Channel" shows checked for a
// newer stamp.
constexpr TypedField<bool> kValidField{"settings written", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kHsChannelsField{"\"HS Mode Channel\"", kDecoderFlagsWord, 1, 1, 0, 0, 1,
                                            SettingsField::kNotDefaulted};
constexpr TypedField<uint32_t> kStampField{"the dialog's stamp", kDecoderFlagsWord, 2, 8, 0x65, 0x65, 0x65,
                                           SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kPacketField,     kShowDcsField,    kDirectionField,  kLanesField,      kAlwaysHsField,   kInvertField,
    kRangeFrom,       kRangeTo,         kColourFields[0], kColourFields[1], kColourFields[2], kColourFields[3],
    kColourFields[4], kColourFields[5], kColourFields[6], kColourFields[7], kValidField,      kHsChannelsField,
    kStampField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

// Mode word bits.
constexpr uint32_t kModePacket = kPacketField.Mask(), kModeShowDcs = kShowDcsField.Mask(),
                   kModeDirection = kDirectionField.Mask(), kModeAlwaysHs = kAlwaysHsField.Mask(),
                   kModeInvert = kInvertField.Mask();
constexpr int kLaneShift = kLanesField.Shift();

// Option word (404).
constexpr uint16_t kFlagValid = uint16_t(kValidField.Mask()), kFlagHsChannels = uint16_t(kHsChannelsField.Mask()),
                   kDialogStamp = uint16_t(kStampField.At(kStampField.Default())),
                   kStampMask = uint16_t(kStampField.Mask());
constexpr uint16_t kStampMinimum = 403; // HS decoding needs a stamp above this
static_assert(kDialogStamp == 0x194 && kStampMask == 0x3FC);

constexpr uint32_t kDefaultColours = DefaultWord(kFields, 2); // nibbles 0, 1, 2, 3, 4, 6, 5, 7
static_assert(kDefaultColours == 0x75643210);

// Decoder inputs, in slot order.
enum Input { kInDp, kInDn, kInClock, kInLane0, kInLane1, kInLane2, kInLane3 };
constexpr int kInputs = 7;

inline uint32_t ModeWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t LaneNibble(const _PLUGINCFG *cfg) { return kLanesField.get(cfg); }
inline bool SingleLine(const _PLUGINCFG *cfg) { return LaneNibble(cfg) == kSingleLineNibble; }
// HS decoding takes the dialog's stamp and "HS Mode Channel" together.
inline bool HsDecodingEnabled(const _PLUGINCFG *cfg)
{
    return (cfg->wDecoderFlags & kFlagHsChannels) && (cfg->wDecoderFlags & kStampMask) > kStampMinimum;
}
inline int ColourIndex(const _PLUGINCFG *cfg, int nibble)
{
    return nibble >= 0 && nibble <= kColEot ? int(kColourFields[nibble].Get(cfg)) : 0;
}

// The defaults both plug-ins write without the dialog: packet mode, one lane, LP channels 0 and 1,
// HS decoding left off until the dialog is confirmed.
void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Dphy
