#pragma once
// The built-in SPI NAND part database: vendors, their parts, each part's two command sets (one a
// reading mode), feature registers, page size, byte sequences and default timings. The arrays
// are generated from data/NandParts.txt (tools/nand_db_gen.py); lists end with an entry whose
// name is null (a command set with an all-zero entry, followed by its unknown-opcode entry), and
// positions are the settings format: a vendor, part or command index names one entry for good.

#include <cstdint>

// Command flags.
enum NandCommandFlag : uint32_t {
    kNandRowAddress = 0x10,      // the address is a page address: it sets the report's page
    kNandFeature = 0x100,        // the address names a feature register; its data updates tracked bits
    kNandPageData = 0x200,       // page data transfer: the column is checked against the page size
    kNandStatusPoll = 0x400,     // repeated identical replies merge in the report
    kNandNextPage = 0x800,       // the report's page advances by one page afterwards
    kNandProgramLoad = 0x1000,   // program load: no physical address, no page address line
    kNandProgramExecute = 0x2000,
    kNandDtrAddress = 0x4000,    // address and dummy phases on both clock edges
    kNandDtrData = 0x8000,       // data phase on both clock edges
    kNandSequences = 0x10000,    // the part's sequence table applies
};

struct NandAddressField {
    int32_t bits;
    int32_t shift;
    int32_t kind; // 0 plain address bits, 1 wrap selector
    const char *name;
};

struct NandCommand {
    int32_t opcode;
    int32_t addressBytes;            // 0..4
    const NandAddressField *fields;  // sub-fields of the column address, or null
    int32_t addressLines;            // 1, 2 or 4; the dummy clocks too
    int32_t dummyBits;               // after the address, in groups of up to 8
    int32_t direction;               // 0 data into the device, 1 out of it
    int32_t dataLines;               // 1, 2 or 4
    int32_t dataCount;               // bytes; 0 none, -1 until CS# rises
    int32_t reserved;
    const char *name;                // long name (report)
    const char *shortName;           // label text, or null
    uint32_t flags;                  // NandCommandFlag
    int32_t preAddressDummyBits;     // single-line rising-edge bits right after the opcode
};

enum class NandTarget : int32_t { kNone = 0, kReadMode = 1 };

struct NandBitField {
    uint32_t mask;
    uint32_t shift;
    NandTarget target;
};

struct NandFeatureRegister {
    uint32_t value;
    uint32_t mask;                // a register matches an address when value AND mask equals it
    const char *name;
    const NandBitField *fields;   // tracked bits, ended by a mask of 0; or null
};

struct NandSequence {
    const char *name;
    int32_t count;
    uint8_t bytes[4];
    uint8_t masks[4];
};

struct NandPart {
    const char *name;
    const NandCommand *sets[2];             // reading mode 0 (continuous read), 1 (buffer read)
    const NandFeatureRegister *features;    // or null
    uint32_t flags;                         // bit 0: the part has the two reading modes
    int32_t pageSize;                       // with the spare area
    const NandSequence *sequences;          // or null
    int32_t defaultTclqv;                   // ns; 0 keeps the dialog's value
    int32_t defaultTcsh;                    // ns; 0 keeps the dialog's value
};

struct NandVendor {
    const char *name;
    const NandPart *parts;
};

struct NandWrapRow {
    uint32_t match;
    uint32_t mask;
    int32_t length; // 0 ends the table
};

extern const NandVendor kNandVendors[];     // kNandVendorCount entries and the closing one
extern const int kNandVendorCount;
extern const NandCommand *const kNandCommandSets[]; // C1 .. Cn
extern const int kNandCommandSetCount;

// Entries of a command set before its all-zero end entry.
int NandCommandCount(const NandCommand *set);
// Parts of a vendor's list.
int NandPartCount(const NandVendor &vendor);
// The wrap table of a page size (with spare area).
const NandWrapRow *NandWrapTable(int32_t pageSize);

// One decoder's choice of part and the opcode look-up of the command set in use. The reading
// mode is the selection's own (a decode's, carried in each record), never a process-wide value.
class NandPartSelection
{
public:
    // False (and nothing selected) for a vendor or part index outside the database.
    bool Select(uint32_t vendor, uint32_t part);
    // Takes the part's command set of `mode` (0 or 1) and fills the opcode look-up: every opcode
    // the set lacks names its unknown-opcode entry (command count + 1).
    void BuildLookup(uint32_t mode);
    // Switches the command set without refilling the look-up (the sets of one part list the same
    // opcodes in the same order).
    void SetMode(uint32_t mode) { m_mode = mode & 1; }

    bool Selected() const { return m_part != nullptr; }
    const NandPart *Part() const { return m_part; }
    uint32_t Mode() const { return m_mode; }
    const NandCommand *Set() const { return m_part ? m_part->sets[m_mode] : nullptr; }
    int CommandCount() const { return m_count; }
    int UnknownIndex() const { return m_count + 1; }
    uint8_t Lookup(uint8_t opcode) const { return m_lookup[opcode]; }
    // The command at an index of the current set (the unknown-opcode entry for any index past it).
    const NandCommand &Command(int index) const;
    // Page size with the spare area, or without it (the low 10 bits cleared).
    int32_t PageSize(bool withoutSpare) const;
    const NandWrapRow *WrapTable() const { return NandWrapTable(PageSize(false)); }
    // A feature access: the register whose value AND mask equals the address sets the targets of
    // its bit fields from the byte. True when the reading mode changed.
    bool UpdateFeatureBits(int32_t address, uint8_t value);
    // The register a feature address names, or null.
    const NandFeatureRegister *FeatureRegister(int32_t address) const;

private:
    const NandPart *m_part = nullptr;
    uint32_t m_mode = 0;
    int m_count = 0;
    uint8_t m_lookup[256] = {};
};
