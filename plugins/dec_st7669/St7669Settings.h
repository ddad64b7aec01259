#pragma once
// Where the ST7669 plug-in keeps its settings in _PLUGINCFG, its record codes and its defaults.
//
// 160 inputs in use (4, 5, 3, 4 by interface type); 404 bit 12 written by the dialog; 408 /CS,
// 412 SCL, 416 MPU SI, 420 A0 (type 0) or LCD SI (types 1 and 3), 424 A0 (type 1); decoder word
// 0 (1688) bits 0-3 From, 4-7 To, 8-11 interface type; word 1 (1692) the palette indexes of D/C,
// Command, Data and Read (4 bits each, from bit 0).

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace St7669 {

constexpr uint32_t kCommandByte = 0x40000000, kDataByte = 0x20000000, kReadByte = 0x80000000, kDcCommand = 0x08000000,
                   kDcData = 0x04000000, kCutShort = 0x01000000, kDeselected = 0x10000000;
constexpr uint16_t kByDialog = 0x1000;
constexpr uint32_t kDefaultColours = 0x5364;

enum Colour { kDcColour, kCommandColour, kDataColour, kReadColour };
inline int ColourOf(const _PLUGINCFG *cfg, Colour c) { return int((cfg->dwSettings[1] >> (4 * c)) & 0xF); }
// The interface type; one above 3 decodes as type 2.
inline int TypeOf(const _PLUGINCFG *cfg)
{
    const int t = int((cfg->dwSettings[0] >> 8) & 0xF);
    return t > 3 ? 2 : t;
}
inline bool NineBit(int type) { return type >= 2; }
inline bool WithLcdSi(int type) { return type == 1 || type == 3; }
// The slots of A0 and LCD SI for a type (-1 when the type has none).
inline int A0Slot(int type) { return type == 0 ? 3 : type == 1 ? 4 : -1; }
inline int LcdSiSlot(int type) { return WithLcdSi(type) ? 3 : -1; }

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace St7669
