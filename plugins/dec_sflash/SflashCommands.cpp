#include "plugins/dec_sflash/SflashCommands.h"

#include <cstdio>
#include <cstring>

namespace sflash {

namespace {

struct Row {
    uint8_t opcode, address, mode;
    int16_t dummy;
    uint8_t data;
    uint64_t flags;
    const char *shortName, *longName;
};

// The commands of serial NOR flash common to most parts (JESD216 basic command set and the
// usual status, identification, protection and program/erase commands).
const Row kBuiltIn[] = {
    {0x03, 3, 0, 0, 0, 0x1, "READ", "Read"},
    {0x0B, 3, 0, 1, 0, 0x1, "FAST_READ", "Fast Read"},
    {0xBB, 3, 1, 0, 0, 0x41, "FRDIO", "Dual I/O Fast Read"},
    {0x3B, 3, 0, 1, 0, 0x11, "FRDO", "Dual Output Fast Read"},
    {0xEB, 3, 1, 2, 0, 0x81, "FRQIO", "Quad I/O Fast Read"},
    {0x6B, 3, 0, 1, 0, 0x21, "FRQO", "Quad Output Fast Read"},
    {0x20, 3, 0, 0, 0, 0x0, "SE", "Sector Erase"},
    {0x52, 3, 0, 0, 0, 0x0, "BE32K", "Block Erase(32K)"},
    {0xD8, 3, 0, 0, 0, 0x0, "BE64K", "Block Erase(64K)"},
    {0x60, 0, 0, 0, 0, 0x0, "CE", "Chip Erase"},
    {0xC7, 0, 0, 0, 0, 0x0, "CE", "Chip Erase"},
    {0x02, 3, 0, 0, 0, 0x2, "PP", "Page Program"},
    {0x06, 0, 0, 0, 0, 0x0, "WREN", "Write Enable"},
    {0x04, 0, 0, 0, 0, 0x0, "WRDI", "Write Disable"},
    {0x05, 0, 0, 0, 1, 0x1, "RDSR", "Read Status Register"},
    {0x01, 0, 0, 0, 1, 0x2, "WRSR", "Write Status Register"},
    {0x9F, 0, 0, 0, 4, 0x1, "RDID", "Read Manufacturer and Device ID"},
    {0xB9, 0, 0, 0, 0, 0x0, "DP", "Deep Power-Down"},
    {0xAB, 0, 0, 3, 1, 0x1, "RDP", "Resume from Deep Power-Down"},
    {0x90, 3, 0, 0, 2, 0x1, "REMS", "Read Manufacturer/Device ID"},
    {0x00, 0, 0, 0, 0, 0x0, "NOP", "No Operation"},
    {0x0A, 3, 0, 0, 0, 0x2, "FPP", "Fast Page Program"},
    {0x0C, 3, 0, 2, 1, 0x1, "RDBST", "nB Burst with Wrap"},
    {0x12, 3, 0, 0, 0, 0x81, "QIEFP", "Quad Input Extended Fast Program"},
    {0x2B, 0, 0, 0, 1, 0x1, "RDSCUR", "Read Security Register"},
    {0x2F, 0, 0, 0, 1, 0x2, "WRSCUR", "Write Security Register"},
    {0x35, 0, 0, 0, 1, 0x1, "RDSR2", "Read Status2 Register"},
    {0x3A, 0, 0, 0, 0, 0x0, "ENOTP", "Enter OTP mode"},
    {0x44, 3, 0, 0, 0, 0x0, "ERSCUR", "Erase Security Register"},
    {0x48, 3, 0, 1, 0, 0x1, "RDSCUR", "Read Security Register"},
    {0x4B, 0, 0, 4, 8, 0x1, "RUID", "Read Unique ID"},
    {0x5A, 3, 0, 1, 0, 0x1, "RDSFDP", "Read SFDP Register"},
    {0x61, 0, 0, 0, 0, 0x2, "WRVECR", "Write Volatile Enhanced Configuration Register"},
    {0x65, 0, 0, 0, 0, 0x1, "RDVECR", "Read Volatile Enhanced Configuration Register"},
    {0x68, 0, 0, 0, 0, 0x0, "WPS", "Write Protection selection"},
    {0x72, 0, 0, 0, 0, 0x1, "RBPR", "Read Block Protection Register"},
    {0x7E, 0, 0, 0, 0, 0x0, "GBL", "Gang block lock"},
    {0x80, 0, 0, 0, 0, 0x0, "DSRY", "Disable SO to Output RY/BY#"},
    {0x81, 0, 0, 0, 1, 0x2, "WRVCR", "Write Volatile Configuration Register"},
    {0x88, 1, 0, 2, 0, 0x1, "RSID", "Read Security ID"},
    {0x8D, 0, 0, 0, 0, 0x0, "LBPR", "Lock Down Block Protection Register"},
    {0x92, 3, 1, 0, 0, 0x41, "REMSD", "Device ID by Dual I/O"},
    {0x94, 3, 1, 2, 0, 0x81, "REMSQ", "Device ID by Quad I/O"},
    {0x98, 0, 0, 0, 0, 0x0, "GBUL", "Gang block unlock"},
    {0x9B, 3, 0, 0, 0, 0x2, "POSR", "Program OTP Security Register"},
    {0x9E, 0, 0, 0, 0, 0x1, "RDID", "Read Identification"},
    {0xA2, 3, 0, 0, 0, 0x41, "DIFP", "Dual Input Fast Program"},
    {0xA3, 0, 0, 0, 0, 0x4, "HPM", "High Performance enable mode"},
    {0xA5, 1, 0, 0, 0, 0x2, "PSID", "Program User Security ID area"},
    {0xAD, 3, 0, 0, 2, 0x402, "CP", "Continuously Program Mode"},
    {0xAF, 0, 0, 0, 0, 0x1, "QIOJID", "Quad I/O J-ID Read"},
    {0xB0, 0, 0, 0, 0, 0x0, "SPE", "Suspends Program/Erase"},
    {0xB5, 0, 0, 0, 2, 0x1, "RDNVCR", "Read NV Configuration Register"},
    {0xC0, 0, 0, 0, 1, 0x2, "SBL", "Set Burst Length"},
    {0xC1, 0, 0, 0, 0, 0x0, "ESOPT", "Exit Secured OTP"},
    {0xD2, 3, 0, 0, 0, 0x42, "DIEFP", "Dual Input Extended Fast Program"},
    {0xDB, 3, 0, 0, 0, 0x0, "PE", "Page Erase"},
    {0xDF, 3, 0, 64, 0, 0x81, "REMS4", "Read ID for 4 x I/O mode"},
    {0xE3, 3, 1, 0, 0, 0x1, "OWRQIO", "Octal Word Read Quad I/O"},
    {0xE5, 3, 0, 0, 1, 0x2, "WRLR", "Write to Lock Register"},
    {0xE7, 3, 1, 1, 0, 0x1, "WRQIO", "Word Read Quad I/O"},
    {0xE8, 3, 0, 0, 0, 0x1, "RDLR", "Read Lock Register"},
    {0xEF, 3, 0, 64, 0, 0x41, "REMS2", "Read ID for 2 x I/O mode"},
    {0xFF, 0, 0, 0, 0, 0x8, "RESET", "Reset Quad I/O"},
    {0x32, 3, 0, 0, 0, 0x22, "QPP", "Qual Page Program"},
    {0x36, 3, 0, 0, 0, 0x0, "PS", "Protect Sector"},
    {0x39, 3, 0, 0, 0, 0x0, "UPS", "Unprotect Sector"},
    {0x3C, 3, 0, 0, 0, 0x1, "RSPR", "Read Sector Protection Registers"},
    {0x42, 3, 0, 0, 0, 0x2, "WRSCUR", "Write Security Register"},
    {0x66, 0, 0, 0, 0, 0x0, "RSTEN", "Reset Enable"},
    {0x75, 0, 0, 0, 0, 0x0, "ES", "Erase Suspend"},
    {0x7A, 0, 0, 0, 0, 0x0, "ER", "Erase Resume"},
    {0x99, 0, 0, 0, 0, 0x0, "RST", "Reset Memory"},
};

constexpr int kBuiltInRows = int(sizeof kBuiltIn / sizeof kBuiltIn[0]);

// The parts the decoder knows, grouped by manufacturer (JEDEC code in bits 24-31). Command sets
// follow the public serial NOR command sets; each part runs on the built-in command table.
const std::vector<PartRecord> kParts = {
    {"JEDEC 1Ch", "Q32 Quad 32Mb", 0x1C103111, 0x000100FE, 600, 2000},
    {"JEDEC 1Ch", "S16 Single 16Mb", 0x1C201015, 0x00000000, 800, 5000},
    {"JEDEC 1Ch", "QS32 Secure 32Mb", 0x1C303116, 0x000010FE, 600, 2000},
    {"JEDEC C2h", "O256 Octal 256Mb", 0xC2853900, 0x00020628, 600, 2000},
    {"JEDEC C2h", "Q64 Quad 64Mb", 0xC2201700, 0x000004FE, 600, 3000},
    {"JEDEC EFh", "Q128 Quad 128Mb", 0xEF401800, 0x000108FE, 600, 5000},
    {"JEDEC EFh", "QS128 Secure 128Mb", 0xEF701800, 0x000080FE, 600, 5000},
    {"JEDEC 01h", "L256 Latency 256Mb", 0x01021900, 0x00002062, 800, 5000},
    {"JEDEC 20h", "QD512 Quad DQS 512Mb", 0x20BA2000, 0x000200FE, 600, 2000},
};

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
    for (int s = 0; s < kTableSlots; ++s) {
        const Row &r = kBuiltIn[s < kBuiltInRows ? s : kBuiltInRows - 1]; // the rest repeat RST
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
    return kParts;
}

const PartRecord *FindPart(uint32_t id)
{
    const uint32_t maker = id >> 24;
    size_t g = 0;
    while (g < kParts.size()) {
        const char *group = kParts[g].manufacturer;
        const uint32_t groupMaker = kParts[g].id >> 24;
        const bool searched = maker == groupMaker || maker == groupMaker + 5 || maker == groupMaker + 6;
        for (; g < kParts.size() && std::strcmp(kParts[g].manufacturer, group) == 0; ++g)
            if (searched && kParts[g].id == id)
                return &kParts[g];
    }
    return nullptr;
}

bool LoadPart(PartDescriptor &part, uint32_t id)
{
    LoadBuiltIn(part);
    const PartRecord *r = FindPart(id);
    if (!r)
        return false;
    for (int k = 0; k < 4; ++k) {
        part.header[k] = uint8_t(r->tclqv >> (8 * k));
        part.header[4 + k] = uint8_t(r->tshsl >> (8 * k));
    }
    part.flags = r->flags;
    part.id = r->id;
    return true;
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
