#pragma once
// Where the APML plug-in keeps its settings in _PLUGINCFG, and its defaults.
//
// 160 channels in use (2); 404 bit 12 settings valid; 408 SCL, 412 SDA; decoder word 0 (1688)
// bits 0-3 From, 4-7 To; word 1 (1692) the colour nibbles of command, address, write/read,
// START/STOP/Sr, ACK/NACK, PEC/count/word, data (from bit 0); word 2 (1696) bit 0 8-bit
// addressing, bit 1 PEC, bit 2 ignore glitch.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Apml {

constexpr uint16_t kSettingsValid = 0x1000;
constexpr uint32_t kDefaultColours = 0xA654321;
constexpr uint32_t kEightBit = 1, kPec = 2, kIgnoreGlitch = 4;

enum Colour { kCommandColour, kAddressColour, kWriteReadColour, kConditionColour, kAckColour, kPecColour, kDataColour };
inline int ColourOf(const _PLUGINCFG *cfg, Colour c) { return int((cfg->dwSettings[1] >> (4 * c)) & 0xF); }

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
