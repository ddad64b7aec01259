#pragma once
// A reader of the SD token layouts the way the trigger editors walk them: group records
// expanded in place, depth first, each leaf placed at the token bit that follows the previous one.

#include "common/tables/sd/SdLayoutLists.h"

#include <string>
#include <vector>

namespace jx::sd::testing {

struct SdLeaf
{
    const SdFieldDesc *field;
    int tokenTop;        // token bit of the field's most significant bit
    std::string label;   // the label drawn over the field (a null label widens the previous one)
};

// Records of one array before its end record.
inline std::vector<const SdFieldDesc *> SdRecords(const SdFieldDesc *array)
{
    std::vector<const SdFieldDesc *> out;
    for (const SdFieldDesc *d = array; d != nullptr && d->name != nullptr; ++d)
        out.push_back(d);
    return out;
}

inline void SdExpand(const SdFieldDesc *array, std::vector<const SdFieldDesc *> &out)
{
    for (const SdFieldDesc *d : SdRecords(array)) {
        if (d->members != nullptr)
            SdExpand(d->members, out);
        else
            out.push_back(d);
    }
}

inline std::vector<SdLeaf> SdLeaves(const SdFieldDesc *layout)
{
    std::vector<const SdFieldDesc *> fields;
    SdExpand(layout, fields);
    std::vector<SdLeaf> out;
    if (fields.empty())
        return out;
    int position = layout[0].topBit;
    std::string label;
    for (const SdFieldDesc *d : fields) {
        if (d->label != nullptr)
            label = d->label;
        out.push_back({d, position, label});
        position -= d->width;
    }
    return out;
}

// Every group reachable from an array, each once, in the order first met (depth first).
inline void SdGroups(const SdFieldDesc *array, std::vector<const SdFieldDesc *> &out)
{
    for (const SdFieldDesc *d : SdRecords(array)) {
        if (d->members == nullptr)
            continue;
        bool seen = false;
        for (const SdFieldDesc *g : out)
            seen = seen || g == d->members;
        if (!seen) {
            out.push_back(d->members);
            SdGroups(d->members, out);
        }
    }
}

} // namespace jx::sd::testing
