#pragma once
// Where the 3-Wire decoder keeps its settings in the host's _PLUGINCFG, the chips and EEPROM
// parts it knows, the command-name tables of the driver chips, and the defaults: the fields below
// (words 0-2 and the option word at 404), and
//   408 / 412 / 416 / 420: CS / WR (SK) / DATA (DI) / RD (DO) channels

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ThreeWire {

enum Colour { kColourOperation, kColourAddress, kColourCommand, kColourData, kColourStart };

// The settings words (word index, first bit, width, default, range) and the option word at 404.
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
// The dialog shows a block with no mode as LED.
constexpr TypedField<bool> kLedMode{"LED", 0, 8, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kLcdMode{"LCD", 0, 9, 1, 0};
constexpr TypedField<bool> kEepromMode{"EEPROM", 0, 10, 1, 0};
constexpr TypedField<uint32_t> kLcdChipField{"LCD chip", 0, 14, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kEepromPartField{"EEPROM part", 0, 18, 4, 0, 0, 1};
constexpr TypedField<uint32_t> kOperationColour{"Operation colour", 1, 0, 4, 5};
constexpr TypedField<uint32_t> kAddressColour{"Address colour", 1, 4, 4, 4};
constexpr TypedField<uint32_t> kCommandColour{"Command colour", 1, 8, 4, 3};
constexpr TypedField<uint32_t> kDataColour{"Data colour", 1, 12, 4, 2};
constexpr TypedField<uint32_t> kOrganisation{"EEPROM organisation (0 x8, 1 x16)", 1, 16, 4, 0, 0, 1};
constexpr TypedField<uint32_t> kStartColour{"Start colour", 1, 20, 4, 6};
constexpr TypedField<bool> kRdUsedField{"RD used", 2, 0, 1, 1};
constexpr TypedField<bool> kCsActiveHigh{"CS active high", 2, 1, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kCsActiveLow{"CS active low", 2, 2, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kRisingEdge{"rising edge", 2, 3, 1, 1};
constexpr TypedField<bool> kFallingEdge{"falling edge", 2, 4, 1, 0};
constexpr TypedField<bool> kStoredFlag{"stored by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                  SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<bool> kRdLineFlag{"RD (DO) line used", kDecoderFlagsWord, 1, 1, 0, 0, 1,
                                  SettingsField::kNotDefaulted | SettingsField::kDialogDerived};

constexpr SettingsField kFields[] = {
    kRangeFrom, kRangeTo, kLedMode, kLcdMode, kEepromMode, kLcdChipField, kEepromPartField, kOperationColour,
    kAddressColour, kCommandColour, kDataColour, kOrganisation, kStartColour, kRdUsedField, kCsActiveHigh,
    kCsActiveLow, kRisingEdge, kFallingEdge, kStoredFlag, kRdLineFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
// The colour fields by Colour.
constexpr const SettingsField *kColourFields[] = {&kOperationColour, &kAddressColour, &kCommandColour, &kDataColour,
                                                  &kStartColour};

constexpr uint32_t kLed = kLedMode.Mask(), kLcd = kLcdMode.Mask(), kEeprom = kEepromMode.Mask();
constexpr uint32_t kDefaultWord0 = DefaultWord(kFields, 0);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kFields, 2);
static_assert(kDefaultWord0 == 0x100 && kDefaultColours == 0x602345 && kDefaultWord2 == 13);

extern const char *const kLcdChips[7];
extern const char *const kEepromParts[2];

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourFields[which]->Get(cfg)); }
inline bool EepromMode(const _PLUGINCFG *cfg) { return Word(cfg, 0) & kEeprom; }
inline bool LcdMode(const _PLUGINCFG *cfg) { return Word(cfg, 0) & kLcd; }
inline uint32_t LcdChip(const _PLUGINCFG *cfg) { return kLcdChipField.get(cfg); }
inline uint32_t EepromPart(const _PLUGINCFG *cfg) { return kEepromPartField.get(cfg); }
inline bool Wide(const _PLUGINCFG *cfg) { return kOrganisation.get(cfg) != 0; }
inline bool RdUsed(const _PLUGINCFG *cfg) { return kRdUsedField.get(cfg); }
inline bool CsActiveLow(const _PLUGINCFG *cfg) { return kCsActiveLow.get(cfg); }
inline bool FallingEdge(const _PLUGINCFG *cfg) { return kFallingEdge.get(cfg); }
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
