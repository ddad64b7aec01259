#pragma once
// Which model family (row of the run time's model tables) an instrument's model id belongs to,
// and the protocol its start-up preparation selects.

#include <cstdint>

struct ModelFamilyRow
{
    uint32_t minimumModelId; // the first row whose minimum the id reaches wins
    int32_t family;
    uint32_t startupProtocol;
};

// Rows in the order they are tried.
extern const ModelFamilyRow ModelFamilyTable[5];

// Start-up protocol of an id no row matches.
constexpr uint32_t kDefaultStartupProtocol = 2730;

// The row a model id matches; null below the lowest minimum.
const ModelFamilyRow *FindModelFamilyRow(uint32_t modelId);
