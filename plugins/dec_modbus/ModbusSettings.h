#pragma once
// Where the Modbus decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   160 inputs in use: 2, or 1 when Tx and Rx are the same capture channel
//   404 decoder flags: 0x10 Rx line decoded too, 0x100 MSB first (shown only), 0x200 "Adv. Report",
//       0x400 the Rx lane is the one published, 0x8000 stored by the dialog; 0x02 (bit order) and
//       0x08 (no bit period) are the UART engine's and never set here
//   408 / 412: Tx / Rx capture channel
//   word 0 (1688): bits 0-29 baud rate of the manual format
//   word 1 (1692): colour indexes: 0-3 Tx/Rx, 4-7 Address, 16-19 Function and byte count, 20-23 Data,
//                  24-27 Header, 28-31 End (shown only); 8-11 range start, 12-15 range end
//   word 2 (1696): bit 8 ASCII (clear: RTU), 9 idle low, 13 Auto Detect, 14-17 parity, 18 RTU chosen in
//                  the dialog, 19 show scale (shown only), 20 check the CRC or LRC, 21-23 data bits - 4
//   word 3 (1700): bits 0-9 frame gap in ms of a shared line, bit 28 once the dialog stored it

#include "plugins/framework/engines/uart/UartFrameParams.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Modbus {

constexpr uint16_t kFlagRx = 0x10;
constexpr uint16_t kFlagMsbFirst = 0x100;
constexpr uint16_t kFlagAdvancedReport = 0x200;
constexpr uint16_t kFlagDecodeRx = 0x400;
constexpr uint16_t kFlagStored = 0x8000;

constexpr uint32_t kWord0BaudMask = 0x3FFFFFFF;
constexpr uint32_t kWord2Ascii = 1u << 8;
constexpr uint32_t kWord2IdleLow = 1u << 9;
constexpr uint32_t kWord2AutoDetect = 1u << 13;
constexpr uint32_t kWord2RtuChosen = 1u << 18;
constexpr uint32_t kWord2ShowScale = 1u << 19;
constexpr uint32_t kWord2Check = 1u << 20;
constexpr uint32_t kWord3GapStored = 1u << 28;
constexpr uint32_t kDefaultGapMs = 1000;

constexpr uint32_t kDefaultWord0 = 9600;
constexpr uint32_t kDefaultWord1 = 0x54320010;
constexpr uint32_t kDefaultWord2 = 0x100821DA;

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }

inline bool Ascii(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kWord2Ascii; }
inline bool CheckOn(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kWord2Check; }
inline bool AutoDetectOn(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kWord2AutoDetect; }
inline bool RxOn(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kFlagRx; }
inline bool AdvancedReport(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kFlagAdvancedReport; }
// The lane whose records Analysis publishes: 0 Tx, 1 Rx.
inline int PublishedLane(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kFlagDecodeRx) ? 1 : 0; }
// Both inputs decoded from one capture channel: a half-duplex line whose frames alternate.
inline bool SharedLine(const _PLUGINCFG *cfg) { return RxOn(cfg) && cfg->iChannelMap[0] == cfg->iChannelMap[1]; }
// Report lanes: one for each decoded line of its own.
inline int LaneCount(const _PLUGINCFG *cfg) { return RxOn(cfg) && !SharedLine(cfg) ? 2 : 1; }
// The frame gap of a shared line in ms: the one the dialog stored, else the dialog's default.
inline uint32_t FrameGapMs(const _PLUGINCFG *cfg)
{
    return (Word(cfg, 3) & kWord3GapStored) ? Word(cfg, 3) & 0x3FF : kDefaultGapMs;
}

// Colour indexes of word 1.
enum Colour { kTxRxColour = 0, kAddressColour = 4, kFunctionColour = 16, kDataColour = 20, kHeaderColour = 24,
              kEndColour = 28 };
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int((Word(cfg, 1) >> c) & 15); }

// DefaultSettings: the defaults (word 3 is left as it is), dialog result 1.
void WriteDefaults(_PLUGINCFG *cfg);
// The UART format of the manual settings.
UartFrameParams FrameParams(const _PLUGINCFG *cfg);
// Report column titles after "Clock", and their widths (ended by 0).
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
// The report's Information column.
inline int InformationColumn(const _PLUGINCFG *cfg) { return Ascii(cfg) ? 9 : 5; }

} // namespace Modbus
