#pragma once
// Where the 24-series EEPROM decoder keeps its settings in _PLUGINCFG, its record codes, and the
// report columns of each addressing form.
//   160: inputs in use (2)        408 / 412: SCL / SDA channels
//   404: bits 0-3 word-address width index (0..2 one address byte, 3..7 a high and a low byte),
//        bit 4 24LCS61/62 mode, 0x100 written by the dialog or defaults, 0x200 the hidden 8-bit
//        box, 0x400 control-code form, 0x800 7-bit address, 0x1000 channels chosen, 0x2000
//        8-bit address including R/W
//   word 0 (1688): bits 0-3 range start, 4-7 range end
//   word 1 (1692): colours Start, Control, Address, Read, Write, ACK, NACK, Chip (nibbles 0-7)
//   word 2 (1696): colours Output Enable, Device ID, Command Select, Data, Stop (nibbles 0-4);
//                  bits 20-23 non-zero: one-sample pulses are ignored

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I2cEeprom {

constexpr int kSlotScl = 0, kSlotSda = 1;

constexpr uint16_t kWidthMask = 0xF;
constexpr uint16_t kLcs = 0x10;
constexpr uint16_t kWritten = 0x100;
constexpr uint16_t kHidden8Bit = 0x200;
constexpr uint16_t kControlForm = 0x400;
constexpr uint16_t k7BitForm = 0x800;
constexpr uint16_t kChannelsChosen = 0x1000;
constexpr uint16_t k8BitForm = 0x2000;

constexpr uint32_t kDefaultColours1 = 0x98543216, kDefaultColours2 = 0x0016DCAB;

// Record codes; the low bits carry the value.
constexpr uint32_t kStart = 0x40000000;         // + 1: repeated START
constexpr uint32_t kControlCode = 0x80000000;   // + c
constexpr uint32_t kChipSelect = 0x00200000;    // + s
constexpr uint32_t kAddress7 = 0x00000200;      // + a
constexpr uint32_t kAddress8Write = 0x04000100; // + the device byte
constexpr uint32_t kAddress8Read = 0x02000100;  // + the device byte
constexpr uint32_t kOutputEnable = 0x00400000;  // + o
constexpr uint32_t kCommandSelect = 0x00010000; // + the two low bits of the control byte
constexpr uint32_t kWrite = 0x04000000;
constexpr uint32_t kRead = 0x02000001;
constexpr uint32_t kAck = 0x08000000;
constexpr uint32_t kNack = 0x00100001;
constexpr uint32_t kWordAddress = 0x00001000;
constexpr uint32_t kAddressHigh = 0x00002000;
constexpr uint32_t kAddressLow = 0x00004000;
constexpr uint32_t kDeviceId = 0x00800000;
constexpr uint32_t kData = 0x00020000;
constexpr uint32_t kUnknown = 0x10000000;
constexpr uint32_t kStop = 0x00000000;
constexpr uint32_t kEnd = 0x20000000;

// The colour of each label kind: word 1 nibbles 0-7, then word 2 nibbles 0-4.
enum Colour { kColStart, kColControl, kColAddress, kColRead, kColWrite, kColAck, kColNack, kColChip,
              kColOutputEnable, kColDeviceId, kColCommandSelect, kColData, kColStop, kColourCount };
int ColourIndex(const _PLUGINCFG *cfg, int colour);

inline uint32_t WidthIndex(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kWidthMask; }
inline bool TwoByteAddress(uint32_t widthIndex) { return widthIndex >= 3; }
inline bool LcsMode(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & 0xF0) != 0; }
inline bool GlitchFilter(const _PLUGINCFG *cfg) { return (cfg->dwSettings[2] >> 20 & 0xF) != 0; }

// The masks of the word address's high and low byte by width index (an index past 7 reads as 7).
uint32_t HighMask(uint32_t widthIndex);
uint32_t LowMask(uint32_t widthIndex);

// The names of the 24LCS command select in the report, by the record's value (0..3) and further.
extern const char *const kCommandNames[6];

// One addressing form's report columns: titles and where each kind of value goes (-1: none).
struct ReportForm {
    std::vector<std::string> titles;
    int readWrite = -1, word = -1, high = -1, low = -1, data = 0, ascii = 0;
};
ReportForm FormOf(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The column widths after the form's entries are written into the process-wide list (the entries
// another form wrote stay).
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
// The list as the plug-in is loaded (a function: the descriptor is made during static start-up).
const std::vector<int32_t> &InitialWidths();

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace I2cEeprom
