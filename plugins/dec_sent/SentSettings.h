#pragma once
// Where the SENT plug-in keeps its settings: dwOptions bits 0-7 the decode range, 8-15 the clock
// tick index, 16-19 the tolerance index, 20-23 the data nibble count minus one, 24 the polarity
// (1 Idle High), 25 the version (0 "2008", 1 "2010/2016"), 26 the pause pulse, 27 the CRC
// variant (1 Recommended), 28-31 the message mode; dwColorsLow six colour slots (Sync Width,
// S / C, ID, CRC, Data, Pause); the channel map's first word the input.

#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace sent {

enum Mode : uint32_t { kFastChannel = 0, kShortSerial = 1, kEnhancedSerial = 2 };
constexpr int kTicks = 27;
extern const double kTickMicroseconds[kTicks];
constexpr int kTolerances = 10;
constexpr int kColourSlots = 6;

struct SentSettings {
    uint32_t from = 0, to = 0;
    uint32_t tick = 0;
    uint32_t tolerance = 3;
    uint32_t nibblesMinusOne = 5;
    uint32_t polarity = 1;
    uint32_t version = 1;
    uint32_t pause = 0;
    uint32_t crcVariant = 1;
    uint32_t mode = kFastChannel;
    uint32_t colours[kColourSlots] = {0, 1, 2, 3, 4, 5};

    // The tick in µs and the tolerance in per cent: an index past its table reads as the default
    // index (3 µs, 20 %).
    double TickMicroseconds() const { return kTickMicroseconds[tick < uint32_t(kTicks) ? tick : 0]; }
    int TolerancePercent() const { return 5 * (int(tolerance < uint32_t(kTolerances) ? tolerance : 3) + 1); }
    int DataNibbles() const { return int(nibblesMinusOne & 7) + 1; }
    bool Version2010() const { return version != 0; }
};

SentSettings DefaultSettings();
SentSettings ReadSettings(const uint32_t *words);
void WriteSettings(const SentSettings &s, uint32_t *words);
void ApplyDefaults(PluginSettingsV2 &s);

} // namespace sent
