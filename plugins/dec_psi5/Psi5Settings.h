#pragma once
// Where the PSI5 plug-in keeps its settings in the template's option words, and its defaults.
//
// dwOptions: bits 0-7 the decode range, 8-9 the bit rate, 10-15 the data bits, 16-18 the error
// check, 19 the polarity, 20-23 the tolerance index, 24 the Manchester sense, 25-27 the version
// (the dialog's only). dwColorsLow: colour slots 0 Start, 1 Data, 2 CRC/Parity. dwOptionValue:
// the custom bit period in ns. Word 4 (dwRegionOptions): bit 0 split into regions, 1 two
// messaging bits, 2-4 frame control bits, 5-6 status bits, 7-10 region B bits.

#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace psi5 {

constexpr int kRegionWord = 4;
enum Check : uint32_t { kEvenParity = 0, kOddParity = 1, kCrc3 = 2, kNoCheck = 3 };
enum Rate : uint32_t { k125 = 0, k189 = 1, kCustom = 2 };
constexpr int kRegions = 5;
extern const char *const kRegionShortNames[kRegions];
extern const char *const kRegionTitles[kRegions];

struct Options {
    uint32_t from = 0, to = 0;
    uint32_t rate = k125;
    uint32_t dataBits = 10; // as stored (6 bits); the decoder clamps it to 8..28
    uint32_t check = kEvenParity;
    uint32_t polarity = 0; // 1: Idle High
    uint32_t tolerance = 3;
    uint32_t manchester = 0; // 1: Inverted
    uint32_t version = 4;
    int32_t customNs = 0;
    bool split = true;
    int32_t messaging = 0; // 0 or 2 bits
    int32_t frameControl = 0, status = 0, regionB = 0;
    uint32_t colours[3] = {0, 1, 2};
};

Options DefaultOptions();
Options ReadOptions(const uint32_t *words);
// Through the fields' setters: bits outside the fields stay as they were, and the region
// widths are limited as their fields are.
void WriteOptions(const Options &o, uint32_t *words);

// The data bit count the decoder uses.
inline int32_t ClampedDataBits(uint32_t bits) { return bits < 8 ? 8 : bits > 28 ? 28 : int32_t(bits); }

struct Regions {
    int32_t width[kRegions] = {0, 0, 0, 0, 0};
    bool inUse = false;
};
// The five region widths for l data bits; region A takes the rest, or the whole field when the
// others do not fit.
Regions GetRegions(const Options &o, int32_t dataBits);

// The channel map's first word, the words above and the signal count.
void ApplyDefaults(PluginSettingsV2 &s);

} // namespace psi5
