#pragma once
// Where the PMBus decoder keeps its settings in the host's _PLUGINCFG.
//   160: 2 (inputs in use); 248: the dialog's result word
//   404 option byte: 0x01 written by the dialog, 0x02 "Decode With PEC", 0x04 8-bit addressing,
//       0x08 "Timeout Check" (clock-low measurement instead of frames), 0x80 "Clock Stretching"
//   408 SCK channel, 412 SDA channel
//   word 0 (1688): bits 0-3 range start ("From"), 4-7 range end ("To")
//   word 1 (1692): colours of START (0-3), address (4-7), write (8-11), read (12-15); bits 16-19
//       "Ignore glitch"
//   word 2 (1696): colours of command (0-3), data (4-7), PEC (8-11), ACK / repeated START
//       (12-15), STOP (16-19); bits 28-31 glitch filter width - 1
//   words 3-5 (1700, 1704, 1708): Timeout Check threshold in us: integer part, fraction, and the
//       power of ten the fraction is divided by

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PMBus {

constexpr uint16_t kOptDialog = 0x01, kOptPec = 0x02, kOptEightBit = 0x04, kOptTimeout = 0x08,
                   kOptClockStretch = 0x80;
constexpr uint32_t kDefaultColours1 = 0x13210; // START 0, address 1, write 2, read 3, glitch filter on
constexpr uint32_t kDefaultColours2 = 0xBAC65; // command 5, data 6, PEC 12, ACK 10, STOP 11

// Colour fields (palette indexes) by their place in the two words.
enum Colour { kColStart, kColAddress, kColWrite, kColRead, kColCommand, kColData, kColPec, kColAck, kColStop };
int ColourIndex(const _PLUGINCFG *cfg, Colour c);

void WriteDefaults(_PLUGINCFG *cfg);
// From and To of word 0: start choice 0 is sample 0, end choice 0 the capture end; swapped when
// the end lies before the start.
SampleRange Range(const _PLUGINCFG *cfg);
// The glitch width in samples (0: no filter) and the Timeout Check threshold in samples.
int64_t GlitchWidth(const _PLUGINCFG *cfg);
double TimeoutSamples(const _PLUGINCFG *cfg);

inline bool WithPec(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kOptPec) != 0; }
inline bool EightBit(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kOptEightBit) != 0; }
inline bool TimeoutMode(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kOptTimeout) != 0; }

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace PMBus
