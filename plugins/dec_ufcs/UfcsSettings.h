#pragma once
// Where the UFCS plug-in keeps its settings in _PLUGINCFG, its record codes and its defaults.
//
// 160 inputs (2); 408 input 0 channel, 412 input 1 channel (input 0 is Tx, or Rx with word 0
// bit 27); 404 1 after the dialog's OK, bit 1 most significant bit first while detecting, bit 5
// fixed line parameters from words 0 and 1 (a host's choice, the dialog never sets them);
// decoder word 0 (1688) bits 0-3 range start, 4-7 range end, 27 the waveform shows Rx; word 1
// (1692) 0; word 2 (1696) colour pair of the Tx lines in bits 0-3, of the Rx lines in 4-7.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Ufcs {

constexpr uint16_t kMsbFirst = 0x0002, kFixedLine = 0x0020;
constexpr uint32_t kRxShown = 1u << 27;
constexpr uint32_t kDefaultColours = 0x32;

// Output records: kind in bits 24-31, c (index) in 8-15, the byte in 0-7.
enum Kind : uint32_t {
    kIdle = 0,
    kSync = 0x80000000,
    kHeader = 0x40000000,
    kControl = 0x20000000,
    kData = 0x10000000,
    kVendor = 0x08000000,
    kOther = 0x04000000,
    kCrc = 0x02000000,
};
constexpr uint32_t kSyncByte = 0xAA;
constexpr int kFrameEntries = 512;

inline uint32_t KindOf(uint32_t code) { return code & 0xFF000000; }
inline uint32_t IndexOf(uint32_t code) { return (code >> 8) & 0xFF; }
inline uint32_t ByteOf(uint32_t code) { return code & 0xFF; }

inline bool RxShown(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] & kRxShown) != 0; }
// The name of decoder input `input` (0 or 1).
inline const char *LineName(const _PLUGINCFG *cfg, int input) { return (input == 0) != RxShown(cfg) ? "Tx" : "Rx"; }
// The report colour pair of input `input`'s lines.
inline int LineColour(const _PLUGINCFG *cfg, int input)
{
    const bool rx = (input == 0) == RxShown(cfg);
    return int((cfg->dwSettings[2] >> (rx ? 4 : 0)) & 0xF);
}

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Ufcs
