// One of the oscilloscope's three calibration records (8-bit, 12-bit, 14-16-bit acquisition), as
// it is stored in the instrument's EEPROM and in the calibration cache file: 11,828 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scopehw {

#pragma pack(push, 1)
struct CalibrationEntry
{
    double gain;             // screen divisions per ADC code at this volt/div
    double dacStep;          // millivolts of input shift per offset-DAC code
    int32_t dacCentre;       // offset-DAC code that puts 0 V at the mid code
    int16_t previousTemp;    // degrees x 100 (0 = none)
    int16_t latestTemp;      // degrees x 100
    double residual;         // ADC codes left over at the centre code
    double tempCoefficient;  // gain change per degree
};

struct CalibrationRecord
{
    char ident[32];                 // "ZD5T H/W Calibration"
    int32_t revision;               // accepted 2-10
    int32_t checksum;               // byte sum of offsets 40-11827
    uint64_t timeStamp;             // ms since 1970 UTC
    CalibrationEntry entries[192];  // 4 blocks (1, 2, 4 channels, unused) x channel x 12 rows
    int32_t fineGainTemp;           // degrees x 16 of the last fine-gain calibration
    int16_t gain4[32][8];           // interleave gain tables by bucket and sub-converter:
    int16_t gain2[32][8];           //   (mean level - mid code) x 100
    int16_t gain1[32][8];
    uint64_t word1[32];             // fine-gain register words by bucket
    uint64_t word2[32];
    uint64_t word4[32];
    double drift1[32];              // drift ratios by bucket (and channel group)
    double drift2[32][2];
    double drift4[32][4];
};
#pragma pack(pop)

static_assert(sizeof(CalibrationEntry) == 40, "calibration entry is 40 bytes");
static_assert(sizeof(CalibrationRecord) == 11828, "calibration record is 11,828 bytes");
static_assert(offsetof(CalibrationRecord, gain4) == 7732, "interleave tables at 7732");
static_assert(offsetof(CalibrationRecord, word1) == 9268, "fine-gain words at 9268");
static_assert(offsetof(CalibrationRecord, drift1) == 10036, "drift ratios at 10036");

inline const CalibrationEntry &EntryOf(const CalibrationRecord &r, int block, int ch, int row)
{
    return r.entries[block * 48 + ch * 12 + row];
}

} // namespace scopehw
