#pragma once
// The PWM plug-in's own row: one curve kind over time (duty, frequency, revolutions per minute or
// the signed speed curves), optionally with the source waveform rebuilt from the measured
// periods. The class is chosen from the settings; each draws its grid, its source, its curve and
// its scale on the curve-row kit of the framework.

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginExports.h"

#include <cstdint>

struct GraphicsList;

enum class PwmRowKind { kCarrier, kBoth, kDuty, kBoth2, kFreq, kRpm, kBoth3, kSpeed };

PwmRowKind ChoosePwmRow(const _PLUGINCFG *cfg);

// Draws the row of the records the block's offsets 1936 and 1944 point to (count of them) for
// the view [first, end] into the list, with the scale already set.
void DrawPwmCurves(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t end,
                   int64_t count);
