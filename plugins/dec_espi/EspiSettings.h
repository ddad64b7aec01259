#pragma once
// Where the eSPI decoder keeps its settings in the host's _PLUGINCFG.
//   160 decoder channels shown: 6, +1 with Alert, +1 with Reset#
//   404 filter word: bit 0 stored by the dialog, bits 1-3 filter mode, bit 4 CRC pop-up off,
//       bit 5 RPMC details
//   408..436 channels of the slots CS#, SCK, I/O 0-3, Alert#, Reset# (Reset# in slot 6 when
//       Alert is off)
//   1688 settings word A, 1692 settings word B (bits below), 1696 colour word (eight nibbles)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Espi {

constexpr int kSlots = 8;
enum Slot : int { kSlotCs = 0, kSlotSck, kSlotIo0, kSlotIo1, kSlotIo2, kSlotIo3, kSlotAlert, kSlotReset, kSlotCount };

// Settings word A.
enum OptionA : uint32_t {
    kAlert = 1u << 0,
    kReducedReport = 1u << 1,
    kShowStatusBits = 1u << 2,
    kShowConfigDetail = 1u << 3,
    kIoModeShift = 4,            // 2 bits: 0 single, 1 dual, 2 quad, 3 detected
    kAlertFromPin = 1u << 6,
    kGlitchFilter = 1u << 7,
    kQuickItemShift = 8,         // four 6-bit quick-filter items from here
};
// Settings word B.
enum OptionB : uint32_t {
    kRawBytes = 1u << 8,
    kAutoTiming = 1u << 9,
    kShowVWireDetail = 1u << 10,
    kCsActiveHigh = 1u << 11,
    kResponseOnRising = 1u << 12,
    kResetPin = 1u << 13,
    kShowEcKbc = 1u << 14,
    kShowOobDetail = 1u << 15,
    kDeselectShift = 16,         // 8 bits, nanoseconds
    kOutputValidShift = 24,      // 8 bits, nanoseconds
};
// Filter word (404).
enum FilterBit : uint16_t {
    kFilterStored = 1u << 0,
    kFilterModeShift = 1,        // 3 bits
    kCrcPopupOff = 1u << 4,
    kShowRpmcDetail = 1u << 5,
};

constexpr int kIoModeDetect = 3;
constexpr uint32_t kDefaultWordB = 0x0F320000;   // deselect 50 ns, output valid 15 ns
constexpr uint32_t kDefaultColours = 0x76543210;

inline uint32_t WordA(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t WordB(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline int IoMode(uint32_t a) { return int((a >> kIoModeShift) & 3); }
inline int FilterMode(uint16_t f) { return (f >> kFilterModeShift) & 7; }
// The channel slot of the reset pin: slot 6 holds it when the Alert pin is not captured.
inline int ResetSlot(uint32_t a) { return (a & kAlert) ? kSlotReset : kSlotAlert; }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Espi
