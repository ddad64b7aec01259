#pragma once
// The register tables of the SWD decoder: the Debug Port rows, the MEM-AP and JTAG-AP rows with
// the maps from (APBANKSEL x 4 + A[3:2]) to a row, each row's bit fields and detail handler,
// and the CoreSight identification registers at the top of a ROM table block.

#include <cstdint>

namespace Swd {

struct BitField {
    const char *name; // null ends a list
    int shift;
    uint32_t mask;
};

// What the report does with a register's value beyond its line.
enum class Detail : uint8_t { kNone, kListFields, kTrackCsw, kTrackTar, kDataTransfer, kBankedTransfer, kTrackCfg, kTrackBase };

struct RegisterRow {
    const char *name;
    const BitField *fields; // null: none
    Detail detail;
    int data; // the banked transfer's n
};

constexpr int kDpRowCount = 8;
constexpr int kMemApRowCount = 11;
constexpr int kJtagApRowCount = 9;
constexpr int kComponentRowCount = 13;
extern const RegisterRow kDpRows[kDpRowCount];
extern const RegisterRow kMemApRows[kMemApRowCount];
extern const RegisterRow kJtagApRows[kJtagApRowCount];
extern const uint8_t kMemApMap[64];
extern const uint8_t kJtagApMap[64];
extern const RegisterRow kComponentRows[kComponentRowCount];
extern const char *const kComponentClasses[16];

struct RomOffset {
    const char *name;
    uint32_t offset;
};
extern const RomOffset kRomOffsets[4];

// The DP row of an ADDR record (first value: RnW, or CTRLSEL at 0x4; second: address | bank << 4).
inline int DpRowIndex(int32_t first, uint32_t second) { return (first + int((second >> 1) & 7)) & 7; }
// The AP table of a kind (0 MEM-AP, 1 JTAG-AP); null for the other kind.
const RegisterRow *ApTable(int kind, int *count);
// The AP row index of an ADDR record's second value; -1 for the other kind.
int ApRowIndex(int kind, uint32_t second);
// Whether the AP row is the table's "Reserved" one (always for the other kind).
bool ApRowReserved(int kind, int row);

} // namespace Swd
