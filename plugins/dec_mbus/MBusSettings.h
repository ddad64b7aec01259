#pragma once
// Where the M-Bus decoder keeps its settings in the host's _PLUGINCFG.
//   160: 1 = the Master line only, 2 = Master and Slave
//   404: the whole 32-bit word 1 once the dialog's OK or the defaults stored the settings
//   408, 412: capture channels of the Master and Slave lines
//   word 0 (1688): bits 0-3 range start choice, 4-7 range end choice, 8 set by the defaults,
//       12 MSB first, 13 advanced report, 14 automatic bit rate, 15-17 parity (0 none, odd values
//       odd, other even values even), 18-19 Master polarity, 20-21 Slave polarity (0 auto, 1 idle
//       high, 2 idle low)
//   word 1 (1692): seven colour indexes of 4 bits: start and stop, L, C, A, CI, user data, check sum
//   word 2 (1696): baud rate when the bit rate is not measured

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MBus {

constexpr uint32_t kDefaultWord0 = 0x4100;
constexpr uint32_t kDefaultColours = 0x06543210;
constexpr uint32_t kDefaultBaud = 9600;

constexpr uint32_t kMsbFirst = 1u << 12;
constexpr uint32_t kAdvancedReport = 1u << 13;
constexpr uint32_t kAutoBaud = 1u << 14;
constexpr int kParityShift = 15, kMasterPolarityShift = 18, kSlavePolarityShift = 20;
enum Polarity : uint32_t { kPolarityAuto = 0, kIdleHigh = 1, kIdleLow = 2 };

inline uint32_t ParityMode(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] >> kParityShift) & 7; }
inline uint32_t PolarityOf(const _PLUGINCFG *cfg, int line)
{
    return (cfg->dwSettings[0] >> (line == 0 ? kMasterPolarityShift : kSlavePolarityShift)) & 3;
}
inline bool AdvancedReport(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] & kAdvancedReport) != 0; }
inline bool TwoLines(const _PLUGINCFG *cfg) { return cfg->dwInputCount == 2; }

// The option word at 404 as the 32 bits the settings mark is written as.
void SetOptionWord(_PLUGINCFG *cfg, uint32_t value);
uint32_t OptionWord(const _PLUGINCFG *cfg);

// DefaultSettings: the whole range, LSB first, automatic bit rate, no parity, both polarities
// automatic, the Master line on channel 0 (the Slave's on 1, unused), the colours 0..6.
void WriteDefaults(_PLUGINCFG *cfg);
// Choice 0 is sample 0 and the capture end; an end below the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The "User Data(h)" column is wider with the advanced report.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace MBus
