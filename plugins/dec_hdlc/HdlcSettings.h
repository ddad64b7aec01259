#pragma once
// Where the HDLC decoder keeps its settings in the host's _PLUGINCFG, the defaults and the
// conversion of older layouts.
//   408: data channel
//   word 0 (1688): bits 12-15 line coding, 16-19 range end, 20-23 range start (0 buffer, 1 trigger,
//                  2..6 cursors A..E), 24-27 layout version (2 current), bit 28 inverted line
//   word 1 (1692): colour indexes, Flag in bits 28-31 down to U-Frame in bits 0-3
//   word 2 (1696): bit 0 16-bit control, bit 1 32-bit FCS, bit 2 "MSB" order, bit 3 16-bit
//                  address, bits 4-23 baud rate

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Hdlc {

enum Mode : uint32_t { kNrzi0 = 0, kNrzi1 = 1, kUart = 2, kNrzSpace = 3, kManchester = 4 };

// Colour nibbles of word 1, by their shift.
enum Colour { kColourFlag = 28, kColourAddress = 24, kColourControl = 20, kColourInformation = 16,
              kColourFcs = 12, kColourIFrame = 8, kColourSFrame = 4, kColourUFrame = 0 };

constexpr uint32_t kCurrentVersion = 2;
constexpr uint32_t kWord0Current = 0x02000000;
constexpr uint32_t kWord0Invert = 0x10000000;
constexpr uint32_t kDefaultColours = 0x546C8321;
constexpr uint32_t kDefaultBaud = 9600;

// What DefaultSettings leaves: a version-0 block that the next decode converts.
constexpr uint32_t kFreshWord0 = 0x60;
constexpr uint32_t kFreshWord1 = 0x546C8ABE;

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }

inline uint32_t LineMode(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 12) & 0xF; }
inline uint32_t RangeEndSel(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 16) & 0xF; }
inline uint32_t RangeStartSel(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 20) & 0xF; }
inline uint32_t Version(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 24) & 0xF; }
inline bool Inverted(const _PLUGINCFG *cfg) { return Word(cfg, 0) & kWord0Invert; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 1) >> which) & 0xF); }
inline bool Control16(const _PLUGINCFG *cfg) { return Word(cfg, 2) & 1; }
inline bool Fcs32(const _PLUGINCFG *cfg) { return Word(cfg, 2) & 2; }
inline bool MsbOrder(const _PLUGINCFG *cfg) { return Word(cfg, 2) & 4; }
inline bool Address16(const _PLUGINCFG *cfg) { return Word(cfg, 2) & 8; }
inline uint32_t BaudRate(const _PLUGINCFG *cfg) { return (Word(cfg, 2) >> 4) & 0xFFFFF; }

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
