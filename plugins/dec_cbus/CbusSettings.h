#pragma once
// Where the CBUS decoder keeps its settings in the host's _PLUGINCFG.
//   160: 1 once OK or DefaultSettings wrote the block
//   404: bit 0 set once OK or DefaultSettings wrote the block
//   408: capture channel of the CBUS line
//   word 0 (1688): bits 0-3 range start ("From"), bits 4-7 range end ("To")
//   word 1 (1692): colour indexes, a nibble each: sync, header, cPacket, dPacket, commands and
//       data, parity correct, ACK and NACK, arbitration/wake/discovery
//   word 2 (1696): 0

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Cbus {

constexpr uint32_t kDefaultColours = 0x06543210;
enum Colour : int { kSyncColour, kHeaderColour, kControlColour, kDataPacketColour, kValueColour, kParityColour,
                    kAckColour, kPulseColour };

inline int ColourIndex(const _PLUGINCFG *cfg, int nibble)
{
    return int((cfg->dwSettings[1] >> (4 * nibble)) & 0xF);
}

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 0): start choice 0 is sample 0, end choice 0 the capture's
// last sample; swapped when the end lies before the start.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Cbus
