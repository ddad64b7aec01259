#pragma once
// The supply-voltage presets of the protocol settings pages' threshold box: one name per
// preset, the list ended by an empty text, and the threshold each preset selects, entry by entry.

#include <cstddef>

inline constexpr std::size_t kThresholdPresetCount = 3;

// "Vcc 5 V   (Threshold 2.5 V)" ... then "" (translated in the threshold widget's context).
extern const char *const ThresholdPresetNames[kThresholdPresetCount + 1];

// Millivolts of preset i (2500, 1600, 900).
extern const int ThresholdPresetMillivolts[kThresholdPresetCount];
