#pragma once
// Where the PSI5 plug-in keeps its settings: the fields below, in the decoder template's option
// word (dwOptions, with the template's From and To), colour word (dwColorsLow), option value
// (dwOptionValue, the custom bit period in ns) and word 4 (the regions), and bit 0 of the option
// bits (settings written).

#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace psi5 {

constexpr int kRegionWord = 4;
enum Check : uint32_t { kEvenParity = 0, kOddParity = 1, kCrc3 = 2, kNoCheck = 3 };
enum Rate : uint32_t { k125 = 0, k189 = 1, kCustom = 2 };
constexpr int kRegions = 5;
extern const char *const kRegionShortNames[kRegions];
extern const char *const kRegionTitles[kRegions];

constexpr TypedField<uint32_t> kRateField{"bit rate", tmpl::kOptions, 8, 2, k125, 0, kCustom};
// The decoder clamps it to 8..28; the dialog's lists hold 10..28 (and 8 under version 1.3).
constexpr TypedField<uint32_t> kDataBitsField{"data bits", tmpl::kOptions, 10, 6, 10, 10, 28};
constexpr TypedField<uint32_t> kCheckField{"error check", tmpl::kOptions, 16, 3, kEvenParity, 0, kNoCheck};
// 1: Idle High.
constexpr TypedField<uint32_t> kPolarityField{"polarity", tmpl::kOptions, 19, 1, 0};
constexpr TypedField<uint32_t> kToleranceField{"tolerance index", tmpl::kOptions, 20, 4, 3, 0, 9};
// 1: Inverted.
constexpr TypedField<uint32_t> kManchesterField{"Manchester sense", tmpl::kOptions, 24, 1, 0};
// The dialog's only.
constexpr TypedField<uint32_t> kVersionField{"version", tmpl::kOptions, 25, 3, 4, 0, 4};
// The dialog shows 0 or less as 8000.
constexpr TypedField<int32_t> kCustomNsField{"custom bit period (ns)", tmpl::kOptionValue, 0, 32, 0, 1, 0x7FFFFFFF};
constexpr TypedField<bool> kSplitField{"split into regions", kRegionWord, 0, 1, 1};
// 1: two messaging bits.
constexpr TypedField<uint32_t> kMessagingField{"messaging bits", kRegionWord, 1, 1, 0};
constexpr TypedField<int32_t> kFrameControlField{"frame control bits", kRegionWord, 2, 3, 0, 0, 4};
constexpr TypedField<int32_t> kStatusField{"status bits", kRegionWord, 5, 2, 0, 0, 2};
constexpr TypedField<int32_t> kRegionBField{"region B bits", kRegionWord, 7, 4, 0, 0, 12};
// Slots 0 Start, 1 Data, 2 CRC/Parity.
constexpr SettingsField kColourFields[3] = {{"Start colour", tmpl::kColorsLow, 0, 4, 0},
                                            {"Data colour", tmpl::kColorsLow, 4, 4, 1},
                                            {"CRC/Parity colour", tmpl::kColorsLow, 8, 4, 2}};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    tmpl::kFromField, tmpl::kToField,     kRateField,         kDataBitsField,   kCheckField,
    kPolarityField,   kToleranceField,    kManchesterField,   kVersionField,    kCustomNsField,
    kSplitField,      kMessagingField,    kFrameControlField, kStatusField,     kRegionBField,
    kColourFields[0], kColourFields[1],   kColourFields[2],   kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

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
