#pragma once
// The time ruler under the audio decoders' waveforms: ticks at sample positions (every fifth one
// long), time labels at long ticks where they fit, in the label colour of the decode row.

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginGraphics.h"

#include <cstddef>
#include <cstdint>

// "hh:mm:ss:" (each field "%2.0d:", or "00:" when zero) and the fraction "dd.dd" (tenths and
// hundredths, a point, thousandths and ten-thousandths). Returns seconds, or -1.0 (text
// untouched) for a negative time, 100 hours or more, or a buffer too small.
double FormatRulerTime(double seconds, char *text, size_t size);

struct RulerBand {
    int32_t left, top, right, bottom;
};

// At most this many ticks are drawn in one band.
constexpr int kRulerMaxTicks = 8400;

// Draws the ruler for samples first..last into the band under the scale set before
// (SampleScale). A band of zero width draws nothing. Returns true.
bool DrawTimeRuler(const _PLUGINCFG *cfg, GraphicsList *list, const RulerBand &band, int64_t first, int64_t last);
