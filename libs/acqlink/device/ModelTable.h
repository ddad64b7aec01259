// Model tables: per family the known model ids with their flags, memory size, capability bits
// and the firmware modes each may load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace acqlink {

struct ModeRange
{
    uint32_t first;
    uint32_t last;
};

struct ModelRow
{
    uint32_t modelId;
    uint32_t flags;
    uint32_t memory;
    uint8_t capability;
    std::string name;
    std::vector<ModeRange> allowedA;   // modes the model may load
    std::vector<ModeRange> allowedB;   // further modes for the second mode list
};

// Null when the family has no table or the model is not in it.
const ModelRow *findModel(int32_t family, uint32_t modelId);
// Row `row` of a family's table; null past the end or without a table.
const ModelRow *modelRow(int32_t family, int32_t row);

bool modeAllowed(const ModelRow &row, uint32_t modeId, bool loose);

} // namespace acqlink
