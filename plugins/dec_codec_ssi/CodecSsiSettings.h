#pragma once
// Where the CODEC SSI decoder keeps its settings in the host's _PLUGINCFG.
//   160 channel count: always 2
//   408, 412: the CLK and DATA channels
//   1692 written 0, read by nothing
//   the fields below: SsiRange (1688), SsiColorWord (1696) and the option word (404)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace CodecSsi {


// Record types (bits 28-31 of a record word).
enum Type : uint32_t { kIdle = 0x9, kData = 0xA, kAddress = 0xB, kTurnaround = 0xC, kWrite = 0xD, kRead = 0xE, kSync = 0xF };
// The colour slots of SsiColorWord, by their nibble.
enum Colour { kDataColour = 0, kZColour = 1, kAddrColour = 2, kWrColour = 3, kRdColour = 4, kSyncColour = 5 };

constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 20, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeMark{"1 once set", 0, 24, 8, 1, 1, 1, SettingsField::kDialogDerived};
constexpr SettingsField kColourFields[] = {{"DATA colour", 2, 0, 4, 5}, {"Z colour", 2, 4, 4, 6},
                                           {"ADDR colour", 2, 8, 4, 3}, {"WR colour", 2, 12, 4, 2},
                                           {"RD colour", 2, 16, 4, 1},  {"SYNC colour", 2, 20, 4, 8}};
// 0x2001 once the dialog stored the settings.
constexpr TypedField<uint32_t> kOptionWord{"option word", kDecoderFlagsWord, 0, 16, 0x2001, 0x2001, 0x2001,
                                           SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,       kRangeTo,         kRangeMark,       kColourFields[0],
                                     kColourFields[1], kColourFields[2], kColourFields[3], kColourFields[4],
                                     kColourFields[5], kOptionWord};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultRange = DefaultWord(kFields, 0);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 2);
constexpr uint16_t kStoredOptions = uint16_t(kOptionWord.Default());
static_assert(kDefaultRange == 0x1000000 && kDefaultColours == 0x812365);

inline uint32_t &Range(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Range(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &ColourWord(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t ColourWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline int ColourOf(const _PLUGINCFG *cfg, int slot)
{
    return slot >= 0 && slot <= kSyncColour ? int(kColourFields[slot].Get(cfg)) : 0;
}
inline bool RangeStored(const _PLUGINCFG *cfg) { return kRangeMark.get(cfg) == 1; }

extern const char *const kChannelNames[3];

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace CodecSsi
