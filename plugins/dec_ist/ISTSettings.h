#pragma once
// Where the IST Manchester decoder keeps its settings in the host's _PLUGINCFG.
//   160: inputs in use, always 1
//   408: capture channel of the line ("OUTPUT")
//   404 flags: the dialog writes 0x2001 on OK; the defaults leave them
//   word 0 (1688): bits 0-7 the dialog's channel choice, bits 8-11 range start, 12-15 range end
//                  (0: the capture's ends, k: cursor word k)
//   word 1 (1692): colour indexes, a nibble each: SYNC, R/W, Address, Dummy, Data, CRC OK,
//                  CRC Err (also framing errors) from bit 0 on; bits 28-31 the mark 1 that the
//                  defaults or the dialog wrote the block
//   word 2 (1696): cleared by the defaults, not read

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ist {

constexpr int kRangeWord = 0, kColourWord = 1, kSpareWord = 2;
constexpr uint32_t kDefaultColours = 0x18AD6538u;

enum Colour { kSyncColour, kRwColour, kAddressColour, kDummyColour, kDataColour, kCrcOkColour, kCrcErrColour };

inline int ColourOf(const _PLUGINCFG *cfg, Colour c) { return int((cfg->dwSettings[kColourWord] >> (4 * c)) & 0xF); }
// The dialog's mark: the colour word holds the seven colours it wrote.
inline bool Marked(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kColourWord] >> 28) == 1; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Ist
