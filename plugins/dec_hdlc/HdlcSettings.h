#pragma once
// Where the HDLC decoder keeps its settings in the host's _PLUGINCFG, the defaults and the
// conversion of older layouts.
//   408: data channel
//   the fields below: words 0-2; the defaults are those of a version-0 block, which the next
//   decode converts

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Hdlc {

enum Mode : uint32_t { kNrzi0 = 0, kNrzi1 = 1, kUart = 2, kNrzSpace = 3, kManchester = 4 };

// The colour nibbles of word 1, Flag in bits 28-31 down to U-Frame in bits 0-3.
enum Colour { kColourFlag, kColourAddress, kColourControl, kColourInformation, kColourFcs, kColourIFrame,
              kColourSFrame, kColourUFrame };

constexpr uint32_t kCurrentVersion = 2;
constexpr uint32_t kDefaultBaud = 9600;

// The rate index of a version-1 block (a version-0 block holds 6, 9600).
constexpr TypedField<uint32_t> kOldRateIndex{"layout-1 rate index", 0, 4, 8, 6, 0, 255, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kModeField{"line coding", 0, 12, 4, kNrzi0, 0, kManchester};
// 0 buffer, 1 trigger, 2..6 cursors A..E.
constexpr TypedField<uint32_t> kRangeEndField{"range end", 0, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeStartField{"range start", 0, 20, 4, 0, 0, 6};
// 2 current; the dialog stores the current one.
constexpr TypedField<uint32_t> kVersionField{"layout version", 0, 24, 4, 0, 0, 15, SettingsField::kDialogDerived};
constexpr TypedField<bool> kInvertField{"inverted line", 0, 28, 1, 0};
// Flag, address, control, information, FCS, I-frame, S-frame, U-frame; the defaults are a
// version-0 block's.
constexpr SettingsField kColourSlots[8] = {
    {"Flag colour", 1, 28, 4, 5},    {"Address colour", 1, 24, 4, 4}, {"Control colour", 1, 20, 4, 6},
    {"Information colour", 1, 16, 4, 12}, {"FCS colour", 1, 12, 4, 8}, {"I-Frame colour", 1, 8, 4, 10},
    {"S-Frame colour", 1, 4, 4, 11}, {"U-Frame colour", 1, 0, 4, 14}};
constexpr TypedField<bool> kControl16Field{"16-bit control", 2, 0, 1, 0};
constexpr TypedField<bool> kFcs32Field{"32-bit FCS", 2, 1, 1, 0};
constexpr TypedField<bool> kMsbOrderField{"\"MSB\" order", 2, 2, 1, 0};
constexpr TypedField<bool> kAddress16Field{"16-bit address", 2, 3, 1, 0};
constexpr TypedField<uint32_t> kBaudField{"baud rate", 2, 4, 20, 0, 1, 0xFFFFF};
constexpr SettingsField kFields[] = {kOldRateIndex,   kModeField,      kRangeEndField,  kRangeStartField,
                                     kVersionField,   kInvertField,    kColourSlots[0], kColourSlots[1],
                                     kColourSlots[2], kColourSlots[3], kColourSlots[4], kColourSlots[5],
                                     kColourSlots[6], kColourSlots[7], kControl16Field, kFcs32Field,
                                     kMsbOrderField,  kAddress16Field, kBaudField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kWord0Current = kVersionField.At(kCurrentVersion);
constexpr uint32_t kWord0Invert = kInvertField.Mask();
// The colours a converted block takes.
constexpr uint32_t kDefaultColours = 0x546C8321;

// What DefaultSettings leaves: a version-0 block that the next decode converts.
constexpr uint32_t kFreshWord0 = DefaultWord(kFields, 0);
constexpr uint32_t kFreshWord1 = DefaultWord(kFields, 1);
static_assert(kFreshWord0 == 0x60 && kFreshWord1 == 0x546C8ABE);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }

inline uint32_t LineMode(const _PLUGINCFG *cfg) { return kModeField.get(cfg); }
inline uint32_t RangeEndSel(const _PLUGINCFG *cfg) { return kRangeEndField.get(cfg); }
inline uint32_t RangeStartSel(const _PLUGINCFG *cfg) { return kRangeStartField.get(cfg); }
inline uint32_t Version(const _PLUGINCFG *cfg) { return kVersionField.get(cfg); }
inline bool Inverted(const _PLUGINCFG *cfg) { return kInvertField.get(cfg); }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourSlots[which].Get(cfg)); }
inline bool Control16(const _PLUGINCFG *cfg) { return kControl16Field.get(cfg); }
inline bool Fcs32(const _PLUGINCFG *cfg) { return kFcs32Field.get(cfg); }
inline bool MsbOrder(const _PLUGINCFG *cfg) { return kMsbOrderField.get(cfg); }
inline bool Address16(const _PLUGINCFG *cfg) { return kAddress16Field.get(cfg); }
inline uint32_t BaudRate(const _PLUGINCFG *cfg) { return kBaudField.get(cfg); }

// The byte as shown: bit-reversed unless the order is "MSB".
uint32_t ShownByte(const _PLUGINCFG *cfg, uint32_t value);
uint32_t ReverseByte(uint32_t value);

// The defaults DefaultSettings writes (result word 1 included).
void WriteDefaults(_PLUGINCFG *cfg);
// Brings a block of an older layout to version 2; a block already at 2 or above is left alone.
void MigrateSettings(_PLUGINCFG *cfg);
// Baud rate of an old rate index (version 1 blocks); 9600 beyond the list.
uint32_t OldRateBaud(uint32_t index);

// The analysed range [first, last], swapped when reversed.
void AnalysedRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);

// The fourteen rates the dialog offers, in its order.
extern const uint32_t kBaudRates[14];

// U-frame modifier table: key = M1M2 in bits 4-3, M3M4M5 in bits 2-0.
struct UFrameRow {
    uint8_t key;
    const char *m1m2;
    const char *m3m4m5;
    const char *command;  // null: no command of this key
    const char *response; // null: no response of this key
};
// The row of a key, or null.
const UFrameRow *FindUFrame(uint32_t key);
// The key of a control byte as the line delivered it (first bit in bit 7).
inline uint32_t UFrameKey(uint32_t c) { return ((c >> 1) & 0x18) | (c & 7); }

extern const char *const kColumnTitles[13];

} // namespace Hdlc
