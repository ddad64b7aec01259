#pragma once
// Where the SPI NAND decoder keeps its settings in _PLUGINCFG, and its defaults.
//   408.. : channels of CS#, SCK, SI/SO0, SO/SO1, WP/SO2, Hold#/SO3
//   the fields below: the option word (404, which the defaults leave as it is) and words 0-2,
//   which the dialog writes whole

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace SpiNand {

using F = SettingsField;
// The option word; the dialog writes it whole.
constexpr TypedField<bool> kWrittenFlag{"written by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        F::kNotDefaulted | F::kDialogDerived};
// Latch device data on the rising SCK edge.
constexpr TypedField<bool> kLatchRisingFlag{"latch on the rising edge", kDecoderFlagsWord, 1, 1, 0, 0, 1,
                                            F::kNotDefaulted | F::kDialogDerived};
// Word 0. The vendor and part choose a part of the dialog's lists, which fill the timings.
constexpr TypedField<uint32_t> kVendorField{"vendor", 0, 0, 4, 0, 0, 0xF, F::kDialogDerived};
constexpr TypedField<uint32_t> kPartField{"part", 0, 4, 7, 0, 0, 0x7F, F::kDialogDerived};
// 1: buffer read; kept only for parts that offer it (else the part's choice clears it).
constexpr TypedField<uint32_t> kStartupModeField{"start-up reading mode", 0, 15, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kReferHoldField{"refer to HOLD#", 0, 16, 1, 0};
constexpr TypedField<bool> kShowPhysicalField{"show the physical address", 0, 17, 1, 0};
constexpr TypedField<bool> kShowAllRepeatsField{"show every repeated Get/Set Feature byte", 0, 18, 1, 0};
// Word 1. Range choices: 0 the capture's start / end, 1-6 cursors; the dialog shows a choice
// past its list as the first.
constexpr TypedField<uint32_t> kRangeFrom{"range start", 1, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 1, 4, 4, 0, 0, 6};
// In ns; the part's values unless the dialog wrote them.
constexpr TypedField<uint32_t> kTcshField{"tCSH ns", 1, 16, 8, 50, 0, 0xFF, F::kDialogDerived};
constexpr TypedField<uint32_t> kTclqvField{"tCLQV ns", 1, 24, 8, 15, 0, 0xFF, F::kDialogDerived};
// Word 2: colours of opcode, address, Data In, Data Out, dummy.
constexpr SettingsField kColourFields[5] = {{"opcode colour", 2, 0, 4, 0},   {"address colour", 2, 4, 4, 1},
                                            {"Data In colour", 2, 8, 4, 2},  {"Data Out colour", 2, 12, 4, 3},
                                            {"dummy colour", 2, 16, 4, 5}};
constexpr SettingsField kFields[] = {
    kWrittenFlag,      kLatchRisingFlag,   kVendorField,     kPartField,       kStartupModeField,
    kReferHoldField,   kShowPhysicalField, kShowAllRepeatsField, kRangeFrom,   kRangeTo,
    kTcshField,        kTclqvField,        kColourFields[0], kColourFields[1], kColourFields[2],
    kColourFields[3],  kColourFields[4]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kWritten = uint16_t(kWrittenFlag.Mask()), kLatchRising = uint16_t(kLatchRisingFlag.Mask());
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 2);
static_assert(kDefaultColours == 0x53210 && DefaultWord(kFields, 1) == (15u << 24 | 50u << 16));

inline uint32_t Vendor(const _PLUGINCFG *cfg) { return kVendorField.get(cfg); }
inline uint32_t PartIndex(const _PLUGINCFG *cfg) { return kPartField.get(cfg); }
inline uint32_t StartupMode(const _PLUGINCFG *cfg) { return kStartupModeField.get(cfg); }
inline bool ReferHold(const _PLUGINCFG *cfg) { return kReferHoldField.get(cfg); }
inline bool ShowPhysical(const _PLUGINCFG *cfg) { return kShowPhysicalField.get(cfg); }
inline bool ShowAllRepeats(const _PLUGINCFG *cfg) { return kShowAllRepeatsField.get(cfg); }
inline uint32_t Tcsh(const _PLUGINCFG *cfg) { return kTcshField.get(cfg); }
inline uint32_t Tclqv(const _PLUGINCFG *cfg) { return kTclqvField.get(cfg); }

enum Colour { kColOpcode, kColAddress, kColDataIn, kColDataOut, kColDummy };
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return c >= 0 && c < 5 ? int(kColourFields[c].Get(cfg)) : 0; }

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace SpiNand
