#include "plugins/dec_sflash/SflashCommands.h"

#include "plugins/dec_sflash/SflashBuiltInTable.h"
#include "plugins/dec_sflash/SflashPartTable.h"

#include <cstdio>
#include <cstring>

namespace sflash {

namespace {

void copyName(char *to, size_t size, const char *from)
{
    std::strncpy(to, from, size - 1);
    to[size - 1] = 0;
}

} // namespace

PartDescriptor &ActivePart()
{
    static PartDescriptor *part = [] {
        static PartDescriptor p;
        LoadBuiltIn(p);
        return &p;
    }();
    return *part;
}

int FormatCommand(uint8_t index, uint8_t opcode, char *buffer, int size)
{
    const PartDescriptor &part = ActivePart();
    if (index >= kTableSlots)
        return std::snprintf(buffer, size_t(size), "(%02X)Unknown", opcode);
    return std::snprintf(buffer, size_t(size), "(%02X)%s", opcode, part.table[index].shortName);
}

int FormatCommandLong(uint8_t index, uint8_t opcode, char *buffer, int size)
{
    const PartDescriptor &part = ActivePart();
    if (index >= kTableSlots)
        return std::snprintf(buffer, size_t(size), "(%02X)Unknown", opcode);
    return std::snprintf(buffer, size_t(size), "(%02X)%s", opcode, part.table[index].longName);
}

void LoadBuiltIn(PartDescriptor &part)
{
    std::memset(part.header, 0, sizeof part.header);
    part.header[0] = 7;
    part.flags = 0;
    part.id = 0;
    int rows = 0;
    const BuiltInRow *builtIn = BuiltInRows(&rows);
    for (int s = 0; s < kTableSlots; ++s) {
        const BuiltInRow &r = builtIn[s < rows ? s : rows - 1]; // the rest repeat RST
        CommandDescriptor &d = part.table[s];
        d = CommandDescriptor();
        d.opcode = r.opcode;
        d.addressBytes = r.address;
        d.modeBytes = r.mode;
        d.dummy = r.dummy;
        d.dataBytes = r.data;
        d.flags = r.flags;
        copyName(d.shortName, sizeof d.shortName, r.shortName);
        copyName(d.longName, sizeof d.longName, r.longName);
    }
    part.table[kTableSlots] = CommandDescriptor();
    part.table[kTableSlots].addressBytes = 0xFF;
}

const std::vector<PartRecord> &Parts()
{
    return PartTable::Carried().Parts();
}

const PartRecord *FindPart(uint32_t id)
{
    return PartTable::Carried().Find(id);
}

bool LoadPart(PartDescriptor &part, uint32_t id)
{
    LoadBuiltIn(part);
    return PartTable::Carried().Load(id, part);
}

bool Lookup(const PartDescriptor &part, uint8_t opcode, bool sampledOnX4, CurrentCommand *out, uint8_t *index)
{
    for (int s = 0; s < kTableSlots && part.table[s].addressBytes != 0xFF; ++s) {
        const CommandDescriptor &d = part.table[s];
        if (d.opcode != opcode || (sampledOnX4 && (d.flags >> 14 & 1)))
            continue;
        out->opcode = opcode;
        out->addressBits = d.addressBytes * 8;
        out->modeBits = d.modeBytes * 8;
        out->dummyBits = (part.flags & 0x100) ? d.dummy : d.dummy * 8;
        out->dataBits = d.dataBytes * 8;
        out->flags = d.flags;
        *index = uint8_t(s);
        return true;
    }
    *out = CurrentCommand();
    out->opcode = opcode;
    out->flags = 1;
    *index = kUnknownIndex;
    return false;
}

uint64_t DescriptorFlags(const PartDescriptor &part, uint8_t index)
{
    return index < kTableSlots ? part.table[index].flags : 0;
}

namespace dummy {

int A(int c) { return c >= 0 && c < 8 ? 8 * (c + 1) : -1; }
int B(int c) { return c >= 0 && c < 4 ? 16 + 8 * c : -1; }
int C(int c) { return c >= 0 && c < 16 ? 4 * c : -1; }
int E(int m)
{
    static const int e[3] = {8, 16, 40};
    return m >= 0 && m < 3 ? e[m] : -1;
}
int F(int m)
{
    static const int f[3] = {1, 2, 4};
    return m >= 0 && m < 3 ? f[m] : -1;
}
int G(int m, int c)
{
    static const int g[4][4] = {{8, 6, 8, 10}, {8, 12, 16, 20}, {24, 16, 32, 40}, {0, 4, 8, 12}};
    return m >= 0 && m < 4 && c >= 0 && c < 4 ? g[m][c] : -1;
}
int H(int v, int row, int c)
{
    static const int h[2][5][4] = {
        {{8, 8, 8, 0}, {8, 8, 8, 0}, {8, 8, 8, 0}, {8, 10, 12, 8}, {16, 16, 20, 4}},
        {{8, 8, 8, 0}, {8, 8, 8, 0}, {8, 8, 8, 0}, {0, 2, 4, 0}, {16, 16, 20, 4}}};
    return v >= 0 && v < 2 && row >= 0 && row < 5 && c >= 0 && c < 4 ? h[v][row][c] : -1;
}
int I(int v, int row, int c)
{
    static const int i[2][5][4] = {
        {{10, 12, 14, 8}, {0, 0, 0, 0}, {0, 0, 0, 0}, {24, 28, 32, 16}, {48, 56, 64, 24}},
        {{4, 8, 10, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {16, 20, 24, 8}, {48, 56, 64, 24}}};
    return v >= 0 && v < 2 && row >= 0 && row < 5 && c >= 0 && c < 4 ? i[v][row][c] : -1;
}

} // namespace dummy

} // namespace sflash
