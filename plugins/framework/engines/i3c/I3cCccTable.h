#pragma once
// The I3C Common Command Code table (256 entries with their kind, short and long names and the
// MIPI Debug alternates), the defining-byte tables with their data-byte limits, the SETXTIME
// sub-commands, the DCR names and the BCR bit texts.

#include <cstdint>
#include <vector>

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

// The wordings of the BCR bits: selector 0 names them as I3C version 1.0 did (Slave and Master,
// HDR capable, bridge), 16, 17 and 32 as version 1.1 does (Target and Controller-capable,
// advanced capabilities, virtual target).
constexpr int kBcrWordingV10 = 0;
constexpr int kBcrWordingV11 = 16;
// Seven texts, for bits 7-6 and then each of bits 5 to 0; none for any other selector.
std::vector<const char *> BcrBitText(uint8_t bcr, int selector);

} // namespace i3c
