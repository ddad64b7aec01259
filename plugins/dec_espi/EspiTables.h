#pragma once
// The eSPI command tables: the opcodes with the shape of the packet that follows each one, the
// cycle types with the fields of their headers, and the response codes. The decoder's state
// machine is driven by their flag words; labels, report and filters take their names from them.

#include <cstdint>

namespace Espi {

// Channel groups of the opcode table, in search order.
enum Group : uint32_t {
    kGroupIndependent = 1, kGroupPeripheral = 2, kGroupVirtualWire = 4, kGroupOob = 8, kGroupFlash = 16,
    kGroupNotFound = 128
};

// Flag bits of an opcode entry.
enum OpcodeFlag : uint32_t {
    kOpAddress16 = 1u << 0,      // a 2-byte address follows the opcode
    kOpAddress32 = 1u << 1,      // a 4-byte address follows the opcode
    kOpHeader = 1u << 2,         // a header (cycle type and its fields) follows
    kOpData = 1u << 3,           // `count` data bytes follow the address
    kOpVirtualWires = 1u << 4,   // virtual wires follow the opcode
    kOpEcKbc = 1u << 5,          // a 1-byte I/O access the EC/KBC interpretation follows
    kOpConfigWrite = 1u << 6,    // configuration-register write
    kOpConfigRead = 1u << 7,     // configuration-register read-back
    kOpRespHeader = 1u << 8,     // an accepted response carries a header
    kOpRespData = 1u << 9,       // an accepted response carries `count` data bytes
    kOpRespWires = 1u << 10,     // an accepted response carries virtual wires
    kOpReset = 1u << 11,         // in-band RESET
    kOpStatus = 1u << 12,        // GET_STATUS: a completion may be appended to its response
};

struct OpcodeEntry {
    uint8_t opcode;
    int8_t count;            // data bytes; -1 when the encoding gives none
    const char *name;
    uint32_t flags;          // OpcodeFlag
    uint32_t requiredStatus; // status bit that must be set for the command to be valid (0: none)
    uint32_t group;          // Group the entry belongs to
};

// Header fields in transmission order. A width of 0 is the data field: the header's length in bytes.
struct HeaderField {
    const char *name;
    uint8_t width;
    uint8_t kind; // record kind written for each piece
};

// Extra flags of a cycle-type entry.
enum CycleFlag : uint32_t {
    kCycRespHeader = 1u << 0,  // an accepted response to this request carries a header
    kCycOobMessage = 1u << 1,  // feeds the OOB details
    kCycRpmcOp1 = 1u << 2,
    kCycRpmcOp2 = 1u << 3,
    kCycRpmcDevice = 3u << 4,  // RPMC device number 0-3
    kCycFlashCompletion = 1u << 6,
    kCycFlashRead = 1u << 7,
};

struct CycleTypeEntry {
    uint8_t cycleType;
    uint32_t groups;
    const char *name;
    const HeaderField *fields;
    uint8_t fieldCount;
    uint32_t extra; // CycleFlag
};

struct ResponseEntry {
    uint32_t value;
    uint32_t mask;
    const char *name;
};

constexpr int kOpcodeCount = 32;
constexpr int kCycleTypeCount = 29;
constexpr int kResponseCount = 7;
constexpr int kResponseAccept = 0, kResponseWaitState = 4, kResponseReserved = 6;

const OpcodeEntry &OpcodeAt(int index);
const CycleTypeEntry &CycleTypeAt(int index);
const ResponseEntry &ResponseAt(int index);

// The first entry with the opcode in group order, or null. `group` (when given) receives the
// group of the entry, kGroupNotFound when there is none.
const OpcodeEntry *FindOpcode(uint8_t opcode, uint32_t *group = nullptr);
// The first cycle type that matches and whose groups share a bit with `groupMask`, or null.
const CycleTypeEntry *FindCycleType(uint8_t cycleType, uint32_t groupMask);
// The first response entry that matches, or null; the index form gives kResponseReserved then.
const ResponseEntry *FindResponse(uint8_t response);
int ResponseIndex(uint8_t response);
// The response modifier of an ACCEPT (bits 7-6) and the group its appended packet belongs to
// (2, 4 or 16); 0 and an unchanged group for anything but ACCEPT without reserved bits.
int ResponseModifier(uint8_t response, uint32_t *group = nullptr);

} // namespace Espi
