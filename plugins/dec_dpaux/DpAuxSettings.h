#pragma once
// Where the DisplayPort AUX decoder keeps its settings in the host's _PLUGINCFG.
//   408: channel of the one input; layout 1 kept a channel per mode in slots 0..2, which the
//        decoder moves to slots 10..12
//   word 0 (1688) DpAuxOptionWord: bits 0-3 range start, 4-7 range end, 8 "Show DPCD",
//        9 "Show EDID", 12-15 mode (0 DP_Aux, 1 HPD, 2 PWR), 16 first transaction a reply,
//        17-18 reply-timeout unit (ns, us, ms, s), 24-27 layout version, 28-31 link coding
//        (0 8b/10b, 1 128b/132b)
//   word 1 (1692) DpAuxColorWord: palette nibbles Request, Reply, CMD, Address, Data, Stop
//   word 2 (1696) DpAuxVersionWord: bits 0-9 timeout thousandths, 10-19 its whole part,
//        20-24 DisplayPort version index, 25 DisplayPort chosen, 26-30 eDP version index,
//        31 eDP chosen

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DpAux {

enum Mode { kModeAux = 0, kModeHpd = 1, kModePwr = 2 };
enum Colour { kRequest, kReply, kCmd, kAddress, kData, kStop, kColourCount };

constexpr uint32_t kDefaultOptions = 0x13020000;
constexpr uint32_t kDefaultColours = 0x543210;
constexpr uint32_t kDefaultVersion = 0x664000;
constexpr uint32_t kLayoutVersion = 3;

constexpr uint32_t kShowDpcd = 1u << 8;
constexpr uint32_t kShowEdid = 1u << 9;
constexpr uint32_t kStartReply = 1u << 16;
constexpr uint32_t kDpChosen = 1u << 25;
constexpr uint32_t kEdpChosen = 1u << 31;

// The versions of the dialog's lists.
constexpr int kDpVersionCount = 9;  // "1.0" .. "2.1"
constexpr int kEdpVersionCount = 6; // "1.2" .. "1.5"
// The DisplayPort version index each eDP version is paired with.
constexpr int kEdpToDp[kEdpVersionCount] = {2, 2, 3, 4, 4, 7};

inline uint32_t &Options(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &Colours(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t &Version(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t Version(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }

inline uint32_t ModeOf(const _PLUGINCFG *cfg) { return (Options(cfg) >> 12) & 0xF; }
inline uint32_t LayoutOf(const _PLUGINCFG *cfg) { return (Options(cfg) >> 24) & 0xF; }
inline uint32_t CodingOf(const _PLUGINCFG *cfg) { return (Options(cfg) >> 28) & 0xF; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Colours(cfg) >> (4 * which)) & 0xF); }
// The report of the DP_Aux mode: layout 0 (before modes existed) or mode 0.
inline bool AuxReport(const _PLUGINCFG *cfg) { return LayoutOf(cfg) == 0 || ModeOf(cfg) == kModeAux; }

void WriteDefaults(_PLUGINCFG *cfg);
// Layout 1 kept one channel per mode in slots 0..2: they move to slots 10..12, the channel of
// the mode becomes the input's, and the layout byte reads 2 (coding 8b/10b).
void MigrateLayout(_PLUGINCFG *cfg);
// Range start: choice 0 is sample 0; range end: choice 0 the capture's last sample.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace DpAux
