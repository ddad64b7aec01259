/*
 * Finds a model's family row by its lowest id.
 */
#include "apps/mixscope/services/binding/ModelFamilyTable.h"

const ModelFamilyRow ModelFamilyTable[5] = {
    {400, 4, 2240},
    {300, 3, 1302},
    {270, 2, 2730},
    {200, 1, 2730},
    {100, 0, 2730},
};

const ModelFamilyRow *FindModelFamilyRow(uint32_t modelId)
{
    // Rows must stay in descending order: 250 stops at 200; 99 gives null.
    for (const ModelFamilyRow &row : ModelFamilyTable)
        if (modelId >= row.minimumModelId)
            return &row;
    return nullptr;
}
