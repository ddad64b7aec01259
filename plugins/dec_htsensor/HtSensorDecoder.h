#pragma once
// The humidity and temperature sensor decoding core: one data line's low pulses and high levels
// measured in samples against the windows of the sensor's timing. A transaction is the host's
// start signal, the sensor's echo, 40 data bits (humidity, temperature, checksum, most
// significant bit first) and the sensor's end pulse. A low of a start's length inside a
// transaction starts a new one, so that noise between transactions costs only the one it breaks.
// Position i is where record i begins; the decode ends with as many codes as positions, the last
// a closing stretch at the range end.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/export/paBuildReport.h"

#include <cstdint>

namespace HtSensor {

// Record codes (bits 28-31 the kind).
constexpr uint32_t kStretch = 0xB0000000u; // the leading record, the gap after each End, the closing record
constexpr uint32_t kStart = 0xA0000000u;
constexpr uint32_t kEcho = 0x80000000u;
constexpr uint32_t kHumidity = 0xC0000000u;    // + 16 bits
constexpr uint32_t kTemperature = 0xD0000000u; // + 16 bits, bit 15 the sign
constexpr uint32_t kChecksumOk = 0xE0000000u;  // + the received byte
constexpr uint32_t kChecksumBad = 0xF0000000u; // + the received byte
constexpr uint32_t kEnd = 0x90000000u;
constexpr uint32_t kTimeRange = 0x70000000u;   // + a field's value up to its bad bit
inline uint32_t KindOf(uint32_t code) { return code >> 28; }

// The sixteen windows of one pass in samples, as the Start, Echo and bit tests compare them.
struct Windows {
    double min[8], max[8];
    uint32_t calculation;
};
// The block's timing (model, custom words, tolerance) at its sample rate.
Windows BuildWindows(const _PLUGINCFG *cfg);
// 0 or 1, or 2 when the pair lies outside the bit windows; the first bit of a byte has wider
// margins (0.85 and 1.25).
int ClassifyBit(const Windows &w, int64_t low, int64_t high, bool firstBit);

// One pass over the block's capture into the stores (reset by the caller): false when the host's
// data check refused it (stores untouched); a stopped pass closes what it wrote.
bool DecodeHtSensor(_PLUGINCFG *cfg, paBuildReport &stores, void *decoderObject);

} // namespace HtSensor
