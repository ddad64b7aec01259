#pragma once
// Where the ST7669 plug-in keeps its settings in _PLUGINCFG, its record codes and its defaults.
//
// 160 inputs in use (4, 5, 3, 4 by interface type); 408 /CS, 412 SCL, 416 MPU SI, 420 A0 (type 0)
// or LCD SI (types 1 and 3), 424 A0 (type 1); the fields below: the option word (404) and words
// 0 and 1, which the dialog writes whole.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace St7669 {

constexpr uint32_t kCommandByte = 0x40000000, kDataByte = 0x20000000, kReadByte = 0x80000000, kDcCommand = 0x08000000,
                   kDcData = 0x04000000, kCutShort = 0x01000000, kDeselected = 0x10000000;
using F = SettingsField;
// Written by the dialog; the defaults leave it, so the dialog still opens with its defaults.
constexpr TypedField<bool> kByDialogFlag{"written by the dialog", kDecoderFlagsWord, 12, 1, 0, 0, 1,
                                         F::kNotDefaulted | F::kDialogDerived};
// Word 0: From and To (0 the capture's start / end, 1-6 cursors), the interface type (one above
// 3 reads as type 2).
constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 4, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kTypeField{"interface type", 0, 8, 4, 0, 0, 3};
// Word 1: the palette indexes of D/C, Command, Data and Read.
constexpr SettingsField kColourFields[4] = {{"D/C colour", 1, 0, 4, 4},
                                            {"Command colour", 1, 4, 4, 6},
                                            {"Data colour", 1, 8, 4, 3},
                                            {"Read colour", 1, 12, 4, 5}};
constexpr SettingsField kFields[] = {kByDialogFlag,    kRangeFrom,       kRangeTo,         kTypeField,
                                     kColourFields[0], kColourFields[1], kColourFields[2], kColourFields[3]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kByDialog = uint16_t(kByDialogFlag.Mask());
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
static_assert(kByDialog == 0x1000 && kDefaultColours == 0x5364);

enum Colour { kDcColour, kCommandColour, kDataColour, kReadColour };
inline int ColourOf(const _PLUGINCFG *cfg, Colour c) { return c >= 0 && c < 4 ? int(kColourFields[c].Get(cfg)) : 0; }
// The interface type; one above 3 decodes as type 2.
inline int TypeOf(const _PLUGINCFG *cfg)
{
    const int t = int(kTypeField.get(cfg));
    return t > 3 ? 2 : t;
}
inline bool NineBit(int type) { return type >= 2; }
inline bool WithLcdSi(int type) { return type == 1 || type == 3; }
// The slots of A0 and LCD SI for a type (-1 when the type has none).
inline int A0Slot(int type) { return type == 0 ? 3 : type == 1 ? 4 : -1; }
inline int LcdSiSlot(int type) { return WithLcdSi(type) ? 3 : -1; }

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace St7669
