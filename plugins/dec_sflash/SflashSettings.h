#pragma once
// Where the serial-flash decoder keeps its settings in the host's _PLUGINCFG.
//   404 option word: bit 0 settings made; 1 start in QPI/quad command mode; 2 decode SI only;
//       3 single lane only; 4 start in four-byte addressing; 5 start in continuous read (PEM);
//       6 data after an unknown command is read (SO); 7 dummy override, bits 8-9 its selection
//       bits 0-1; 10 wrap around, 11-12 the wrap length index (8, 16, 32, 64 B); 13 QE bit set;
//       14 the part has a QE bit; 15 reduced report
//   408: channel slots CS#, SCLK, SIO0-SIO7, DQS
//   word 0 (1688): bits 0-3 range start, 4-7 range end; 16-23 tSHSL position + 1 (0 the part's);
//       24-27 tCLQV position + 1; 28 dummy selection bit 2; 29 always in PEM mode; 30 dummy
//       selection bit 3; 31 the words below were written by the dialog
//   word 1 (1692): 0 start in octal mode; 1 octal single transfer; 2 DQS; 4 DTR for always-PEM;
//       5 security field; 6 reduced read status; 7 read data on the rising edge; 8 start in DTR;
//       9 start in dual mode; 28 the strobe was copied behind the last data lane
//   word 2 (1696): part id (JEDEC, manufacturer in bits 24-31)
//   word 3 (1700): bit 0 EHP, bits 1-2 latency code

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sflash {

namespace opt {
constexpr uint16_t kMade = 1 << 0, kQuadStart = 1 << 1, kSiOnly = 1 << 2, kSingleOnly = 1 << 3,
                   kFourByteStart = 1 << 4, kPemStart = 1 << 5, kUnknownAsRead = 1 << 6, kDummy = 1 << 7,
                   kWrap = 1 << 10, kQeSet = 1 << 13, kQePresent = 1 << 14, kReducedReport = 1 << 15;
constexpr int kDummyShift = 8, kWrapIndexShift = 11;
} // namespace opt

namespace w0 {
constexpr uint32_t kTshslShift = 16, kTclqvShift = 24, kDummyBit2 = 1u << 28, kAlwaysPem = 1u << 29,
                   kDummyBit3 = 1u << 30, kWritten = 1u << 31;
} // namespace w0

namespace w1 {
constexpr uint32_t kOctalStart = 1 << 0, kOctalStr = 1 << 1, kDqs = 1 << 2, kPemDtr = 1 << 4, kSecurity = 1 << 5,
                   kReducedStatus = 1 << 6, kRisingEdge = 1 << 7, kDtrStart = 1 << 8, kDualStart = 1 << 9,
                   kStrobeCopied = 1u << 28;
} // namespace w1

constexpr int kInputs = 6;
constexpr int kChannelSlots = 11;

inline uint16_t Options(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags; }
// The 4-bit dummy selection: option bits 8-9, word 0 bits 28 and 30.
int DummySelection(const _PLUGINCFG *cfg);
void SetDummySelection(_PLUGINCFG *cfg, int selection);

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
const char *SlotName(const _PLUGINCFG *cfg, int slot);

} // namespace sflash
