#pragma once
// The packet identifiers of USB 1.1 (with the link-power extended token), as the decoders of USB
// traffic meet them: the PID byte as sent (its four bits and their complement, least significant
// bit first), the eight line levels that byte gives after the SYNC's closing K (NRZI, J = 1, the
// first level as the most significant bit), its name and its class. One table for every decoder
// of USB packets, sampled lines or a link interface alike.

#include <cstdint>

namespace UsbPid {

enum class PidClass : uint8_t { kToken, kStartOfFrame, kData, kHandshake, kSpecial, kSync };

struct PidEntry {
    uint8_t pattern;   // line levels after the SYNC, first level in bit 7
    uint8_t pidByte;   // the byte on the wire: PID in bits 0-3, its complement in bits 4-7
    const char *name;  // "SETUP", "DATA0", ...
    PidClass pidClass;
};

// The PIDs in the order users pick them from (filters, marks, report names): SOF, SETUP, IN, OUT,
// DATA0, DATA1, ACK, NAK, STALL, PRE.
constexpr int kListedCount = 10;

// Every identifier, the listed ten first, then EXT and the SYNC pattern.
extern const PidEntry kPids[];
extern const int kPidCount;

// The entry of a line pattern, or null when the pattern is not a PID.
const PidEntry *FromPattern(uint8_t pattern);
// The entry of a PID byte as sent, or null.
const PidEntry *FromPidByte(uint8_t pidByte);
// Position of a pattern in the listed ten, or -1.
int ListedIndex(uint8_t pattern);

// The eight NRZI levels (J = 1) a byte gives on the line, least significant bit first, after a
// line at `previous` (0 = K): a 0 bit changes the level, a 1 keeps it. First level in bit 7.
uint8_t LevelsOfByte(uint8_t byte, int previous);

// The names of the sixteen four-bit PID codes as USB 2.0 assigns them ("RESERVED", "OUT", "ACK",
// "DATA0", "PING", "SOF", "NYET", "DATA2", "SPLIT", "IN", "NAK", "DATA1", "PRE/ERR", "SETUP",
// "STALL", "MDATA"), for decoders of links that carry high-speed traffic; code & 15 is read.
const char *CodeName(uint8_t code);

// Line patterns of the identifiers.
enum Pattern : uint8_t {
    kSof = 0x6C, kSetup = 0x72, kIn = 0x4E, kOut = 0x50, kExt = 0xA0, kData0 = 0x28, kData1 = 0x36,
    kAck = 0xD8, kNak = 0xC6, kStall = 0xFA, kPre = 0x82, kSync = 0x54
};

} // namespace UsbPid
