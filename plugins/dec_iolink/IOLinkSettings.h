#pragma once
// Where the IO-Link decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   160 inputs in use: 1          404 decoder flags: bit 0 once the dialog stored the settings
//   408: the C/Q line's capture channel
//   word 0 (1688): analysis mode bits 0 Event, 1 ISDU, 2 Frame, 3 Overview (the first set bit from
//                  bit 3 down wins, none: Overview); bits 24-27 range end, 28-31 range start
//   word 1 (1692): bits 0-7 transmission timeout, 16-23 response time, both in bit times
//   word 2 (1696): colour indexes: 0-3 Direct Parameter, 4-7 CMD, 8-11 Data Storage, 12-15 Event,
//                  16-19 Wakeup / Fallback (stored only)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace IOLink {

constexpr uint16_t kFlagStored = 0x01;
constexpr uint32_t kDefaultWord0 = 8;
constexpr uint32_t kDefaultWord1 = 0x000A001E;
constexpr uint32_t kDefaultWord2 = 0x00086324;
constexpr int kDefaultTimeout = 30;
constexpr int kDefaultResponse = 10;

enum Mode { kEvent = 0, kIsdu = 1, kFrame = 2, kOverview = 3 };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
// The analysis mode the settings choose, and whether a bit chose it.
inline Mode ModeOf(const _PLUGINCFG *cfg, bool *chosen = nullptr)
{
    const uint32_t w0 = Word(cfg, 0);
    for (int bit = 3; bit >= 0; --bit)
        if (w0 & (1u << bit)) {
            if (chosen)
                *chosen = true;
            return Mode(bit);
        }
    if (chosen)
        *chosen = false;
    return kOverview;
}
inline int RangeStart(const _PLUGINCFG *cfg) { return int(Word(cfg, 0) >> 28); }
inline int RangeEnd(const _PLUGINCFG *cfg) { return int((Word(cfg, 0) >> 24) & 15); }
inline int TransmissionTimeout(const _PLUGINCFG *cfg) { return int(Word(cfg, 1) & 0xFF); }
inline int ResponseTime(const _PLUGINCFG *cfg) { return int((Word(cfg, 1) >> 16) & 0xFF); }

enum Colour { kDirectParameterColour = 0, kCmdColour = 4, kDataStorageColour = 8, kEventColour = 12,
              kWakeupColour = 16 };
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int((Word(cfg, 2) >> c) & 15); }

// DefaultSettings: the defaults, dialog result 1.
void WriteDefaults(_PLUGINCFG *cfg);
// The report columns after "Clock" of a mode, and their 40 widths.
std::vector<std::string> ColumnTitles(Mode mode);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
const int32_t *ModeWidths(Mode mode);
// The 40 report column widths GetPluginInfo hands out: zeros until a decode copies its mode's in.
const int32_t *ReportWidths();
void SetReportWidths(const int32_t *widths);

} // namespace IOLink
