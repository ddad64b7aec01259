#pragma once
// Where the CBUS decoder keeps its settings in the host's _PLUGINCFG.
//   160: 1 once OK or DefaultSettings wrote the block
//   408: capture channel of the CBUS line
//   the fields below: words 0 and 1 and the flags at 404; word 2 is 0

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Cbus {

enum Colour : int { kSyncColour, kHeaderColour, kControlColour, kDataPacketColour, kValueColour, kParityColour,
                    kAckColour, kPulseColour };

constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 4, 4, 0, 0, 6};
// The colour indexes by Colour, a nibble each.
constexpr SettingsField kColourFields[] = {
    {"sync colour", 1, 0, 4, 0},         {"header colour", 1, 4, 4, 1},          {"cPacket colour", 1, 8, 4, 2},
    {"dPacket colour", 1, 12, 4, 3},     {"commands and data colour", 1, 16, 4, 4},
    {"parity correct colour", 1, 20, 4, 5}, {"ACK and NACK colour", 1, 24, 4, 6},
    {"arbitration/wake/discovery colour", 1, 28, 4, 0}};
// Set once OK or DefaultSettings wrote the block.
constexpr TypedField<bool> kWrittenFlag{"written", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,       kRangeTo,         kColourFields[0], kColourFields[1],
                                     kColourFields[2], kColourFields[3], kColourFields[4], kColourFields[5],
                                     kColourFields[6], kColourFields[7], kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
static_assert(kDefaultColours == 0x06543210);

inline int ColourIndex(const _PLUGINCFG *cfg, int nibble)
{
    return nibble >= 0 && nibble <= kPulseColour ? int(kColourFields[nibble].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 0): start choice 0 is sample 0, end choice 0 the capture's
// last sample; swapped when the end lies before the start.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Cbus
