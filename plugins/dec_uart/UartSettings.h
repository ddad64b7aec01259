#pragma once
// Where the UART decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   160 channels used: 1 (Tx only) or 2 (Tx and Rx)
//   404 flags: 0x02 MSB first, 0x04 wrap report lines at idle and break, 0x08 bit scale off,
//       0x10 Rx on, 0x20 auto detection off, 0x40 line wrap on the first pattern, 0x80 second pattern
//   408 / 412: channel 0 (the decoded line) / channel 1 (the other line)
//   word 0 (1688): bits 0-29 bit rate, bit 30 idle low
//   word 1 (1692): bits 5-7 stop bits (1 + 0.5 n), 8-11 range start, 12-15 range end, 16-18 parity,
//                  19-23 data bits - 4, bit 25 stored by the dialog, bit 29 report width 32,
//                  bit 31 ASCII-only report
//   word 2 (1696): bits 0-7 first pattern, 8-15 second pattern, bit 16 wrap at idle and break,
//                  bit 28 "Decode" is Rx, bit 29 stored by the dialog, bit 30 show start/parity/stop
//                  bits, bit 31 invert data bits
//   word 3 (1700): bits 0-3 Tx colour, 4-7 Rx colour, 8-11 pattern colour, byte 3 = 1 once stored

#include "plugins/framework/engines/uart/UartFrameParams.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Uart {

constexpr uint16_t kFlagMsbFirst = 0x02;
constexpr uint16_t kFlagWrapAtIdle = 0x04;
constexpr uint16_t kFlagNoScale = 0x08;
constexpr uint16_t kFlagRx = 0x10;
constexpr uint16_t kFlagNoAutoDetect = 0x20;
constexpr uint16_t kFlagPattern1 = 0x40;
constexpr uint16_t kFlagPattern2 = 0x80;

constexpr uint32_t kWord0RateMask = 0x3FFFFFFF;
constexpr uint32_t kWord0IdleLow = 0x40000000;
constexpr uint32_t kWord1Stored = 0x2000000;
constexpr uint32_t kWord1Wide = 0x20000000;
constexpr uint32_t kWord1AsciiOnly = 0x80000000;
constexpr uint32_t kWord2WrapAtIdle = 0x10000;
constexpr uint32_t kWord2DecodeRx = 0x10000000;
constexpr uint32_t kWord2Stored = 0x20000000;
constexpr uint32_t kWord2ShowStartStop = 0x40000000;
constexpr uint32_t kWord2Invert = 0x80000000;
constexpr uint32_t kWord3Stored = 0x1000000;

constexpr uint32_t kDefaultFlags = 0x20;
constexpr uint32_t kDefaultWord0 = 9600;
constexpr uint32_t kDefaultWord1 = 0x1200000;
constexpr uint32_t kDefaultWord2 = 0x25330A0A;

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool AsciiOnly(const _PLUGINCFG *cfg) { return Word(cfg, 1) & kWord1AsciiOnly; }
inline bool Wide(const _PLUGINCFG *cfg) { return Word(cfg, 1) & kWord1Wide; }
inline bool DecodeRx(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kWord2DecodeRx; }
inline bool RxOn(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kFlagRx; }
inline int TxColour(const _PLUGINCFG *cfg) { return int(Word(cfg, 3) & 0xF); }
inline int RxColour(const _PLUGINCFG *cfg) { return int((Word(cfg, 3) >> 4) & 0xF); }
inline int PatternColour(const _PLUGINCFG *cfg) { return int((Word(cfg, 3) >> 8) & 0xF); }
// Values per report line: 16, 32, or 128 with the ASCII-only report.
inline int LineCapacity(const _PLUGINCFG *cfg) { return AsciiOnly(cfg) ? 128 : Wide(cfg) ? 32 : 16; }

// The defaults (word 3 is left as it is).
void WriteDefaults(_PLUGINCFG *cfg);
// The frame format the settings ask for.
UartFrameParams FrameParams(const _PLUGINCFG *cfg);
// Stop bits of choice 0..7: 1, 1.5 ... 4.5.
inline double StopBits(uint32_t choice) { return 1.0 + 0.5 * double(choice & 7); }
// Formatter width of n data bits: whole hexadecimal digits.
int DigitWidth(int dataBits);
// Report column titles after "Clock".
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The report's column widths, ended by 0.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Uart
