#pragma once
// Where the Microwire decoder keeps its settings in the host's _PLUGINCFG, the EEPROM part
// table, the defaults and the conversion of older layouts.
//   404: bit 0x1000 stored, bits 0-3 layout version (2 current)
//   408 / 412 / 416 / 420: CS / CLK / DI / DO channels
//   word 0 (1688): bits 0-3 range start, 4-7 range end (0 buffer, 1 trigger, 2..6 cursors A..E),
//                  8-11 report layout (0: 8 data columns), bit 12 CS active high, bit 13 DI on
//                  rising edges, bit 14 DO on rising edges, bits 15-22 part number
//   word 1 (1692): colour nibbles: Erase/Write Enable, Write, Read, Erase/Write Disable, Erase,
//                  Erase All, Write All (bits 0-3 up to 24-27)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Microwire {

struct EepromPart {
    int32_t number;     // the identifier the settings store
    const char *name;
    int dataBits;       // organisation: 8 or 16
    int dummyBit;       // 1: one don't-care bit in front of the address
    int addressBits;
};

// The ten supported parts, ended by a row with number -1.
extern const EepromPart kParts[11];
constexpr int kPartCount = 10;
// A part number outside 0..9 reads as part 0.
const EepromPart &Part(uint32_t number);

enum Colour { kColourEwen = 0, kColourWrite = 4, kColourRead = 8, kColourEwds = 12, kColourErase = 16,
              kColourEraseAll = 20, kColourWriteAll = 24 };

constexpr uint16_t kStored = 0x1000;
constexpr uint16_t kCurrentVersion = 2;

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 1) >> which) & 0xF); }
inline uint32_t PartNumber(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 15) & 0xFF; }
inline bool WideReport(const _PLUGINCFG *cfg) { return ((Word(cfg, 0) >> 8) & 0xF) != 0; }
inline int DataColumns(const _PLUGINCFG *cfg) { return WideReport(cfg) ? 16 : 8; }
inline bool CsActiveHigh(const _PLUGINCFG *cfg) { return Word(cfg, 0) & 0x1000; }
inline bool DiRising(const _PLUGINCFG *cfg) { return Word(cfg, 0) & 0x2000; }
inline bool DoRising(const _PLUGINCFG *cfg) { return Word(cfg, 0) & 0x4000; }
inline uint32_t Version(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & 0xF; }

void WriteDefaults(_PLUGINCFG *cfg);
// Converts a layout of version 0 or 1 into the current words and marks the block as current, so
// that a second pass does not convert it again.
void MigrateSettings(_PLUGINCFG *cfg);
// The decode range [first, last].
void DecodeRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The 32 column widths of the current layout.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Microwire
