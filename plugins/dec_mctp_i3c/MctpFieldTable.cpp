#include "plugins/dec_mctp_i3c/MctpFieldTable.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace mctp {

const char *ValueShortName(const MctpValueName *table, uint32_t value)
{
    for (const MctpValueName *e = table; e && (e->shortName || e->longName); ++e)
        if (uint8_t(e->value) == uint8_t(value))
            return e->shortName;
    return nullptr;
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

int NextRowOfKey(uint32_t key, int after)
{
    const RowIndex &index = rowIndex();
    const auto it = index.byKey.find(key);
    if (it == index.byKey.end())
        return -1;
    const auto next = std::upper_bound(it->second.begin(), it->second.end(), after);
    return next == it->second.end() ? -1 : *next;
}

bool IsRestOfMessage(const MctpFieldRow &row) { return row.spare[0] != 0; }

} // namespace mctp
