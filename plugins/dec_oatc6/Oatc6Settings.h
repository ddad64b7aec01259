/*
 * Places each setting as a bit field in the block's words and gives typed readers for them. Each
 * TypedField names its word, first bit, width and default, some also a smallest and largest value;
 * kSettingsFields gathers them into the table that WriteDefaults writes from. The report pass
 * reads through the inline functions, while the dialog uses the fields themselves with get and
 * set. Positions are a storage format: moving a field changes the meaning of blocks already
 * stored.
 */
#pragma once
// Where the TC6 decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   408 / 412 / 416 / 420: CLK / CS / SDI / SDO channels
//   the fields below: words 0 to 2 and bit 0 of 404

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Oatc6 {

// The same order as the channel rows in the dialog and the names in Oatc6Plugin.cpp.
enum Input { kClk = 0, kCs = 1, kSdi = 2, kSdo = 3 };

// Left out of the defaults, so a block that holds only defaults still counts as not stored by the
// dialog.
constexpr TypedField<bool> kStoredFlag{"stored by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                       SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
// 0 buffer, 1 trigger, 2..6 cursors A..E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// 0 SDI, 1 SDO, else none (the dialog offers the two).
constexpr TypedField<uint32_t> kDisplaySide{"display side", 0, 8, 2, 0, 0, 1};
constexpr TypedField<bool> kTimestamps{"timestamps", 0, 10, 1, 0};
constexpr TypedField<bool> kProtected{"protected mode", 0, 11, 1, 0};
// 0 means 64-bit, so a cleared word selects the wide form.
constexpr TypedField<uint32_t> kTimestamp32{"32-bit timestamps", 0, 12, 1, 0};
constexpr TypedField<uint32_t> kSmallChunks{"32-byte chunks", 0, 13, 1, 0};
constexpr TypedField<bool> kTxFcs{"transmit FCS validation", 0, 14, 1, 0};
constexpr TypedField<bool> kFcsByteOrder{"FCS in byte order", 0, 15, 1, 0};
constexpr TypedField<bool> kControlDetail{"control field detail", 0, 16, 1, 1};
// Eleven bits hold up to 2047, enough for the largest count, 1500; the default is also the
// smallest count, 20.
constexpr TypedField<uint32_t> kFilterBytes{"data filter byte count", 1, 0, 11, 20, 20, 1500};
// 0: 8, 1: 16, 2: 32 (3 is 8).
constexpr TypedField<uint32_t> kBytesPerLine{"report bytes per line", 1, 11, 2, 0, 0, 2};
constexpr TypedField<bool> kDataFilter{"data filter on", 1, 13, 1, 0};
constexpr TypedField<bool> kAssemble{"assemble Ethernet frames", 1, 14, 1, 1};
constexpr TypedField<bool> kPcap{"export the frames as PCAP", 2, 31, 1, 0};
// A new field has to be listed here as well, or the table and the default words below miss it.
constexpr SettingsField kSettingsFields[] = {
    kStoredFlag, kRangeFrom,    kRangeTo,       kDisplaySide, kTimestamps,   kProtected,  kTimestamp32, kSmallChunks,
    kTxFcs,      kFcsByteOrder, kControlDetail, kFilterBytes, kBytesPerLine, kDataFilter, kAssemble,    kPcap};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultWord1 = DefaultWord(kSettingsFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kSettingsFields, 2);
// Checks the packed defaults at build time: 0x10000 is bit 16, control detail; 0x4014 is 0x4000
// for frame assembly plus 0x14, the byte count of 20.
static_assert(kDefaultWord0 == 0x10000 && kDefaultWord1 == 0x4014 && kDefaultWord2 == 0);
constexpr uint16_t kStored = uint16_t(kStoredFlag.Mask());

inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int DisplaySide(const _PLUGINCFG *cfg) { return int(kDisplaySide.get(cfg)); }
inline bool Timestamps(const _PLUGINCFG *cfg) { return kTimestamps.get(cfg); }
inline bool ProtectedMode(const _PLUGINCFG *cfg) { return kProtected.get(cfg); }
inline bool Timestamp32(const _PLUGINCFG *cfg) { return kTimestamp32.get(cfg) != 0; }
inline bool SmallChunks(const _PLUGINCFG *cfg) { return kSmallChunks.get(cfg) != 0; }
inline bool TxFcsValidation(const _PLUGINCFG *cfg) { return kTxFcs.get(cfg); }
inline bool FcsByteOrder(const _PLUGINCFG *cfg) { return kFcsByteOrder.get(cfg); }
inline bool ControlDetail(const _PLUGINCFG *cfg) { return kControlDetail.get(cfg); }
inline uint32_t FilterBytes(const _PLUGINCFG *cfg) { return kFilterBytes.get(cfg); }
inline int ReportBytesPerLine(const _PLUGINCFG *cfg)
{
    const uint32_t choice = kBytesPerLine.get(cfg);
    return choice == 1 ? 16 : choice == 2 ? 32 : 8;
}
inline bool DataFilter(const _PLUGINCFG *cfg) { return kDataFilter.get(cfg); }
inline bool AssembleFrames(const _PLUGINCFG *cfg) { return kAssemble.get(cfg); }
inline bool ExportPcap(const _PLUGINCFG *cfg) { return kPcap.get(cfg); }

// The defaults DefaultSettings writes and the dialog loads into a block never stored.
void WriteDefaults(_PLUGINCFG *cfg);

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Oatc6
