#pragma once
// Where the SD/SDIO decoder keeps its settings in the host's _PLUGINCFG.
//   160 input count: 2 Command (1 without a clock), 6 Data (3 in 3-pin mode), 4 SPI
//   404 mode word (16 bits): bit 0 settings made; bit 1 / bit 2 1-bit / 4-bit data bus;
//       bits 3-6 analysis (0x08 Command, 0x10 or 0x20 Data, 0x40 SPI); bit 13 dialog layout
//   408.. channels: CLK, CMD, DAT0-DAT3 (no clock: CMD first); SPI: CS, CLK, MOSI, MISO
//   448 the CLK choice kept while "No CLK mode" is ticked
//   word 0 (1688) range word: bits 0-3 start choice, 4-7 end choice, 8-11 manual sample point,
//       20 3-pin mode, 28 SPI CRC7 check from the start, 30 automatic phase correction
//   word 1 (1692) colour word: eight colour nibbles (Colour below)
//   word 2 (1696) option word: 8 DDR, 9 "Adv. Report", 11 no clock line, 20-27 settings
//       version, 28 SPI chip select used

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sdio {

constexpr int kRangeWord = 0, kColourWord = 1, kOptionWord = 2;
constexpr int kInputs = 6;
constexpr int kClockWordSlot = 10; // +448: the CLK choice while the CMD line stands alone

namespace mode {
constexpr uint16_t kMade = 0x0001;
constexpr uint16_t kWidth1 = 0x0002, kWidth4 = 0x0004;
constexpr uint16_t kAnalysisMask = 0x0078;
constexpr uint16_t kCommand = 0x0008, kDataQuiet = 0x0010, kData = 0x0020, kSpi = 0x0040;
constexpr uint16_t kLayout = 0x2000;
} // namespace mode

namespace range {
constexpr int kManualPointShift = 8;
constexpr uint32_t kThreePin = 1u << 20;
constexpr uint32_t kSpiCrc7 = 1u << 28;
constexpr uint32_t kAutoPhase = 1u << 30;
} // namespace range

namespace opt {
constexpr uint32_t kDdr = 1u << 8;
constexpr uint32_t kAdvReport = 1u << 9;
constexpr uint32_t kNoClock = 1u << 11;
constexpr int kVersionShift = 20;
constexpr uint32_t kVersion4 = 1u << 22;
constexpr uint32_t kSpiChipSelect = 1u << 28;
} // namespace opt

// The colour nibbles of the colour word, in the dialog's picker order.
enum Colour { kCommandColour, kResponseColour, kTokenColour, kDataColour, kCrcStatusColour, kBusyColour,
              kInterruptColour, kDataResponseColour };

constexpr uint32_t kDefaultColours = 0x9DB91538u;
constexpr uint32_t kDefaultOptions = 0x62u;
// Bits 17, 25, 26 and 30 of the range word.
constexpr uint32_t kDefaultRange = (1u << 17) | (1u << 25) | (1u << 26) | (1u << 30);
// The colours of settings older than version 4 (nibbles 2, 3, 0, 4, 1, 12, 13, 0).
constexpr uint32_t kLegacyColours = 0x0DC14032u;
// What missing settings are stored as before the Command decoder runs: Command analysis, so that
// the next decode of the same block is Command analysis too.
constexpr uint16_t kMissingSettingsMode = mode::kMade | mode::kCommand;

inline uint32_t &Word(_PLUGINCFG *cfg, int w) { return cfg->dwSettings[w]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int w) { return cfg->dwSettings[w]; }
inline uint16_t Mode(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags; }
inline uint16_t AnalysisMode(const _PLUGINCFG *cfg) { return uint16_t(cfg->wDecoderFlags & mode::kAnalysisMask); }
inline bool SpiMode(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & mode::kSpi; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[kOptionWord]; }
inline uint32_t Version(const _PLUGINCFG *cfg) { return (Options(cfg) >> opt::kVersionShift) & 0xFF; }

int ColourIndex(const _PLUGINCFG *cfg, Colour c);

// The defaults of a fresh block (the dialog's LoadDefaults).
void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// The name of input 0-5 under the block's mode.
const char *InputName(const _PLUGINCFG *cfg, int input);

} // namespace sdio
