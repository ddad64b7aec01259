#pragma once
// Where the CXPI plug-in keeps its settings: dwOptions bits 0-7 the decode range, 8-11 the bit
// rate, 12 the encoding (1 NRZ), 13 the polarity (1 idle low), 14-17 the tolerance index,
// 18-20 the sample point index, 21-23 the CRC-8 row, 24-25 the CRC-16 start, 26 PTYPE
// detection, 27 the counter check, 28 the data columns (1: 16); dwColorsLow the colour nibbles
// of the identifier, DLC/NM/CT, data and error; dwOptionValue the custom bit rate.

#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace cxpi {

constexpr int kRates = 6;
extern const uint32_t kStandardRates[kRates]; // 20000, 19200, 10000, 9600, 4800, 2400
enum RateChoice : uint32_t { kCustomRate = 6, kAutoRate = 7 };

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
