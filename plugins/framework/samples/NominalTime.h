#pragma once
// Nominal protocol times (µs, ns, ps) as sample counts at the capture's rate, in the arithmetic a
// decoder's thresholds are defined in: a 128-bit integer product truncated, or a double. A rate
// of 0, or a time that comes out as 0 samples, gives thresholds that every interval (or none)
// passes: the decoders refuse such a decode (Usable) instead of dividing by it or casting an
// infinity to an integer.

#include <cstdint>

namespace NominalTime {

constexpr uint64_t kPsPerUs = 1000000;
constexpr uint64_t kPsPerNs = 1000;

// floor(rate x time / unit) in 128 bits, saturated at UINT64_MAX.
uint64_t FloorSamples(uint64_t rate, uint64_t time, uint64_t unitsPerSecond);
inline uint64_t SamplesOfUs(uint64_t rate, uint64_t us) { return FloorSamples(rate, us, 1000000); }
inline uint64_t SamplesOfNs(uint64_t rate, uint64_t ns) { return FloorSamples(rate, ns, 1000000000); }
inline uint64_t SamplesOfPs(uint64_t rate, uint64_t ps) { return FloorSamples(rate, ps, 1000000000000ull); }

// (rate / 10^12) x picoseconds x factor as a double: samples per picosecond times the time.
inline double RealSamplesOfPs(uint64_t rate, double ps, double factor = 1.0)
{
    return double(rate) / 1e12 * ps * factor;
}

// A decode at this rate can tell its shortest time apart: the rate is not 0 and that time is at
// least one sample.
inline bool Usable(uint64_t rate, uint64_t shortestSamples) { return rate != 0 && shortestSamples != 0; }
inline bool Usable(uint64_t rate, double shortestSamples) { return rate != 0 && shortestSamples >= 1.0; }

} // namespace NominalTime
