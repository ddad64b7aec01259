#pragma once
// Small arithmetic on channel masks, sample rates and memory shared by the capture controller,
// the configuration dialogs and the automatic threshold dialog.

#include <cstdint>
#include <vector>

// Logic sample rates offered by the configuration dialog, highest first (Hz).
extern const std::vector<uint64_t> kLaSampleRateTable;

uint64_t LaRateCap(uint32_t laMask, uint32_t dsoMask);
int64_t SeriesLaRateCap(uint32_t laMask, uint32_t dsoMask, int64_t rate);
int32_t CountBits(uint32_t value);

// Fills the analog group with fewer channels up to the other's count, from its top bit down,
// since both converters of a mixed capture sample the same number of slots.
uint32_t BalanceAnalogGroups(uint32_t dsoMask);

// The analog inputs the LP4W instruments really sample at a rate, four bits per instrument.
uint32_t SeriesAnalogSlots(uint32_t dsoMask, int instruments, int64_t dsoRate);

std::vector<uint64_t> AnalogRateList(uint32_t dsoMask);
std::vector<uint64_t> SeriesAnalogRateList(uint32_t dsoMask);
std::vector<uint64_t> SeriesLaRateList(uint32_t flag);
uint64_t NearestAnalogRate(uint64_t rate, uint32_t dsoMask);
uint64_t NearestSeriesAnalogRate(uint64_t rate, uint32_t dsoMask);

// Memory a capture occupies against the raw data it streams.
double CalcMemRatio(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate, int32_t workMode,
                    bool transitional);

// The analog calibration record of an instrument: 512 bytes.
constexpr int kAnalogCabInfoSize = 512;

// Derives the two tolerance blocks of a calibration record marked 0xAA at offset 256.
void CompleteAnalogCabInfo(uint8_t *record);
