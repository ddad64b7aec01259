// The model table's look-ups: listings by family, the family that lists a model, facts by id.
#include "common/models/AnalyserModels.h"

#include <gtest/gtest.h>

#include <set>

using namespace jxmodels;

TEST(AnalyserModels, EveryFamilyListsEachModelOnceAndFindsItsRows)
{
    size_t total = 0;
    for (int32_t family = 0; family < kFamilyCount; ++family) {
        const FamilyListing table = ListedModels(family);
        // A new set for each family, since a model may appear in several families, as 500 does in
        // 4 and 9.
        std::set<uint32_t> ids;
        for (size_t i = 0; i < table.count; ++i) {
            EXPECT_TRUE(ids.insert(table.rows[i].modelId).second) << "family " << family << " model " << table.rows[i].modelId;
            // Comparing addresses shows that the look-up returns this very row, not one with equal
            // contents.
            EXPECT_EQ(FindListedModel(family, table.rows[i].modelId), &table.rows[i]);
        }
        total += table.count;
    }
    EXPECT_EQ(ListedModels(5).count, 0u);
    EXPECT_EQ(ListedModels(-1).count, 0u);
    EXPECT_EQ(ListedModels(kFamilyCount).count, 0u);
    // One term per family table; the generator table counts three times, for families 6, 7 and 8,
    // and family 5 adds nothing.
    EXPECT_EQ(total, 18u + 10 + 20 + 16 + 27 + 3 * 15 + 10);
    EXPECT_EQ(FindListedModel(4, 405), nullptr);
    EXPECT_EQ(FindListedModel(11, 100), nullptr);
}

TEST(AnalyserModels, ListingFamilyIsTheLowestFamilyInTheRange)
{
    // Each case gives the model, the first and last family searched and the expected answer. Model
    // 554 gives 4 or 9 depending on the range.
    const struct
    {
        uint32_t model;
        int32_t first, last, family;
    } cases[] = {
        {100, 0, 4, 0}, {203, 0, 4, 1}, {278, 0, 4, 2}, {333, 0, 4, 3}, {554, 0, 4, 4}, {554, 5, 9, 9},
        {12360, 0, 4, -1}, {12360, 0, 9, 6}, {201, 0, 9, -1}, {405, 0, 9, -1}, {100, 1, 4, -1}, {100, -3, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListingFamily(c.model, c.first, c.last), c.family) << c.model << " in " << c.first << "-" << c.last;
}

TEST(AnalyserModels, FactsAreSortedAndUnknownIdsGetTheDefaults)
{
    uint32_t last = 0;
    // The range runs past the largest listed id, 274730.
    for (uint32_t id = 0; id < 300000; ++id) {
        const ModelFacts &f = FactsOf(id);
        // Id 0 marks the default facts, so ids without a row are skipped.
        if (f.modelId == 0)
            continue;
        EXPECT_EQ(f.modelId, id);
        EXPECT_GT(id, last);
        last = id;
    }
    // 405 falls between the rows 404 and 406, so a neighbour's facts must not be returned.
    const ModelFacts &none = FactsOf(405);
    EXPECT_EQ(none.productFamily, nullptr);
    EXPECT_EQ(none.productCode, 0u);
    EXPECT_EQ(none.rateCap, 24);
    EXPECT_EQ(none.traits, 0);
    EXPECT_STREQ(FactsOf(554).productFamily, "Tessivar 30");
    EXPECT_EQ(FactsOf(285).productCode, 198277u);
    EXPECT_EQ(FactsOf(222).traits, kWideTrace);
    EXPECT_EQ(FactsOf(222).rateCap, 40);
}
