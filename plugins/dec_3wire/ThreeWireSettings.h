#pragma once
// Where the 3-Wire decoder keeps its settings in the host's _PLUGINCFG, the chips and EEPROM
// parts it knows, the command-name tables of the driver chips, and the defaults.
//   404: bit 0 stored by the dialog, bit 1 RD (DO) line used
//   408 / 412 / 416 / 420: CS / WR (SK) / DATA (DI) / RD (DO) channels
//   word 0 (1688): bits 0-3 range start, 4-7 range end, bit 8 LED, bit 9 LCD, bit 10 EEPROM,
//                  bits 14-17 LCD chip, bits 18-21 EEPROM part
//   word 1 (1692): colours Operation 0-3, Address 4-7, Command 8-11, Data 12-15, Start 20-23;
//                  bits 16-19 EEPROM organisation (0 x8, 1 x16)
//   word 2 (1696): bit 0 RD used, bit 1 CS active high, bit 2 CS active low, bit 3 rising edge,
//                  bit 4 falling edge

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ThreeWire {

enum Colour { kColourOperation = 0, kColourAddress = 4, kColourCommand = 8, kColourData = 12, kColourStart = 20 };

constexpr uint32_t kLed = 0x100, kLcd = 0x200, kEeprom = 0x400;
constexpr uint32_t kDefaultWord0 = 0x100;
constexpr uint32_t kDefaultColours = 0x602345;
constexpr uint32_t kDefaultWord2 = 13;

extern const char *const kLcdChips[7];
extern const char *const kEepromParts[2];

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 1) >> which) & 0xF); }
inline bool EepromMode(const _PLUGINCFG *cfg) { return Word(cfg, 0) & kEeprom; }
inline bool LcdMode(const _PLUGINCFG *cfg) { return Word(cfg, 0) & kLcd; }
inline uint32_t LcdChip(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 14) & 0xF; }
inline uint32_t EepromPart(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 18) & 0xF; }
inline bool Wide(const _PLUGINCFG *cfg) { return ((Word(cfg, 1) >> 16) & 0xF) != 0; }
inline bool RdUsed(const _PLUGINCFG *cfg) { return Word(cfg, 2) & 1; }
inline bool CsActiveLow(const _PLUGINCFG *cfg) { return Word(cfg, 2) & 4; }
inline bool FallingEdge(const _PLUGINCFG *cfg) { return Word(cfg, 2) & 16; }
// Address and data widths of the EEPROM for the current part and organisation.
int AddressBits(const _PLUGINCFG *cfg);
inline int DataBits(const _PLUGINCFG *cfg) { return Wide(cfg) ? 16 : 8; }
// Radix of every value text: ASCII is shown as hexadecimal.
inline uint32_t ValueRadix(const _PLUGINCFG *cfg) { return cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix; }

void WriteDefaults(_PLUGINCFG *cfg);
void DecodeRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);
// The name of a 9-bit driver command for the current chip, or an empty text.
std::string CommandName(const _PLUGINCFG *cfg, uint32_t command);
// Rows of a command table: 0 LED, 1..4 tables A..D.
int CommandTableSize(int table);
// The report's column widths and titles after "Clock" in the current mode.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace ThreeWire
