// What the serial-bus EV tests' walks over an acquisition share: the measured lines' waves with
// their conversion of raw codes to millivolts, and the index of a level among the levels a walk
// measures at.
#pragma once

#include "common/scope/wave/WaveBase.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

class CtrlPanelParam;
struct EV_SETTINGS;
struct WAVE_DATA;

namespace serial_ev {

// The channels a walk's working tables hold, and the levels.
constexpr int kWalkChannels = 64;
constexpr int kWalkLevels = 128;

// One measured line: its place in the line table, its channel and wave, and the conversion of a
// raw code to millivolts (code x gain - offset, from the channel's calibration record).
struct LineWave
{
    int line = 0;
    int channel = 0;
    std::unique_ptr<WaveBase> wave;
    int64_t length = 0;
    double gain = 0.0, offset = 0.0;

    double millivolts(int64_t sample) const { return double(wave->GetSample(int(sample))) * gain - offset; }
};

// The waves of the lines of the settings' line table below the panel's channel count whose
// source is one of its channels, in line order, each channel once; a channel beyond the walk's
// 64 is skipped with a warning naming `className`. False when there is none or the first line's
// wave cannot be made (an acquisition that holds nothing of it).
bool OpenLineWaves(const EV_SETTINGS &settings, WAVE_DATA *wave, const CtrlPanelParam &param, const char *className,
                   std::vector<LineWave> &out);

// The index of `mv` among the first `count` levels (its last equal entry); -1 when absent.
int LevelIndex(const QList<int32_t> &levels, int count, int32_t mv);

} // namespace serial_ev
