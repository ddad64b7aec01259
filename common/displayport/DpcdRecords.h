#pragma once
// The records of the DPCD description catalogue: for every catalogued DPCD byte address its
// register name variants, its bit fields and the texts the fields' values show. The same records
// serve the AUX decoder plug-in and the analyser program; each links its own build of the data
// (DpcdCatalogue.h).

#include <cstdint>

namespace jx::dpcd {

// One text of exactly 256 bytes: the text, its NUL, zero bytes to the end.
struct DescTextRow
{
    char text[256];
};
static_assert(sizeof(DescTextRow) == 256);

// A value table is a run of consecutive rows, row v the text of value v; its row count is kept
// beside it (DpcdTableSpan) and no row past the count is ever read.
using DpcdValueTable = const DescTextRow *;

// The name record of one DPCD byte address.
struct DpcdRegisterEntry
{
    uint32_t dpVersions;    // DisplayPort versions in which the name applies (bit i: version i)
    uint32_t edpVersions;   // eDP versions; 0 = not an eDP register
    uint32_t codings;       // bit 0 8b/10b, bit 1 128b/132b
    uint8_t startsRegister; // 1 for the first byte of a register, 0 for a further byte
    char name[128];         // NUL-terminated
};

// Display flags of a field.
inline constexpr uint32_t FlagDecimal = 0x0A; // both bits: the value in decimal
inline constexpr uint32_t FlagHex = 0x10;
inline constexpr uint32_t FlagText = 0x20;     // the table row of the value is shown
inline constexpr uint32_t FlagComputed = 0x40; // the reader adds a text of its own
inline constexpr uint32_t FlagChar = 0x80;     // the value is also shown as a character

// One bit field of the register at one address. A field list ends with the record whose
// firstByte is negative (DpcdIsEndRecord).
struct DpcdFieldDesc
{
    uint32_t dpVersions;
    uint32_t edpVersions; // 0 = judged by dpVersions alone
    uint32_t codings;
    int16_t firstByte;    // 0 in every catalogue field; negative only in the end record
    int16_t lastByte;
    int16_t highBit;
    int16_t lowBit;
    int16_t auxFlag;      // no reader consults it
    int64_t auxValue;     // no reader consults it
    uint32_t displayFlags;
    const char *name;
    DpcdValueTable table; // row 0 of the field's value table, or EmptyTextRow
};

// One catalogue entry.
struct DpcdAddressEntry
{
    uint32_t address;                  // 20 bits used
    uint32_t entryCount;               // register variants: 1 or 2
    const DpcdRegisterEntry *entries;  // first of entryCount consecutive variants
    const DpcdFieldDesc *fields;       // the field list
};

// A value table and its row count.
struct DpcdTableSpan
{
    DpcdValueTable first;
    uint32_t rows;
};

inline constexpr uint32_t kDpcdEntryCount = 1350;
inline constexpr int kDpcdFieldListBound = 3000; // readers never walk a list further

// One build of the catalogue, as the reader operations take it.
struct DpcdCatalogueData
{
    const DpcdAddressEntry *entries; // kDpcdEntryCount, ascending addresses
    uint32_t entryCount;
    const DpcdTableSpan *tables;     // every value table with its row count, EmptyTextRow first
    uint32_t tableCount;
    const DescTextRow *emptyTextRow;
    const DpcdFieldDesc *defaultFieldList;
};

constexpr bool DpcdIsEndRecord(const DpcdFieldDesc &f)
{
    return f.firstByte < 0;
}

} // namespace jx::dpcd
