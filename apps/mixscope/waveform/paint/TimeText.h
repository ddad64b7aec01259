#pragma once
// Times of the waveform view: the 51 time/div steps and the short time text of the ruler, the
// time/div cell and the report pictures.

#include <QString>

#include <cstdint>

namespace jx::waveform {

constexpr int kTimeDivCount = 51;

// Picoseconds per division of step i (1, 2, 5 per decade from 1 ps; index 25 is 200 us);
// indexes outside the table are clamped to it.
uint64_t TimeDivPs(int i);

// "1.5 ns", "1.23 ns", "2 us", "5 s": two decimals at most, rounded unless fTruncate; the unit
// (" p", " n", " u", " m", " ") followed by "s" unless fNoSecond, or nothing with fNoUnit. 1000 s
// and more are whole seconds.
QString FormatTimePs(uint64_t ps, bool fNoSecond, bool fTruncate, bool fNoUnit);

// A ruler label: the text of FormatTimePs(ps, false, true, false), truncated in whole
// picoseconds, with as many more decimals (zeros kept) as it takes to tell labels stepPs apart:
// at 1 us per division near 1.36 ms the labels read 1.361 ms, 1.362 ms ... instead of 1.36 ms
// each.
QString FormatRulerTimePs(uint64_t ps, uint64_t stepPs);

} // namespace jx::waveform
