#pragma once
// The unit texts of the FFT display's level scale: linear volts, decibels and phase.

#include <QString>

#include <cstdint>

namespace dso {

// "%.2f", a blank when `space`, the degree sign, "/" when `perDiv`.
QString FormatDegree(double value, bool space, bool perDiv);
// Microvolts in uV, mV, V or kV with up to 3 decimals, trailing zeros dropped ("1V", "2.5 mV/");
// 0 reads "0 V" or "0V".
QString FormatVoltageInt(int64_t microvolts, bool space, bool perDiv);
// Micro-decibels in the five units of dBm (udBm ... MdBm) or of dBV (dBuV ... dBMV).
QString FormatDbValue(int64_t microDb, bool space, bool perDiv, bool dBm);

} // namespace dso
