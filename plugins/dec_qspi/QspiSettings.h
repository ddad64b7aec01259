#pragma once
// Where the QSPI decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   160 (iSignalCount): the channel-map slots the decoder watches, rewritten before each run
//   408: slots 0..9: CS, CLK, D0..D7 with CS in use; CLK, D0..D7 and the kept CS without
//   the fields below: word 0 (range), word 1 (options), word 2 (colours) and bit 0 of 404

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qspi {

constexpr int32_t kSlots = 10;
enum Mode : uint32_t { kCmdAddr = 0, kCmd = 1, kData = 2 };

using F = SettingsField;
constexpr TypedField<bool> kDialogOk{"stored by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kNotDefaulted | F::kDialogDerived};
// 0 buffer head, 1..6 cursor T, A..E; the end's 0 the buffer tail.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 20, 4, 0, 0, 6};
// 1 (bits 28-31 clear) once the dialog or the defaults wrote the block.
constexpr TypedField<uint32_t> kWrittenMark{"written marker", 0, 27, 5, 1, 1, 1, F::kDialogDerived};
// 0 rising, 1 falling, 2 both.
constexpr TypedField<uint32_t> kLatchEdge{"latch edge", 1, 0, 4, 0, 0, 2};
// 1, 2, 4 or 8 data lines.
constexpr TypedField<uint32_t> kWidthIndex{"width index", 1, 4, 4, 2, 0, 3};
constexpr TypedField<uint32_t> kLsbSignificant{"significant bit LSB", 1, 8, 1, 0};
constexpr TypedField<bool> kCsUsed{"CS in use", 1, 9, 1, 1};
constexpr TypedField<uint32_t> kCsHigh{"CS active high", 1, 10, 1, 0};
constexpr TypedField<uint32_t> kWide{"16 bytes per report row", 1, 11, 1, 0};
// Kept only.
constexpr TypedField<bool> kCommandMode{"command mode", 1, 12, 1, 1};
constexpr TypedField<uint32_t> kSerialLsbFirst{"serial bits LSB first", 1, 13, 1, 0};
// 0 CMD+ADDR, 1 CMD, 2 DATA.
constexpr TypedField<Mode> kMode{"mode", 1, 16, 4, kCmdAddr, kCmdAddr, kData};
constexpr TypedField<bool> kImage{"image restoration", 1, 20, 1, 0};
constexpr TypedField<bool> kUserFormat{"user define format", 1, 21, 1, 0};
// Kept only.
constexpr TypedField<uint32_t> kHidden{"kept choice", 1, 22, 4, 0, 0, 1};
constexpr TypedField<uint32_t> kCommandColour{"command colour", 2, 0, 4, 2};
constexpr TypedField<uint32_t> kAddressColourIndex{"address colour", 2, 4, 4, 5};
constexpr TypedField<uint32_t> kDataColourIndex{"data colour", 2, 8, 4, 4};
constexpr SettingsField kSettingsFields[] = {
    kDialogOk,   kRangeFrom,   kRangeTo,  kWrittenMark, kLatchEdge,     kWidthIndex,        kLsbSignificant,
    kCsUsed,     kCsHigh,      kWide,     kCommandMode, kSerialLsbFirst, kMode,             kImage,
    kUserFormat, kHidden,      kCommandColour, kAddressColourIndex, kDataColourIndex};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kWritten = kWrittenMark.At(1);
constexpr uint32_t kDefaultRange = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultOptions = DefaultWord(kSettingsFields, 1);
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 2);
static_assert(kWritten == 0x8000000u && kDefaultRange == kWritten && kDefaultOptions == 0x1220 &&
              kDefaultColours == 0x452);

inline uint32_t &RangeWord(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &OptionsWord(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t &ColoursWord(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }

inline uint32_t LatchEdge(uint32_t o) { return kLatchEdge.From(o); }
inline uint32_t WidthIndex(uint32_t o) { return kWidthIndex.From(o); }
inline bool LsbSignificant(uint32_t o) { return kLsbSignificant.From(o) != 0; }
inline bool CsUsed(uint32_t o) { return kCsUsed.from(o); }
inline bool CsHigh(uint32_t o) { return kCsHigh.From(o) != 0; }
inline bool Wide(uint32_t o) { return kWide.From(o) != 0; }
inline bool SerialLsbFirst(uint32_t o) { return kSerialLsbFirst.From(o) != 0; }
inline uint32_t ModeOf(uint32_t o) { return kMode.From(o); }
inline bool ImageOn(uint32_t o) { return kImage.from(o); }
inline bool UserFormat(uint32_t o) { return kUserFormat.from(o); }

inline uint32_t CommandColour(const _PLUGINCFG *cfg) { return kCommandColour.get(cfg); }
inline uint32_t AddressColour(const _PLUGINCFG *cfg) { return kAddressColourIndex.get(cfg); }
inline uint32_t DataColour(const _PLUGINCFG *cfg) { return kDataColourIndex.get(cfg); }

// True when the dialog or the defaults have written the block.
inline bool Written(const _PLUGINCFG *cfg) { return kWrittenMark.get(cfg) == 1; }

void WriteDefaults(_PLUGINCFG *cfg);
// The decode range [first, last] its selectors name (exchanged when the end is not after the
// start), inside the capture and the host's range.
void DecodeRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);
// The report columns after "Clock" of the fixed modes' layout (mode CMD+ADDR, CMD or DATA).
std::vector<std::string> FixedColumns(uint32_t mode, bool wide);
// The report column widths of the settings (then 0).
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace qspi
