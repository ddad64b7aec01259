#pragma once
// Where a reset-framed transaction of the identification and memory devices ends with a CRC byte
// of their data sheets, and whether it matches: the 1-Wire CRC-8 of the ROM code after Read ROM
// (33h, and the older 0Fh) or Match ROM (55h), and the CRC the device returns after the command
// and address of Read Memory, Read Status and Read Data (F0h, AAh, C3h) or after command, address
// and data of Write Memory and Write Status (0Fh, 55h) behind a ROM command (Skip ROM CCh, or
// Match ROM with its eight ROM bytes).

#include <cstdint>

namespace Sdq {

enum class CrcVerdict { kNone, kGood, kBad };

// The verdict on the last of the n bytes of a transaction (byte 0 the first command).
CrcVerdict LastByteVerdict(const uint8_t *bytes, int n);

} // namespace Sdq
