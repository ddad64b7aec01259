#pragma once
// Two oscilloscope channels turned into a bit stream at the capture's sample rate, so that the
// logic decoders can run on analog data: a bit is 1 where channel a exceeds channel b by more
// than a threshold.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/samples/WaveformSource.h"

#include <cstdint>
#include <vector>

struct WaveformBitsRecord {
    _PLUGINCFG *cfg = nullptr; // in: the decode's block (source at offset 176, sample rate)
    int64_t first = 0;         // in: first capture position
    int64_t last = 0;          // in: last capture position; out: its index into bits
    std::vector<uint8_t> bits; // out: one byte (0 or 1) per bit; its size is the array length
    int64_t base = 0;          // out: capture position of bits[0]
    int64_t written = 0;       // out: bits written
};

// False, with the record untouched, without a source, with an invalid channel or without points.
// The source's time base comes from the host's message type 7 (data mode in the high half of the
// first word, time origin position, offset in seconds as a double, further offset in ps).
bool WaveformToBits(WaveformBitsRecord &record, int32_t channelA, int32_t channelB, double threshold);
