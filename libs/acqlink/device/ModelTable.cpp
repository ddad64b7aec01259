#include "libs/acqlink/device/ModelTable.h"

#include "common/models/AnalyserModels.h"
#include "libs/acqlink/device/FamilyCodes.h"

#include <map>

namespace acqlink {

namespace {

// Modes by family as the firmware releases define them: the family's own mode numbers, their
// channel-option variants (+7000) and the family's extended id group.
std::vector<ModeRange> familyModes(int32_t family)
{
    switch (family) {
    case kFamilyRavolen: case kFamilyUntabled: case kFamilyGenerator:
        return {{16, 29}, {100, 299}, {0x1100000, 0x13FFFFF}};
    case kFamilyPetrasol: case kFamilyQuorin: case kFamilyGeneratorPetrasol:
        return {{300, 999}, {6000, 6000}, {7300, 7999}, {0x2100000, 0x22FFFFF}};
    case kFamilyLumarik: case kFamilyGeneratorLumarik:
        return {{1300, 1999}, {5000, 5000}, {8300, 8999}, {0x3100000, 0x31FFFFF}};
    case kFamilyZuv: case kFamilyStacked:
        return {{19, 22}, {2230, 3099}, {9230, 10099}, {0x4100000, 0x41FFFFF}};
    default:
        return {};
    }
}

// Catalogue name: the product family's name and the model number.
std::string catalogueName(uint32_t id)
{
    const char *family = jxmodels::FactsOf(id).productFamily;
    return std::string(family ? family : "Analyzer") + " " + std::to_string(id);
}

// The shared model table's rows of every family, with the names and modes of this run time.
const std::map<int32_t, std::vector<ModelRow>> &tables()
{
    static const std::map<int32_t, std::vector<ModelRow>> t = [] {
        std::map<int32_t, std::vector<ModelRow>> m;
        for (int32_t family = 0; family < jxmodels::kFamilyCount; ++family) {
            const jxmodels::FamilyListing listing = jxmodels::ListedModels(family);
            if (listing.count == 0)
                continue;
            std::vector<ModelRow> &rows = m[family];
            for (size_t i = 0; i < listing.count; ++i) {
                const jxmodels::ModelListing &r = listing.rows[i];
                rows.push_back(ModelRow{r.modelId, r.flags, r.memory, r.capability, catalogueName(r.modelId),
                                        familyModes(family), {}});
            }
        }
        return m;
    }();
    return t;
}

} // namespace

const ModelRow *findModel(int32_t family, uint32_t modelId)
{
    auto it = tables().find(family);
    if (it == tables().end())
        return nullptr;
    for (const ModelRow &r : it->second)
        if (r.modelId == modelId)
            return &r;
    return nullptr;
}

const ModelRow *modelRow(int32_t family, int32_t row)
{
    auto it = tables().find(family);
    if (it == tables().end() || row < 0 || static_cast<size_t>(row) >= it->second.size())
        return nullptr;
    return &it->second[static_cast<size_t>(row)];
}

bool modeAllowed(const ModelRow &row, uint32_t m, bool loose)
{
    for (const ModeRange &r : row.allowedA)
        if (m >= r.first && m <= r.last)
            return true;
    if (loose)
        for (const ModeRange &r : row.allowedB)
            if (m >= r.first && m <= r.last)
                return true;
    return false;
}

} // namespace acqlink
