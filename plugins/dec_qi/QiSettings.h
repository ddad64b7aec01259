#pragma once
// Where the Qi decoder keeps its settings in the host's _PLUGINCFG.
//   404 (byte): bit 0 once the dialog or DefaultSettings wrote the words
//   408: capture channel of the demodulated Qi signal
//   word 0 (1688): nibble k the colour index of slot k: 0 Preamble, 1 Header, 2 Message,
//       3 Check Sum, 4 Start, 5 Parity, 6 Stop
//   word 1 (1692): bits 0-3 range start (0 sample 1), bits 4-7 range end (0 the capture end)
//   word 2 (1696): bit 0 advanced decode (message fields in the report)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qi {

enum Slot : int { kSlotPreamble, kSlotHeader, kSlotMessage, kSlotCheckSum, kSlotStart, kSlotParity, kSlotStop,
                  kSlots };
// No slot takes colour 4 by default: Start, Parity and Stop get 5, 6 and 7.
constexpr uint32_t kDefaultColours = 0x7653210;
constexpr uint32_t kAdvancedDecode = 1;

inline int SlotColour(uint32_t colourWord, int slot) { return int((colourWord >> (4 * slot)) & 0xF); }
inline int SlotColour(const _PLUGINCFG *cfg, int slot) { return SlotColour(cfg->dwSettings[0], slot); }
inline bool AdvancedDecode(const _PLUGINCFG *cfg) { return (cfg->dwSettings[2] & kAdvancedDecode) != 0; }

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 1): start choice 0 is sample 1, end choice 0 the capture
// end; exchanged when the end lies before the start.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace Qi
