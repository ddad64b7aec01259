#pragma once
// The part table the plug-in carries (packed at build time from parts/SflashParts.txt): a
// directory of manufacturer groups (20-byte entries: the group's offset, its name), each group an
// array of 156-byte part records (the offset of the packed command list, the JEDEC id, the part's
// name, its flags, its 128-byte header) and the packed command lists (per command opcode,
// address, mode, dummy and data lengths, the flag word one nibble a byte from the top, the two
// names each after its length byte; four bytes reading as -1 end a list).

#include "plugins/dec_sflash/SflashCommands.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sflash {

extern const uint8_t kPackedPartTable[];
extern const size_t kPackedPartTableSize;

// In place of the stored table's scrambling, which is the identity for the table the plug-in
// carries; kept as the one step every copy passes before it is read.
void DescramblePartTable(uint8_t *bytes, size_t size);

// A part table read from its bytes. Offsets, counts and lengths are checked against the bytes
// held: what points outside ends the directory, the group or the list there.
class PartTable
{
public:
    explicit PartTable(std::vector<uint8_t> bytes);
    // The carried table, descrambled once and kept for the life of the plug-in.
    static const PartTable &Carried();

    const std::vector<PartRecord> &Parts() const { return m_parts; }
    // The record of an id: each group whose first part's manufacturer code is the id's, or the
    // id's less 5 or 6, is searched in turn. Null when no group holds the id.
    const PartRecord *Find(uint32_t id) const;
    // The part's header, flags and command list over `part` (its table from the first slot, at
    // most 113 descriptors, names cut to their fields, the slot after the last ending the table).
    bool Load(uint32_t id, PartDescriptor &part) const;

private:
    std::vector<uint8_t> m_bytes;
    std::vector<PartRecord> m_parts;
    std::vector<size_t> m_records; // each part's record offset
};

} // namespace sflash
