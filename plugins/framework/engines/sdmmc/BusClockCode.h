#pragma once
// The bus clock of the SD and MMC decoders as a 12-bit record field: the number in bits 0-9 and
// its unit in bits 10-11 (Hz, kHz, MHz, GHz), values truncated; and the clock windows in which a
// decoder keeps a token.

#include <cstdint>
#include <cstddef>

namespace sdmmc {

// Frequencies below 1 kHz in Hz; below 1 MHz as kHz + 0x400; below 1 GHz as MHz + 0x800; else
// GHz + 0xC00, at most 0xFFF.
uint32_t EncodeFrequency(double hertz);

// "%d%s" with the number and "Hz", "KHz", "MHz" or "GHz"; a code above 0xFFF leaves the buffer
// as it was. Returns the buffer.
char *FormatFrequencyCode(uint32_t code, char *text, size_t size);

struct ClockWindow {
    double low;  // Hz, inclusive
    double high; // Hz, inclusive
    bool Holds(double hertz) const { return hertz >= low && hertz <= high; }
};

// The search step in samples of a rate: the samples in 2.5 ns, truncated (the MMC decoder's
// phase step), at most kMaxSearchStep; the SD decoder uses a fixed step instead.
constexpr int kMaxSearchStep = 1000;
int StepOf2500Picoseconds(uint64_t sampleRate);

} // namespace sdmmc
