/*
 * Holds the constant model tables and answers look-ups on them by family or by model id. A family
 * number selects a listing through kFamilies, and the row search and the search for a listing
 * family both build on that step. Facts come from a separate table keyed by id alone, so a model
 * can have facts without being listed, or be listed without having facts. Nothing is changed after
 * initialisation, and the pointers and references handed out point into static tables, so callers
 * need not free or copy them.
 */
#include "common/models/AnalyserModels.h"

#include <algorithm>
#include <iterator>

namespace jxmodels {

namespace {

// ---- Family tables: {model id, flags, memory, capability}, in each family's own order. ----

const ModelListing kFamily0[] = {
    {100, 0x04, 0, 0}, {101, 0x07, 0, 0}, {102, 0x07, 0, 0}, {103, 0x04, 0, 0}, {111, 0x47, 0, 0},
    {110, 0x44, 0, 0}, {112, 0x44, 0, 0}, {120, 0x04, 0, 0}, {121, 0x07, 0, 0}, {122, 0x07, 0, 0},
    {131, 0x47, 0, 0}, {130, 0x44, 0, 0}, {132, 0x44, 0, 0}, {133, 0x44, 0, 0}, {141, 0x47, 0, 0},
    {140, 0x44, 0, 0}, {142, 0x44, 0, 0}, {143, 0x44, 0, 0},
};

// The row order is what callers see when they walk the listing, so it is kept even where ids are
// out of sequence, as with 203 at the end.
const ModelListing kFamily1[] = {
    {200, 0x10, 4096, 0}, {210, 0x10, 4096, 0}, {211, 0x10, 4096, 0}, {220, 0x10, 4096, 0}, {221, 0x10, 4096, 0},
    {222, 0x10, 4096, 0}, {225, 0x10, 4096, 0}, {226, 0x10, 4096, 0}, {227, 0x10, 4096, 0}, {203, 0x10, 4096, 0},
};

// The first ten rows carry flag 0x10 and the last ten 0x20. Capability 2, which is bit 1 alone, is
// set just for 272, 273, 277 and 278.
const ModelListing kFamily2[] = {
    {282, 0x10, 4096, 0}, {280, 0x10, 4096, 0}, {281, 0x10, 4096, 0}, {285, 0x10, 4096, 0}, {283, 0x10, 4096, 0},
    {284, 0x10, 4096, 0}, {270, 0x10, 4096, 0}, {271, 0x10, 4096, 0}, {275, 0x10, 4096, 0}, {276, 0x10, 4096, 0},
    {292, 0x20, 4096, 0}, {290, 0x20, 4096, 0}, {291, 0x20, 4096, 0}, {295, 0x20, 4096, 0}, {293, 0x20, 4096, 0},
    {294, 0x20, 4096, 0}, {272, 0x20, 4096, 2}, {273, 0x20, 4096, 2}, {277, 0x20, 4096, 2}, {278, 0x20, 4096, 2},
};

// The rows with capability 1 are the same models that have no kSlow trait in kFacts; a new model
// needs both tables to agree on its behaviour.
const ModelListing kFamily3[] = {
    {300, 0x08, 2, 0}, {301, 0x08, 128, 0}, {302, 0x08, 128, 0}, {305, 0x08, 128, 0}, {304, 0x08, 128, 0},
    {303, 0x08, 1024, 0}, {311, 0x08, 512, 1}, {312, 0x08, 512, 1}, {313, 0x08, 1024, 1}, {320, 0x08, 2, 0},
    {321, 0x08, 128, 0}, {322, 0x08, 128, 0}, {323, 0x08, 1024, 0}, {331, 0x08, 512, 1}, {332, 0x08, 512, 1},
    {333, 0x08, 1024, 1},
};

// Capability 3 sets both bits. Models 500, 504, 550 and 554 have 3 here but 1 in kFamily9, so a
// row must be looked up under the family in use.
const ModelListing kFamily4[] = {
    {420, 0x40, 256, 0}, {400, 0x40, 256, 1}, {410, 0x40, 256, 1}, {415, 0x40, 256, 1}, {421, 0x04, 512, 0},
    {401, 0x04, 512, 1}, {411, 0x04, 512, 1}, {416, 0x04, 512, 1}, {432, 0x04, 512, 1}, {402, 0x04, 512, 3},
    {404, 0x04, 1024, 3}, {403, 0x04, 1024, 3}, {443, 0x04, 1024, 3}, {433, 0x04, 1024, 3}, {434, 0x04, 1024, 1},
    {406, 0x04, 512, 2}, {407, 0x04, 512, 2}, {504, 0x04, 512, 3}, {500, 0x04, 512, 3}, {554, 0x04, 512, 3},
    {550, 0x04, 512, 3}, {501, 0x04, 512, 1}, {503, 0x04, 512, 1}, {502, 0x04, 512, 1}, {551, 0x04, 512, 1},
    {552, 0x04, 512, 1}, {553, 0x04, 512, 1},
};

// The data generators: one table that families 6, 7 and 8 all list.
const ModelListing kGenerators[] = {
    {12360, 0x10, 4096, 0}, {12388, 0x10, 4096, 0}, {12438, 0x10, 4096, 0}, {12394, 0x10, 4096, 0},
    {12442, 0x10, 4096, 0}, {274538, 0x10, 4096, 0}, {274586, 0x10, 4096, 0}, {12562, 0x20, 4096, 0},
    {12584, 0x20, 4096, 0}, {12586, 0x20, 4096, 0}, {274730, 0x20, 4096, 0}, {12296, 0x08, 1024, 0},
    {12566, 0x08, 1024, 0}, {12822, 0x08, 1024, 0}, {14614, 0x08, 1024, 0},
};

// Family 9: the stacked family-4 models in their second role.
const ModelListing kFamily9[] = {
    {504, 0x04, 512, 1}, {500, 0x04, 512, 1}, {501, 0x04, 512, 1}, {503, 0x04, 512, 1}, {502, 0x04, 512, 1},
    {550, 0x04, 512, 1}, {554, 0x04, 512, 1}, {551, 0x04, 512, 1}, {552, 0x04, 512, 1}, {553, 0x04, 512, 1},
};

// N is deduced from the array, so the count follows when rows are added or removed. The result
// keeps a pointer to the rows, so the array must outlive it, as the static tables do.
template <size_t N>
constexpr FamilyListing listing(const ModelListing (&rows)[N])
{
    return {rows, N};
}

// Family 5 has no table.
const FamilyListing kFamilies[kFamilyCount] = {
    listing(kFamily0), listing(kFamily1), listing(kFamily2), listing(kFamily3), listing(kFamily4),
    {nullptr, 0}, listing(kGenerators), listing(kGenerators), listing(kGenerators), listing(kFamily9),
};

// ---- Facts by model id: {id, product family, product code, rate cap (100 MHz), traits}, by id. ----

constexpr uint8_t kWide = kWideTrace;
constexpr uint8_t kRated = kRatedLikeProtocolFamilies;
constexpr uint8_t kSlow = kSlowModesCapped;

// Rows must stay in ascending id order with no id twice, because FactsOf searches by halving and a
// misplaced row could be missed. A cap of 40 means 4 GHz. Some ids here, such as 134 and 422, are
// in no family table.
const ModelFacts kFacts[] = {
    {100, "Ravolen", 65888, 24, 0}, {101, "Ravolen", 65889, 24, 0}, {102, "Ravolen", 65890, 24, 0},
    {103, "Ravolen", 65891, 24, 0}, {110, "Ravolen", 131424, 24, 0}, {111, "Ravolen", 131426, 24, 0},
    {112, "Ravolen", 131425, 24, 0}, {120, "Vesmar", 65888, 24, 0}, {121, "Vesmar", 65889, 24, 0},
    {122, "Vesmar", 65890, 24, 0}, {130, "Ravolen", 196960, 8, kRated}, {131, "Ravolen", 196961, 8, kRated},
    {132, "Ravolen", 196962, 8, kRated}, {133, "Ravolen", 196963, 8, kRated}, {134, nullptr, 0, 24, kRated},
    {135, nullptr, 0, 24, kRated}, {136, nullptr, 0, 24, kRated}, {137, nullptr, 0, 24, kRated},
    {138, nullptr, 0, 24, kRated}, {139, nullptr, 0, 24, kRated}, {140, nullptr, 0, 8, kRated},
    {141, nullptr, 0, 8, kRated}, {142, nullptr, 0, 8, kRated}, {143, nullptr, 0, 8, kRated},
    {200, "Petrasol", 403008, 24, 0}, {201, "Petrasol", 403009, 24, 0}, {203, "Petrasol", 403010, 24, 0},
    {210, "Petrasol", 468544, 24, 0}, {211, "Petrasol", 468546, 24, 0}, {220, "Petrasol", 468544, 24, kWide},
    {221, "Petrasol", 468546, 24, kWide}, {222, "Petrasol", 468547, 40, kWide},
    {225, "Petrasol", 468544, 24, kWide}, {226, "Petrasol", 468546, 24, kWide},
    {227, "Petrasol", 468547, 40, kWide}, {270, "Logic Analyzer", 263744, 40, kWide},
    {271, "Logic Analyzer", 263745, 40, kWide}, {272, "Logic Analyzer", 266880, 40, kWide},
    {273, "Logic Analyzer", 266881, 40, kWide}, {275, "Logic Analyzer", 263744, 40, kWide},
    {276, "Logic Analyzer", 263745, 40, kWide}, {277, "Logic Analyzer", 266880, 40, kWide},
    {278, "Logic Analyzer", 266881, 40, kWide}, {280, "Logic Analyzer", 198272, 24, 0},
    {281, "Logic Analyzer", 198273, 24, 0}, {282, "Logic Analyzer", 198274, 24, 0},
    {283, "Logic Analyzer", 198275, 24, 0}, {284, "Logic Analyzer", 198276, 24, 0},
    {285, "Logic Analyzer", 198277, 24, 0}, {290, "Logic Analyzer", 201568, 24, 0},
    {291, "Logic Analyzer", 201569, 24, 0}, {292, "Logic Analyzer", 201570, 24, 0},
    {293, "Logic Analyzer", 201571, 24, 0}, {294, "Logic Analyzer", 201572, 24, 0},
    {295, "Logic Analyzer", 201573, 24, 0}, {300, "Lumarik", 196976, 10, kSlow},
    {301, "Lumarik", 201536, 10, kSlow}, {302, "Lumarik", 201537, 10, kSlow},
    {303, "Lumarik", 205632, 20, kSlow}, {304, "Lumarik", 201538, 24, kSlow},
    {305, "Lumarik", 201538, 10, kSlow}, {306, nullptr, 0, 24, kSlow}, {311, "Lumarik", 267072, 20, 0},
    {312, "Lumarik", 267073, 20, 0}, {313, "Lumarik", 271168, 20, 0}, {320, "Kelvane", 196976, 10, kSlow},
    {321, "Kelvane", 201536, 10, kSlow}, {322, "Kelvane", 201538, 10, kSlow},
    {323, "Kelvane", 205632, 20, kSlow}, {324, nullptr, 0, 24, kSlow}, {331, "Kelvane", 267072, 20, 0},
    {332, "Kelvane", 267074, 20, 0}, {333, "Kelvane", 271168, 20, 0}, {400, "Orvia 20", 0, 20, 0},
    {401, "Orvia 20", 0, 20, 0}, {402, "Orvia 20", 0, 20, 0}, {403, "Orvia 20", 0, 20, 0},
    {404, "Orvia 20", 0, 24, 0}, {406, "Orvia 20", 0, 20, 0}, {407, "Orvia 20", 0, 24, 0},
    {410, "Orvia 20", 0, 20, 0}, {411, "Orvia 20", 0, 20, 0}, {415, "Orvia 20", 0, 20, 0},
    {416, "Orvia 20", 0, 20, 0}, {420, "Orvia 20", 0, 24, 0}, {421, "Orvia 20", 0, 24, 0},
    {422, "Orvia 20", 0, 24, 0}, {432, "Orvia 20", 0, 20, 0}, {433, "Orvia 20", 0, 20, 0},
    {434, "Orvia 20", 0, 20, 0}, {443, "Orvia 20", 0, 20, 0}, {500, "Orvia 30", 0, 24, 0},
    {501, "Orvia 30", 0, 24, 0}, {502, "Orvia 30", 0, 24, 0}, {503, "Orvia 30", 0, 24, 0},
    {504, "Orvia 30", 0, 24, 0}, {550, "Tessivar 30", 0, 24, 0}, {551, "Tessivar 30", 0, 24, 0},
    {552, "Tessivar 30", 0, 24, 0}, {553, "Tessivar 30", 0, 24, 0}, {554, "Tessivar 30", 0, 24, 0},
    {600, nullptr, 0, 20, 0}, {12360, "Data Generator", 0, 24, 0},
};

// Model id 0 tells a caller that no row was found. Static storage keeps the reference returned by
// FactsOf valid.
const ModelFacts kNoFacts = {0, nullptr, 0, 24, 0};

} // namespace

FamilyListing ListedModels(int32_t family)
{
    // Checked before indexing; a family out of range gets the same empty listing as family 5.
    if (family < 0 || family >= kFamilyCount)
        return {nullptr, 0};
    return kFamilies[family];
}

// The search is linear because the family tables are not sorted by id.
const ModelListing *FindListedModel(int32_t family, uint32_t modelId)
{
    const FamilyListing table = ListedModels(family);
    // For an empty listing both rows and end are null, so the search stops at once and the result
    // is null.
    const ModelListing *end = table.rows + table.count;
    const ModelListing *row =
        std::find_if(table.rows, end, [modelId](const ModelListing &r) { return r.modelId == modelId; });
    return row == end ? nullptr : row;
}

int32_t ListingFamily(uint32_t modelId, int32_t firstFamily, int32_t lastFamily)
{
    // Both ends are held to the valid families, so a range of -3 to 0 searches family 0 alone, and
    // a reversed range searches none. Going upwards makes the lowest family win: 12360 in 0 to 9
    // gives 6, though 7 and 8 list it too.
    for (int32_t family = std::max(firstFamily, 0); family <= lastFamily && family < kFamilyCount; ++family)
        if (FindListedModel(family, modelId))
            return family;
    return -1;
}

const ModelFacts &FactsOf(uint32_t modelId)
{
    // Finds the first row whose id is not below modelId. For 405 that is the row of 406, so the id
    // still has to be compared.
    const auto *row = std::lower_bound(std::begin(kFacts), std::end(kFacts), modelId,
                                       [](const ModelFacts &f, uint32_t id) { return f.modelId < id; });
    // The end test must come first: an id above the last row, such as 12388, leaves no row to
    // read.
    return row != std::end(kFacts) && row->modelId == modelId ? *row : kNoFacts;
}

} // namespace jxmodels
