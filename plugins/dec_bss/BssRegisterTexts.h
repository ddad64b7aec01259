#pragma once
// The detail report's texts of the regulator chip's eight registers: each data byte explained
// field by field, one line (ended by a line feed) per field. The time-scale flag (register 4
// sets it) and the DF-monitor value (a read of register 2 sets it) carry from frame to frame
// within one report.

#include <cstdint>
#include <string>

namespace Bss {

struct RegisterTextState {
    bool timeScale = false;  // register 0's ramp times in steps of 5 s (else 3 s)
    float dfMonitor = 0.0f;  // the upper bound of the last DF monitor read
};

// Longest text a routine may make; a longer one is refused.
constexpr size_t kRegisterTextSize = 1024;

// The text of register `reg` (0..7) for a read (readWrite 0) or write (1) frame carrying v.
// False for a register past the table or a text that does not fit.
bool RegisterText(RegisterTextState &state, int reg, int readWrite, uint8_t v, std::string &text);

} // namespace Bss
