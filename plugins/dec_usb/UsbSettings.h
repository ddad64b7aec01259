#pragma once
// Where the USB 1.1 decoder keeps its settings in the host's _PLUGINCFG.
//   404 (option word): bits 0-3 speed (0 low, 1 full, 2 automatic), bits 4-7 bit scale shown,
//       0x100 channels kept as accepted, 0x1000 colours as accepted
//   408 D+ channel, 412 D- channel
//   word 0: bits 0-9 PID filter (SOF ... PRE), 16-19 range start, 20-23 range end, 24 filter on
//   word 1: colour nibbles SYNC, PID, fields, CRC, EOP, request direction, type, recipient
//   word 2: bits 0-3 decode standard requests, nibbles 1-5 colours of bRequest, wValue, wIndex,
//           wLength, descriptor bytes; bits 24-27 report bytes a line (0: 8, else 16); 28-31 the
//           marked PID

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Usb {

constexpr int kInputs = 2;
constexpr uint16_t kSpeedLow = 0, kSpeedFull = 1, kSpeedAuto = 2;
constexpr uint16_t kChannelsAccepted = 0x100;
constexpr uint16_t kColoursAccepted = 0x1000;
constexpr uint32_t kFilterOn = 1u << 24;
constexpr uint32_t kDefaultColours1 = 0x5396BACD;
constexpr uint32_t kDefaultColours2 = 0x00872190;

enum Colour { kSyncColour, kPidColour, kFieldColour, kCrcColour, kEopColour, kDirColour, kTypeColour, kRecipientColour,
              kRequestColour, kValueColour, kIndexColour, kLengthColour, kDescriptorColour, kColourCount };

inline uint16_t Speed(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & 0xF; }
inline int ScaleNibble(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags >> 4) & 0xF; }
inline bool DecodeRequests(const _PLUGINCFG *cfg) { return (cfg->dwSettings[2] & 0xF) != 0; }
inline int BytesPerLine(const _PLUGINCFG *cfg) { return ((cfg->dwSettings[2] >> 24) & 0xF) ? 16 : 8; }
inline int MarkedPid(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[2] >> 28); }
inline bool FilterOn(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] & kFilterOn; }
inline uint32_t FilterBits(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] & 0x3FF; }

int ColourIndex(const _PLUGINCFG *cfg, int slot);
void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour);
// Blocks stored before the colours were accepted once carry an older CRC/EOP pair: moved to the
// current defaults in place.
void MigrateColours(_PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Usb
