// The analyser models: which models each family's table lists (with their flags, memory and
// capability bits), and the facts of a model id that hold under any family (product family,
// product code, highest rate, trace width). The one source of these facts for the run time and
// the programs; each links it as a hidden-visibility object library (common_models).
#pragma once

#include <cstddef>
#include <cstdint>

namespace jxmodels {

// Families 0-9; 0-4 are the analyser families a program's family look-up answers with.
constexpr int32_t kFamilyCount = 10;

// The family codes: a row of the model tables and the family argument of the connection calls.
// Each family takes its own parameter block, firmware pack and transfer rules.
namespace families {
enum AnalyserFamily : int32_t
{
    kFamilyRavolen = 0,           // models 100-143
    kFamilyPetrasol = 1,          // models 200-227
    kFamilyQuorin = 2,            // models 270-295
    kFamilyLumarik = 3,           // models 300-333
    kFamilyZuv = 4,               // models 400-443 and the stacked models 500-554
    kFamilyUntabled = 5,          // no model table
    kFamilyGeneratorPetrasol = 6, // the data generators, run as families 1 and 2
    kFamilyGeneratorLumarik = 7,  // the data generators, run as family 3
    kFamilyGenerator = 8,         // the data generators with family 3's block on the plain rules
    kFamilyStacked = 9,           // the stacked family-4 models in their second role
};

// Families 1, 2, 3, 6 and 7: the protocol analysers, whose rules many settings single out.
constexpr bool IsProtocolAnalyserFamily(int32_t f)
{
    return f == kFamilyPetrasol || f == kFamilyQuorin || f == kFamilyLumarik || f == kFamilyGeneratorPetrasol
           || f == kFamilyGeneratorLumarik;
}

// True for a code of one of the families 0-9.
constexpr bool IsFamilyCode(int32_t f) { return f >= 0 && f < kFamilyCount; }
} // namespace families
using namespace families;

// One model as its family's table lists it.
struct ModelListing
{
    uint32_t modelId;
    uint32_t flags;       // 0x04 0x08 0x10 0x20 0x40: read per family (channel groups, rate steps)
    uint32_t memory;      // the model's memory size value
    uint8_t capability;   // bit 0: rate-dependent feature; bit 1: the second capability bit
};

struct FamilyListing
{
    const ModelListing *rows;   // in the family's table order (the demo-model rows)
    size_t count;
};

// A family's table; empty for a family without one or outside 0-9.
FamilyListing ListedModels(int32_t family);

// The model's row in the family's table; null when the table does not list it.
const ModelListing *FindListedModel(int32_t family, uint32_t modelId);

// The lowest family in firstFamily..lastFamily whose table lists the model; -1 when none does.
int32_t ListingFamily(uint32_t modelId, int32_t firstFamily = 0, int32_t lastFamily = 4);

enum ModelTrait : uint8_t
{
    kWideTrace = 0x01,                  // 288 trace words instead of 256
    kRatedLikeProtocolFamilies = 0x02,  // its highest rate follows the rate rule in any family
    kSlowModesCapped = 0x04,            // modes 1500-1504 and 8500-8504 run at most at 1 GHz
};

// Facts of a model id, whatever family it is used under.
struct ModelFacts
{
    uint32_t modelId;
    const char *productFamily;   // display name of its product family; null when it has none
    uint32_t productCode;        // 0 when it has none
    uint8_t rateCap;             // highest sample rate in units of 100 MHz
    uint8_t traits;              // ModelTrait bits
};

// The facts of a model id; an id without a row has no product family or code, the rate cap 24
// and no traits.
const ModelFacts &FactsOf(uint32_t modelId);

} // namespace jxmodels
