#pragma once
// Where the IO-Link decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   160 inputs in use: 1
//   408: the C/Q line's capture channel
//   the fields below: words 0-2 and the decoder flags at 404

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace IOLink {

enum Mode { kEvent = 0, kIsdu = 1, kFrame = 2, kOverview = 3 };
enum Colour { kDirectParameterColour, kCmdColour, kDataStorageColour, kEventColour, kWakeupColour };

// Bit m: analysis mode m (Event, ISDU, Frame, Overview); the first set bit from bit 3 down wins,
// none: Overview. The dialog sets one.
constexpr TypedField<uint32_t> kModeBits{"analysis mode bits", 0, 0, 4, 8, 1, 8, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 24, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 28, 4, 0, 0, 6};
// Both in bit times.
constexpr TypedField<uint32_t> kTimeoutField{"transmission timeout", 1, 0, 8, 30};
constexpr TypedField<uint32_t> kResponseField{"response time", 1, 16, 8, 10};
// Wakeup / Fallback is stored only.
constexpr SettingsField kColourSlots[5] = {{"Direct Parameter colour", 2, 0, 4, 4}, {"CMD colour", 2, 4, 4, 2},
                                           {"Data Storage colour", 2, 8, 4, 3},     {"Event colour", 2, 12, 4, 6},
                                           {"Wakeup / Fallback colour", 2, 16, 4, 8}};
// The whole word: 1 once the dialog stored the settings.
constexpr TypedField<uint32_t> kStoredField{"stored by the dialog", kDecoderFlagsWord, 0, 16, 0, 0, 1,
                                            SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kModeBits,       kRangeTo,        kRangeFrom,      kTimeoutField,
                                     kResponseField,  kColourSlots[0], kColourSlots[1], kColourSlots[2],
                                     kColourSlots[3], kColourSlots[4], kStoredField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kFlagStored = 0x01;
constexpr uint32_t kDefaultWord0 = DefaultWord(kFields, 0);
constexpr uint32_t kDefaultWord1 = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kFields, 2);
static_assert(kDefaultWord0 == 8 && kDefaultWord1 == 0x000A001E && kDefaultWord2 == 0x00086324);
constexpr int kDefaultTimeout = int(kTimeoutField.Default());
constexpr int kDefaultResponse = int(kResponseField.Default());

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
// The analysis mode the settings choose, and whether a bit chose it.
inline Mode ModeOf(const _PLUGINCFG *cfg, bool *chosen = nullptr)
{
    const uint32_t modes = kModeBits.get(cfg);
    for (int bit = 3; bit >= 0; --bit)
        if (modes & (1u << bit)) {
            if (chosen)
                *chosen = true;
            return Mode(bit);
        }
    if (chosen)
        *chosen = false;
    return kOverview;
}
inline int RangeStart(const _PLUGINCFG *cfg) { return int(kRangeFrom.get(cfg)); }
inline int RangeEnd(const _PLUGINCFG *cfg) { return int(kRangeTo.get(cfg)); }
inline int TransmissionTimeout(const _PLUGINCFG *cfg) { return int(kTimeoutField.get(cfg)); }
inline int ResponseTime(const _PLUGINCFG *cfg) { return int(kResponseField.get(cfg)); }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int(kColourSlots[c].Get(cfg)); }

// DefaultSettings: the defaults, dialog result 1.
void WriteDefaults(_PLUGINCFG *cfg);
// The report columns after "Clock" of a mode, and their 40 widths.
std::vector<std::string> ColumnTitles(Mode mode);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
const int32_t *ModeWidths(Mode mode);
// The 40 report column widths GetPluginInfo hands out: zeros until a decode copies its mode's in.
const int32_t *ReportWidths();
void SetReportWidths(const int32_t *widths);

} // namespace IOLink
