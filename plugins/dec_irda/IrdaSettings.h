#pragma once
// Where the IrDA decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   160 channels used: 1
//   408 the channel of the IrDA signal
//   the fields below: words 0-3 and the flag word at 404

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Irda {

enum Mode { kModeNone = 0, kModeSir = 1, kModeHdlc = 2, kModeFir = 3 };
enum Colour { kColourStart, kColourData, kColourStop, kColourAddress, kColourCheck };

constexpr uint32_t kFirRate = 4000000;

// 0 buffer, 1 trigger, 2..6 cursors A..E.
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
constexpr SettingsField kColourSlots[5] = {{"start colour", 1, 0, 4, 0},
                                           {"data colour", 1, 4, 4, 1},
                                           {"stop colour", 1, 8, 4, 2},
                                           {"address colour", 1, 12, 4, 3},
                                           {"frame check colour", 1, 16, 4, 4}};
constexpr TypedField<bool> kInvertField{"invert the waveform", 1, 20, 1, 0};
// The mode: the first set bit decides; the dialog sets one.
constexpr TypedField<bool> kSirField{"SIR", 2, 0, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kHdlcField{"HDLC (MIR)", 2, 1, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kFirField{"4PPM (FIR)", 2, 2, 1, 1, 0, 1, SettingsField::kDialogDerived};
// 0 taken as 4,000,000; the dialog stores the rate of its mode.
constexpr TypedField<uint32_t> kRateField{"data rate in bit/s", 3, 0, 32, kFirRate, 0, ~0u, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kWrittenFlag{"holds these settings", kDecoderFlagsWord, 0, 16, 1, 1, 1,
                                            SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,      kRangeTo,        kColourSlots[0], kColourSlots[1],
                                     kColourSlots[2], kColourSlots[3], kColourSlots[4], kInvertField,
                                     kSirField,       kHdlcField,      kFirField,       kRateField,
                                     kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kWord1Invert = kInvertField.Mask();
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
static_assert(kDefaultColours == 0x43210);
constexpr uint32_t kSirMin = 2400, kSirMax = 115200;
constexpr uint32_t kHdlcMin = 576000, kHdlcMax = 1152000;

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourSlots[which].Get(cfg)); }
inline bool Inverted(const _PLUGINCFG *cfg) { return kInvertField.get(cfg); }
inline Mode ModeOf(const _PLUGINCFG *cfg)
{
    return kSirField.get(cfg) ? kModeSir : kHdlcField.get(cfg) ? kModeHdlc : kFirField.get(cfg) ? kModeFir : kModeNone;
}
inline uint32_t Rate(const _PLUGINCFG *cfg) { return kRateField.get(cfg) ? kRateField.get(cfg) : kFirRate; }

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Irda
