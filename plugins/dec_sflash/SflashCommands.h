#pragma once
// What the serial-flash decoder knows of a command: its descriptor (opcode, address, mode, dummy
// and data lengths, flag word, names), the table of the configured part (a built-in table until
// a part is loaded), the lookup by opcode, the dummy-clock tables and the parts of the carried
// part table (SflashPartTable.h) that the settings dialog offers.

#include <cstdint>
#include <vector>

namespace sflash {

struct CommandDescriptor {
    uint8_t opcode = 0;
    uint8_t addressBytes = 0; // 0xFF in the slot after the last descriptor ends a table
    uint8_t modeBytes = 0;
    uint8_t reserved0 = 0;
    int16_t dummy = 0;        // bytes, or bits with part flag 0x100
    uint8_t dataBytes = 0;    // expected data length, 0 = unbounded
    uint8_t reserved1 = 0;
    uint64_t flags = 0;
    char shortName[16] = {};
    char longName[48] = {};
};

// The current command as the engine follows it: lengths in bits.
struct CurrentCommand {
    uint8_t opcode = 0;
    int addressBits = 0;
    int modeBits = 0;
    int dummyBits = 0;
    int dataBits = 0;
    uint64_t flags = 0;
};

constexpr int kTableSlots = 113;
constexpr uint8_t kUnknownIndex = 0xFF;

// The part whose commands are in force: its 128-byte header (word 0 default tCLQV, word 1
// default tSHSL, both in 0.01 ns; byte 17 the chip-select active level), its flags and its table.
struct PartDescriptor {
    uint8_t header[128] = {};
    uint32_t flags = 0;
    uint32_t id = 0;
    CommandDescriptor table[kTableSlots + 1];
    uint32_t HeaderWord(int k) const
    {
        return uint32_t(header[4 * k]) | uint32_t(header[4 * k + 1]) << 8 | uint32_t(header[4 * k + 2]) << 16 |
               uint32_t(header[4 * k + 3]) << 24;
    }
};

// One part the dialog offers and the decoder can load: the manufacturer's group, the part's
// name (each cut to 15 characters), JEDEC id (manufacturer in bits 24-31), flags and default
// timings (0.01 ns).
struct PartRecord {
    char manufacturer[16];
    char name[16];
    uint32_t id;
    uint32_t flags;
    uint32_t tclqv;
    uint32_t tshsl;
};

constexpr uint32_t kDefaultPartId = 0x1C103111;

// The part in force: one per process (each decode's Start loads the configured part over it;
// the host runs one decode at a time). The built-in part until then.
PartDescriptor &ActivePart();
// "(%02X)%s" with the short (or long) name of descriptor `index` of the part in force,
// "(%02X)Unknown" for 0xFF; the text's length.
int FormatCommand(uint8_t index, uint8_t opcode, char *buffer, int size);
int FormatCommandLong(uint8_t index, uint8_t opcode, char *buffer, int size);

// The built-in part (header word 0 = 7, all else 0, the built-in table).
void LoadBuiltIn(PartDescriptor &part);
// Loads a part of the carried part table over `part`: its header, flags and command list. An id
// the table does not hold leaves the built-in part, as before any part was loaded; false then.
bool LoadPart(PartDescriptor &part, uint32_t id);
const std::vector<PartRecord> &Parts();
// The record of an id by the manufacturer-group rule (the id's manufacturer byte, or that byte
// + 5 or + 6, equal to the group's); null when no group holds the id.
const PartRecord *FindPart(uint32_t id);

// The first descriptor of `opcode` (skipping those with flag bit 14 when sampled on x4), its
// lengths in bits (the dummy only when part flag 0x100 is clear). Not found: the unknown
// descriptor {opcode, no lengths, flags 1}, index 0xFF, false.
bool Lookup(const PartDescriptor &part, uint8_t opcode, bool sampledOnX4, CurrentCommand *out, uint8_t *index);
uint64_t DescriptorFlags(const PartDescriptor &part, uint8_t index);

// The dummy-clock tables (values in bits).
namespace dummy {
int A(int c);                          // 8 entries, -1 outside
int B(int c);                          // 4 entries
int C(int c);                          // 16 entries
int E(int laneMode);                   // x1, x2, x4
int F(int laneMode);
int G(int laneMode, int c);            // 4 x 4
int H(int variant, int row, int c);    // 2 x 5 x 4
int I(int variant, int row, int c);
} // namespace dummy

} // namespace sflash
