#pragma once
// The names of the SPD bytes, one per memory type and byte number, as the SPD interpreter prints
// them for the byte a transfer addresses ("SPD Revision(01)").
#include <string>

namespace SMBus::Spd {

constexpr int kMemoryTypes = 5; // 0 DDR4, 1 DDR3, 2 DDR2, 3 DDR, 4 SPD SDRAM

// The name of byte `byte` (0..255) of memory type `type` (0..4).
const std::string &ByteName(int type, int byte);

} // namespace SMBus::Spd
