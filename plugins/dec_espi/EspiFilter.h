#pragma once
// The report's filters: the 34 selectable items (opcodes and cycle types), the quick filter over
// four of them, and the address filter files "eSPI_Filter%d.bin" of up to ten 24-byte records
// in "LA/eSPI" under the host's data folder.

#include "plugins/dec_espi/EspiTables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Espi {

// One address filter record as the file holds it (little-endian, no header).
#pragma pack(push, 1)
struct EspiFilterItem {
    uint8_t show;       // 1: show the matching transactions, 0: hide them (the first record's counts)
    uint8_t compare;    // FilterCompare
    uint16_t item;      // selectable item 0-33
    uint32_t zero;
    uint64_t first;
    uint64_t second;    // the range's other end (In Range, Not In Range)
};
#pragma pack(pop)
static_assert(sizeof(EspiFilterItem) == 24, "a filter record is 24 bytes in the file");

enum FilterCompare : uint8_t { kEqual, kNotEqual, kAbove, kBelow, kInRange, kNotInRange, kCompareCount };

constexpr int kFilterItems = 34;
constexpr int kMaxFilterRecords = 10;
// The address filters the settings can name (the filter mode keeps three bits: files 0-4).
constexpr int kAddressFilters = 5;

const char *FilterItemText(int item);       // "" outside 0-33
const char *CompareText(int compare);       // "" outside 0-5

// The transaction as a filter sees it.
struct FilterView {
    const OpcodeEntry *op = nullptr;
    const CycleTypeEntry *cycle = nullptr;
    const ResponseEntry *response = nullptr;
    uint64_t address = 0;
    int addressBits = 0;  // 0: the transaction carried no address
};

bool ItemStandsFor(int item, const FilterView &view);
bool RecordMatches(const EspiFilterItem &record, const FilterView &view);

// The records of a file's bytes: at most ten, a short last record ignored.
std::vector<EspiFilterItem> ParseFilterRecords(const uint8_t *bytes, size_t size);
// "<data folder>LA/eSPI/eSPI_Filter<n>.bin", the folders made when `makeFolders`; false without
// a data folder or when the path would pass 260 bytes.
bool FilterFilePath(int number, bool makeFolders, std::string *path);
// False when the file cannot be opened; an empty file is no failure.
bool LoadFilterFile(const std::string &path, std::vector<EspiFilterItem> *records);
// Written whole or not at all.
bool SaveFilterFile(const std::string &path, const std::vector<EspiFilterItem> &records);

// The value of a hexadecimal entry: up to 16 digits, optionally ended by "h"/"H"; false for any
// other character.
bool ParseHexEntry(const std::string &text, uint64_t *value);

} // namespace Espi
