#pragma once
// The SoundWire audio view's drawing: one lane per channel of the drawn port, with the value
// grid, the port's samples as a trace, the largest and smallest value of each lane and a value
// scale at the right edge. What the lanes hold (channel count, channel numbers, full-scale
// factor) comes from the waveform parameter file the decode wrote.

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginGraphics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SoundWire {

struct WaveParams {
    int channelCount = 0;      // the largest channel count of the sections, 0..8
    std::vector<int> channels; // the first section's channel list
    double fullScale = 1.0;    // the factor the drawn values were multiplied by
};

// Parses the parameter file's text; a value out of bounds is passed over.
WaveParams ParseWaveParams(const std::string &text);
// The parameter file in the host's data folder.
std::string WaveParamPath();

// Draws the lanes into the area (the time ruler is the caller's). Nothing is drawn without
// records, when first equals last or when the parameters give no channel.
void DrawAudio(const _PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
               const WaveParams &params, GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom,
               int64_t first, int64_t last);

} // namespace SoundWire
