/*
 * Turns the packed part table into a searchable list of parts and unpacks one part's commands on
 * demand. The constructor walks the directory and its groups once and fills m_parts and m_records
 * in step, so one index names an entry in both. Find scans the list by id. Load calls Find, turns
 * the returned pointer back into that index and reads the command list from the bytes, which is
 * why they stay held after construction.
 */
#include "plugins/dec_sflash/SflashPartTable.h"

#include <algorithm>
#include <cstring>

namespace sflash {

namespace {

constexpr size_t kEntrySize = 20;
constexpr size_t kRecordSize = 156;

uint32_t le32(const std::vector<uint8_t> &b, size_t at)
{
    // Reads without a bounds check, so callers first make sure that four bytes remain. The lowest
    // byte comes first: 11 31 10 1C gives 0x1C103111.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void copyField(char *to, size_t size, const uint8_t *from, size_t length)
{
    // Keeps one byte for the terminator and zeroes the rest, so a 16-byte name copied to a 16-byte
    // field keeps 15. `size` must be at least 1, or size - 1 wraps.
    const size_t n = std::min(length, size - 1);
    std::memcpy(to, from, n);
    std::memset(to + n, 0, size - n);
}

// Four bytes as signed nibble-weighted values: the end of a command list reads as -1.
bool endOfList(const std::vector<uint8_t> &b, size_t at)
{
    if (at + 4 > b.size())
        return true;
    // Sign extension carries the -1 through: FF FF FF FF starts at -1, and -16 | -1 is -1 again at
    // each step. FF as the fourth byte gives -1 whatever precedes it.
    int32_t v = int8_t(b[at]);
    for (int k = 1; k < 4; ++k)
        v = (v * 16) | int8_t(b[at + size_t(k)]);
    return v == -1;
}

} // namespace

void DescramblePartTable(uint8_t *, size_t) {}

PartTable::PartTable(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes))
{
    DescramblePartTable(m_bytes.data(), m_bytes.size());
    const size_t size = m_bytes.size();
    for (size_t e = 0; e + kEntrySize <= size; e += kEntrySize) {
        const uint32_t group = le32(m_bytes, e);
        if (group == 0xFFFFFFFFu)
            break;
        char maker[16];
        copyField(maker, sizeof maker, &m_bytes[e + 4], 16);
        // A group offset past the end leaves the group empty, and the directory walk goes on with
        // the next entry.
        for (size_t r = group; r + kRecordSize <= size; r += kRecordSize) {
            if (le32(m_bytes, r) == 0xFFFFFFFFu)
                break;
            PartRecord p{};
            std::memcpy(p.manufacturer, maker, sizeof maker);
            copyField(p.name, sizeof p.name, &m_bytes[r + 8], 16);
            p.id = le32(m_bytes, r + 4);
            p.flags = le32(m_bytes, r + 24);
            p.tclqv = le32(m_bytes, r + 28);
            p.tshsl = le32(m_bytes, r + 32);
            m_parts.push_back(p);
            m_records.push_back(r);
        }
    }
}

const PartTable &PartTable::Carried()
{
    static const PartTable table(std::vector<uint8_t>(kPackedPartTable, kPackedPartTable + kPackedPartTableSize));
    return table;
}

const PartRecord *PartTable::Find(uint32_t id) const
{
    const uint32_t maker = id >> 24;
    size_t g = 0;
    while (g < m_parts.size()) {
        const uint32_t groupMaker = m_parts[g].id >> 24;
        // A group whose first id starts with 1C is searched for ids starting with 1C, 21 or 22.
        const bool searched = maker == groupMaker || maker == groupMaker + 5 || maker == groupMaker + 6;
        const char *group = m_parts[g].manufacturer;
        // Runs to the group's end even when the group is not searched, since this is what moves g
        // to the next one. Neighbouring groups of the same name count as one.
        for (; g < m_parts.size() && std::strcmp(m_parts[g].manufacturer, group) == 0; ++g)
            if (searched && m_parts[g].id == id)
                return &m_parts[g];
    }
    return nullptr;
}

bool PartTable::Load(uint32_t id, PartDescriptor &part) const
{
    const PartRecord *p = Find(id);
    if (!p)
        return false;
    const size_t r = m_records[size_t(p - m_parts.data())];
    std::memcpy(part.header, &m_bytes[r + 28], sizeof part.header);
    part.flags = p->flags;
    part.id = p->id;
    size_t at = le32(m_bytes, r);
    int slot = 0;
    const size_t size = m_bytes.size();
    while (slot < kTableSlots && !endOfList(m_bytes, at)) {
        // Five single bytes and 16 flag bytes make 21; the extra 1 covers the short name's length
        // byte. A list cut short keeps the commands read so far, and Load still returns true.
        if (at + 21 + 1 > size)
            break;
        CommandDescriptor d;
        d.opcode = m_bytes[at];
        d.addressBytes = m_bytes[at + 1];
        d.modeBytes = m_bytes[at + 2];
        d.dummy = int8_t(m_bytes[at + 3]);
        d.dataBytes = m_bytes[at + 4];
        // The first byte lands in bits 60-63, so bit 53 is the value 2 in the third byte.
        for (size_t n = 0; n < 16; ++n)
            d.flags = (d.flags << 4) | (m_bytes[at + 5 + n] & 0xF);
        at += 21;
        const size_t shortLength = m_bytes[at];
        if (at + 1 + shortLength + 1 > size)
            break;
        copyField(d.shortName, sizeof d.shortName, &m_bytes[at + 1], shortLength);
        at += 1 + shortLength;
        const size_t longLength = m_bytes[at];
        if (at + 1 + longLength > size)
            break;
        copyField(d.longName, sizeof d.longName, &m_bytes[at + 1], longLength);
        at += 1 + longLength;
        part.table[slot++] = d;
    }
    // After a full list `slot` equals kTableSlots, so the table needs one slot beyond that number
    // for the end mark.
    part.table[slot] = CommandDescriptor();
    part.table[slot].addressBytes = 0xFF;
    return true;
}

} // namespace sflash
