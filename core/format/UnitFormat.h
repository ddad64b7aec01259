#pragma once

#include <QString>

#include <cstdint>

// Texts of physical quantities with a unit right after the number ("1.5KHz", "250mV").
// Frequencies and bit rates write "K", voltages and currents "k"; "u" stands for micro.

// Frequency in Hz with fixed decimals (0-9, clamped): "1.50KHz"; below 0.1 Hz "< 0.1Hz".
// With 0 decimals the fraction is dropped, not rounded.
QString FormatFrequency(double hz, int decimals);

// As FormatFrequency with 5 decimals, trailing zeros and a bare "." removed: "1.2345KHz".
QString FormatFrequencyAuto(double hz);

// Bit rate in bit/s, as FormatFrequency: "1.5Mbps"; below 0.1 bit/s "< 0.1bps".
QString FormatBitRate(double bitsPerSecond, int decimals);

// Voltage in microvolts, first rounded to a multiple of step (none when step <= 0), then with up
// to 3 decimals in uV, mV, V or kV: "1.235V".
QString FormatVoltage(double microvolts, int step);

// Current in microamperes, as FormatVoltage with uA, mA, A, kA: "2.5mA".
QString FormatCurrent(double microamperes, int step);

// Microvolts always shown in volts with up to 3 decimals: "1.23V".
QString FormatMicroVoltsAsVolts(double microvolts, int step);

// Scale an integer voltage (microvolts) or current (microamperes) in place by steps of 1000,
// truncating; returns the unit reached.
QString ScaleVoltageUnit(int64_t &microvolts);
QString ScaleCurrentUnit(int64_t &microamperes);

// Byte count in B, KB, MB, GB or TB (steps of 1024) with up to 3 decimals: "1.5KB".
QString FormatByteSize(int64_t bytes);

// Ratio as a percentage (1.0 is 100 %), with enough decimals to show small values: "12.3%".
QString FormatPercent(double ratio);

// Slew rate in mV/us into a caller's buffer: "250mV/us", or "1.234V/us" from 1000 mV/us on
// (three decimals, truncated). Nothing is written when the buffer is null or size <= 0.
void FormatSlewRate(double mvPerUs, char *buffer, int size);
