#pragma once
// Where the APML plug-in keeps its settings in _PLUGINCFG, and its defaults.
//
// 160 channels in use (2); 408 SCL, 412 SDA; and the fields below (words 0-2 and the flags at
// 404).

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Apml {

enum Colour { kCommandColour, kAddressColour, kWriteReadColour, kConditionColour, kAckColour, kPecColour, kDataColour };

constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 4, 4, 0, 0, 6};
// The colour of each Colour, a nibble each from bit 0.
constexpr SettingsField kColourFields[] = {
    {"command colour", 1, 0, 4, 1},  {"address colour", 1, 4, 4, 2},         {"write/read colour", 1, 8, 4, 3},
    {"START/STOP/Sr colour", 1, 12, 4, 4}, {"ACK/NACK colour", 1, 16, 4, 5}, {"PEC/count/word colour", 1, 20, 4, 6},
    {"data colour", 1, 24, 4, 10}};
constexpr TypedField<bool> kEightBitField{"8-bit addressing", 2, 0, 1, 0};
constexpr TypedField<bool> kPecField{"PEC", 2, 1, 1, 0};
constexpr TypedField<bool> kIgnoreGlitchField{"ignore glitch", 2, 2, 1, 0};
constexpr TypedField<bool> kValidFlag{"settings valid", kDecoderFlagsWord, 12, 1, 0, 0, 1,
                                      SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,       kRangeTo,         kColourFields[0], kColourFields[1],
                                     kColourFields[2], kColourFields[3], kColourFields[4], kColourFields[5],
                                     kColourFields[6], kEightBitField,   kPecField,        kIgnoreGlitchField,
                                     kValidFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kSettingsValid = uint16_t(kValidFlag.Mask());
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
static_assert(kDefaultColours == 0xA654321);
constexpr uint32_t kEightBit = kEightBitField.Mask(), kPec = kPecField.Mask(), kIgnoreGlitch = kIgnoreGlitchField.Mask();

inline int ColourOf(const _PLUGINCFG *cfg, Colour c) { return int(kColourFields[c].Get(cfg)); }

// Device type of a 7-bit address: 0 other, 1 SB-TSI, 2 SB-RMI.
enum Device { kOther = 0, kTsi = 1, kRmi = 2 };
inline Device DeviceOf(uint32_t address7)
{
    if (address7 >= 0x48 && address7 <= 0x4F)
        return kTsi;
    if (address7 >= 0x38 && address7 <= 0x3F)
        return kRmi;
    return kOther;
}

void WriteDefaults(_PLUGINCFG *cfg);
// The defaults the dialog's "Default" and an unmarked block take (channels used untouched).
void WriteDialogDefaults(_PLUGINCFG *cfg);

} // namespace Apml
