#pragma once
// Where the CXPI plug-in keeps its settings: the fields below, in the decoder template's option
// word (dwOptions, with the template's From and To), colour word (dwColorsLow) and option value
// (dwOptionValue, the custom bit rate), and bit 0 of the option bits (settings written).

#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace cxpi {

constexpr int kRates = 6;
extern const uint32_t kStandardRates[kRates]; // 20000, 19200, 10000, 9600, 4800, 2400
enum RateChoice : uint32_t { kCustomRate = 6, kAutoRate = 7 };

// The dialog shows a choice past its lists as the first.
constexpr TypedField<uint32_t> kRateField{"bit rate", tmpl::kOptions, 8, 4, 0, 0, kAutoRate};
constexpr TypedField<uint32_t> kEncodingField{"encoding (1 NRZ)", tmpl::kOptions, 12, 1, 0};
constexpr TypedField<uint32_t> kPolarityField{"polarity (1 idle low)", tmpl::kOptions, 13, 1, 0};
constexpr TypedField<uint32_t> kToleranceField{"tolerance index", tmpl::kOptions, 14, 4, 3, 0, 9};
constexpr TypedField<uint32_t> kSamplePointField{"sample point index", tmpl::kOptions, 18, 3, 3, 0, 6};
// 5: none.
constexpr TypedField<uint32_t> kCrc8Field{"CRC-8 row", tmpl::kOptions, 21, 3, 0, 0, 5};
// 0 init 0x0000, 1 init 0xFFFF, 2 none.
constexpr TypedField<uint32_t> kCrc16Field{"CRC-16 start", tmpl::kOptions, 24, 2, 0, 0, 2};
constexpr TypedField<uint32_t> kPtypeField{"PTYPE detection", tmpl::kOptions, 26, 1, 1};
constexpr TypedField<uint32_t> kCounterField{"counter check", tmpl::kOptions, 27, 1, 1};
// 1: 16 columns.
constexpr TypedField<uint32_t> kColumnsField{"data columns", tmpl::kOptions, 28, 1, 0};
// 0 or less reads as 20000.
constexpr TypedField<uint32_t> kCustomRateField{"custom bit rate", tmpl::kOptionValue, 0, 32, 20000, 1, 0x7FFFFFFF};
constexpr SettingsField kColourFields[] = {{"identifier colour", tmpl::kColorsLow, 0, 4, 0},
                                           {"DLC/NM/CT colour", tmpl::kColorsLow, 4, 4, 1},
                                           {"data colour", tmpl::kColorsLow, 8, 4, 3},
                                           {"error colour", tmpl::kColorsLow, 12, 4, 5}};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    tmpl::kFromField, tmpl::kToField,   kRateField,       kEncodingField,   kPolarityField,   kToleranceField,
    kSamplePointField, kCrc8Field,      kCrc16Field,      kPtypeField,      kCounterField,    kColumnsField,
    kCustomRateField, kColourFields[0], kColourFields[1], kColourFields[2], kColourFields[3], kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

struct Options {
    uint32_t from = 0, to = 0;
    uint32_t rate = 0;
    uint32_t encoding = 0; // 1 NRZ
    uint32_t polarity = 0; // 1 idle low
    uint32_t tolerance = 3;
    uint32_t samplePoint = 3;
    uint32_t crc8 = 0;     // 5: none
    uint32_t crc16 = 0;    // 0 init 0x0000, 1 init 0xFFFF, 2 none
    uint32_t detectPtype = 1;
    uint32_t checkCounter = 1;
    uint32_t dataColumns = 0; // 1: 16 columns
    int32_t customRate = 20000;
    uint32_t colours[4] = {0, 1, 3, 5};

    // The bit rate of the choice; 0 for the automatic one. Custom rates of 0 or less are 20000.
    double ChosenRate() const;
    int ToleranceIndex() const { return int(tolerance > 9 ? 9 : tolerance); }
    int SamplePointIndex() const { return int(samplePoint > 6 ? 6 : samplePoint); }
};

Options DefaultOptions();
Options ReadOptions(const uint32_t *words);
void WriteOptions(const Options &o, uint32_t *words);
void ApplyDefaults(PluginSettingsV2 &s);

} // namespace cxpi
