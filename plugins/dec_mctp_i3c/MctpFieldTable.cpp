/*
 * Answers name and row lookups for the decoder from constant tables. The value-name lookups scan a
 * table until its closing entry, while fixed ranges and command-dependent codes are decided in
 * code. Row lookups go through an index built on first use and not changed afterwards, so the
 * references and pointers handed out stay valid. Row numbers are positions in kFieldRows, so a
 * caller can step through one layout with them.
 */
#include "plugins/dec_mctp_i3c/MctpFieldTable.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace mctp {

const char *ValueShortName(const MctpValueName *table, uint32_t value)
{
    // The scan stops only where both names are null, so an entry with just a long name doesn't end
    // it, but a match there returns null.
    for (const MctpValueName *e = table; e && (e->shortName || e->longName); ++e)
        if (uint8_t(e->value) == uint8_t(value))
            return e->shortName;
    return nullptr;
}

const MctpValueName *FindWholeValue(const MctpValueName *table, uint64_t value)
{
    // The closing test here is the short name alone, and all 64 bits are compared: 0x0103 doesn't
    // match an entry of 0x03, as it would in ValueShortName.
    for (const MctpValueName *e = table; e && e->shortName; ++e)
        if (e->value == value)
            return e;
    return nullptr;
}

const char *ReservedRangeName(const MctpValueName *table, uint32_t v)
{
    // Tables are recognised by address, so a copy of a table gets no range names.
    if (table == kNvmeMessageTypeNames)
        return v == 3 || (v >= 5 && v <= 15) ? "Reserved" : nullptr;
    if (table == kNvmeOpcodeNames)
        return v >= 0x0C && v <= 0xBF ? "Reserved" : v >= 0xC0 && v <= 0xFF ? "Vendor Specific" : nullptr;
    if (table == kNvmeControlPrimitiveNames)
        return v >= 0x05 && v <= 0xEF ? "Reserved" : v >= 0xF0 && v <= 0xFF ? "Vendor Specific" : nullptr;
    if (table == kNvmePcieOpcodeNames)
        return v >= 6 ? "Reserved" : nullptr;
    if (table == kNvmeStatusNames)
        return (v >= 0x08 && v <= 0x1F) || (v >= 0x2B && v <= 0xDF) ? "Reserved"
               : v >= 0xE0 && v <= 0xFF                           ? "Vendor Specific"
                                                                   : nullptr;
    if (table == kNcsiAenTypeNames)
        return v >= 0x70 && v <= 0x7F ? "Transport-specific AEN" : v >= 0x80 && v <= 0xFF ? "OEM AEN" : nullptr;
    return nullptr;
}

const char *PldmCompletionName(uint32_t command, uint32_t code)
{
    if (command == 3 && code == 0x80)
        return "INVALID_DATA_TRANSFER_HANDLE";
    if (command == 3 && code == 0x81)
        return "INVALID_TRANSFER_OPERATION_FLAG";
    if ((command == 3 || command == 5) && code == 0x83)
        return "INVALID_PLDM_TYPE_IN_REQUEST_DATA";
    if (command == 5 && code == 0x84)
        return "INVALID_PLDM_VERSION_IN_REQUEST_DATA";
    return nullptr;
}

const char *NcsiReasonName(uint32_t code, bool longText)
{
    code &= 0xFFFF;
    // 0x7FFF must be tested on its own, as its top bit is clear and it would otherwise go to the
    // command-specific table.
    if (code == 0x7FFF)
        return "Unknown/Unsupported Command Type";
    if (code & 0x8000)
        return "OEM/Vendor Reason";
    const MctpValueName *e = code <= 0xFF ? FindWholeValue(kNcsiReasonNames, code) : FindWholeValue(kNcsiCommandReasonNames, code);
    if (!e)
        return nullptr;
    return longText && e->longName ? e->longName : e->shortName;
}

extern const MctpFieldRow kFieldRows[];
extern const int kFieldRowCount;

namespace {

// Built once: ids to rows (the last row of an id wins) and the rows of each layout key in table
// order.
struct RowIndex {
    std::unordered_map<uint32_t, int> byId;
    std::unordered_map<uint32_t, std::vector<int>> byKey;
    RowIndex()
    {
        // Indexing ends at the first row with id 0. Rows are added in rising order, which keeps
        // each byKey list sorted for the binary search in NextRowOfKey.
        for (int r = 0; r < kFieldRowCount && kFieldRows[r].id != 0; ++r) {
            byId[kFieldRows[r].id] = r;
            byKey[kFieldRows[r].layoutKey].push_back(r);
        }
    }
};

const RowIndex &rowIndex()
{
    static const RowIndex index;
    return index;
}

} // namespace

const MctpFieldRow *FieldRows() { return kFieldRows; }
int FieldRowCount() { return kFieldRowCount; }

const MctpFieldRow *FindRowById(uint32_t id)
{
    const RowIndex &index = rowIndex();
    const auto it = index.byId.find(id);
    return it == index.byId.end() ? nullptr : &kFieldRows[it->second];
}

const std::vector<int> &RowsOfKey(uint32_t key)
{
    static const std::vector<int> none;
    const RowIndex &index = rowIndex();
    const auto it = index.byKey.find(key);
    return it == index.byKey.end() ? none : it->second;
}

int NextRowOfKey(uint32_t key, int after)
{
    const RowIndex &index = rowIndex();
    const auto it = index.byKey.find(key);
    if (it == index.byKey.end())
        return -1;
    // For rows 4, 5 and 9, after = 5 gives 9 and after = 9 gives -1.
    const auto next = std::upper_bound(it->second.begin(), it->second.end(), after);
    return next == it->second.end() ? -1 : *next;
}

bool IsRestOfMessage(const MctpFieldRow &row) { return row.spare[0] != 0; }

} // namespace mctp
