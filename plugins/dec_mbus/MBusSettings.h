#pragma once
// Where the M-Bus decoder keeps its settings in the host's _PLUGINCFG.
//   160: 1 = the Master line only, 2 = Master and Slave
//   404: the whole 32-bit word 1 once the dialog's OK or the defaults stored the settings
//   408, 412: capture channels of the Master and Slave lines
//   the fields below: words 0 to 2

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MBus {

enum Polarity : uint32_t { kPolarityAuto = 0, kIdleHigh = 1, kIdleLow = 2 };

// 0 = buffer head / tail, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kMsbFirstBit{"MSB first", 0, 12, 1, 0};
constexpr TypedField<bool> kAdvancedBit{"advanced report", 0, 13, 1, 0};
constexpr TypedField<bool> kAutoBaudBit{"automatic bit rate", 0, 14, 1, 1};
// 0 none, odd values odd, other even values even (the dialog offers 0-2). M-Bus lines are 8E1,
// so a new label reads even parity; a stored block keeps what it stores.
constexpr TypedField<uint32_t> kParity{"parity", 0, 15, 3, 2, 0, 2};
constexpr TypedField<uint32_t> kMasterPolarity{"Master polarity", 0, 18, 2, kPolarityAuto, 0, 2};
// Kept only while the Slave line is in use.
constexpr TypedField<uint32_t> kSlavePolarity{"Slave polarity", 0, 20, 2, kPolarityAuto, 0, 2,
                                              SettingsField::kDialogDerived};
// Start and stop, L, C, A, CI, user data, check sum.
constexpr SettingsField kColourSlots[7] = {
    {"start and stop colour", 1, 0, 4, 0}, {"L colour", 1, 4, 4, 1},         {"C colour", 1, 8, 4, 2},
    {"A colour", 1, 12, 4, 3},             {"CI colour", 1, 16, 4, 4},       {"user data colour", 1, 20, 4, 5},
    {"check sum colour", 1, 24, 4, 6}};
// The baud rate when the bit rate is not measured (kept only then).
constexpr TypedField<uint32_t> kBaud{"baud rate", 2, 0, 32, 9600, 1, 99999, SettingsField::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kRangeFrom,      kRangeTo,        kMsbFirstBit,    kAdvancedBit,    kAutoBaudBit,    kParity,
    kMasterPolarity, kSlavePolarity,  kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3],
    kColourSlots[4], kColourSlots[5], kColourSlots[6], kBaud};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

// Set by the defaults, read by no one.
constexpr uint32_t kDefaultsMark = 1u << 8;
constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0) | kDefaultsMark;
static_assert(kDefaultWord0 == 0x14100);
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 1);
static_assert(kDefaultColours == 0x06543210);
constexpr uint32_t kDefaultBaud = kBaud.Default();

constexpr uint32_t kMsbFirst = kMsbFirstBit.Mask();
constexpr uint32_t kAdvancedReport = kAdvancedBit.Mask();
constexpr uint32_t kAutoBaud = kAutoBaudBit.Mask();

inline uint32_t ParityMode(const _PLUGINCFG *cfg) { return kParity.get(cfg); }
inline uint32_t PolarityOf(const _PLUGINCFG *cfg, int line)
{
    return (line == 0 ? kMasterPolarity : kSlavePolarity).get(cfg);
}
inline int Colour(const _PLUGINCFG *cfg, int i) { return i >= 0 && i < 7 ? int(kColourSlots[i].Get(cfg)) : 0; }
inline bool AdvancedReport(const _PLUGINCFG *cfg) { return kAdvancedBit.get(cfg); }
inline bool TwoLines(const _PLUGINCFG *cfg) { return cfg->dwInputCount == 2; }

// The option word at 404 as the 32 bits the settings mark is written as.
void SetOptionWord(_PLUGINCFG *cfg, uint32_t value);
uint32_t OptionWord(const _PLUGINCFG *cfg);

// DefaultSettings: the whole range, LSB first, automatic bit rate, even parity, both polarities
// automatic, the Master line on channel 0 (the Slave's on 1, unused), the colours 0..6.
void WriteDefaults(_PLUGINCFG *cfg);
// Choice 0 is sample 0 and the capture end; an end below the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The "User Data(h)" column is wider with the advanced report.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace MBus
