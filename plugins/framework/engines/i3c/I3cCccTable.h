#pragma once
// The I3C Common Command Code table (256 entries with their kind, short and long names and the
// MIPI Debug alternates), the defining-byte tables with their data-byte limits, the SETXTIME
// sub-commands and the DCR names.

#include <cstdint>

namespace i3c {

enum CccKind : int { kCccBroadcast = 0, kCccDirect = 1, kCccOther = 2 };

struct CccEntry {
    uint32_t code;
    int kind;
    const char *shortName;
    const char *longName;
};

// The entry of a code (low byte taken); 0x58, 0xD7 and 0xD8 from the MIPI Debug table when the
// option is on.
const CccEntry &GetCccEntry(int code, bool mipiDebug);

struct DefiningByteRow {
    const char *name; // null: the CCC has no table
    int limit;        // data bytes explained; -1 all
};
// The row of a CCC's defining-byte table; name null for CCCs without one.
DefiningByteRow DefiningByte(int code, int byte);

const char *SetxtimeSubCommand(int byte);
// The DCR name of a value; empty for values without one.
const char *DcrName(int value);

} // namespace i3c
