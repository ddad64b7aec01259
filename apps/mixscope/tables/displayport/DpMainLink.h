#pragma once
// The description of DisplayPort main-link traffic: the link symbol and packet-kind names and,
// for the kinds with a byte structure (blanking-start data, main stream attributes, secondary-data
// packets), where each byte lies on each lane of a one-, two- or four-lane link and how it splits
// into named bit fields. Constant data generated at build time from apps/mixscope/tables/data, so
// nothing runs at start-up and no order of initialisation matters.

#include <cstdint>

class QString;

namespace jx::displayport {

// One bit field of a byte. A field list ends with the record of DpFieldListEnd's values.
struct DpByteField
{
    uint32_t group;                // low half: further bytes of the value; high half: 1 polarity, 3 audio flags
    uint16_t msb;                  // bit range within the byte, 7 most significant
    uint16_t lsb;
    uint64_t reserved;             // 0 in every field record
    uint64_t mask;                 // 0xFF, 0xFFFF, 0xFFFFFF or 1
    uint64_t style;                // 16, 10, 17 or 32
    const char *name;
    const char *const *valueNames; // indexed by the value, null-terminated; DpNoValueNames when none
    uint64_t expect;               // low half 1 when a value is expected, high half that value
};

// One byte (or the first byte of a value of several) of a packet on one lane.
struct DpLaneByte
{
    uint16_t lane;                 // 0-3; kDpLayoutEnd ends a layout
    uint16_t position;             // symbol position on the lane, from the packet's first byte there
    const DpByteField *fields;     // null only in an end record
    bool flag;
    const char *label;
};

// Layouts of one kind by lane count 0-5: 1, 2 and 4 hold the kind's layouts, 0 and 3 none, 5 the
// shared DpNoLayout. Labels of entries 0-4 are empty texts, of entry 5 a null text.
struct DpLaneLayoutSet
{
    const DpLaneByte *layouts[6];
    const char *labels[6];
};

struct DpPacketKind
{
    const DpLaneLayoutSet *layouts; // null for kinds without a byte structure
    int32_t typeIndex;
    int32_t variant;
    const char *name;               // entry k of DpSymbolNames for kind k
    uint32_t code;                  // k written four times in 6-bit groups: k * 0x41041
};

inline constexpr uint16_t kDpLayoutEnd = 0xFFFF;
inline constexpr uint32_t kDpFieldListEndGroup = 0xFFFFFFFF;
inline constexpr int kDpSymbolNameCount = 64;
inline constexpr int kDpPacketKindCount = 40;
inline constexpr int kDpLaneLayoutSetCount = 18;

extern const char *const DpSymbolNames[kDpSymbolNameCount]; // 0-40 named, 41-63 empty
extern const DpPacketKind DpPacketKinds[kDpPacketKindCount];
extern const char *const DpNoValueNames[];                   // {"", null}
extern const DpLaneByte DpNoLayout[];                        // the end record alone

// The layout of kind k on n lanes, or null (no byte structure, or n outside 0-5, or 0 and 3).
const DpLaneByte *DpLayout(int kind, int lanes);

// True for the end record of a layout, or of a field list.
inline bool DpIsLayoutEnd(const DpLaneByte &b) { return b.lane == kDpLayoutEnd; }
inline bool DpIsFieldListEnd(const DpByteField &f) { return f.group == kDpFieldListEndGroup; }

// Entries of a null-terminated value-name list.
int DpValueNameCount(const char *const *names);

// The texts the tables hold as Qt strings. An index or lane count out of range gives a null text.
QString DpSymbolName(int index);
QString DpPacketKindName(int kind);
QString DpLayoutLabel(const DpLaneLayoutSet &set, int lanes);
QString DpLaneByteLabel(const DpLaneByte &b);

} // namespace jx::displayport
