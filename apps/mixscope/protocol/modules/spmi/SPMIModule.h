#pragma once
// The MIPI SPMI protocol module (id 2450): its row of the protocol table and its column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

// The count, then the column indexes, of the report column order.
extern const int32_t kSPMIColumnOrder[10];
extern const PAColumnDesc kSPMIColumnList[10];

// The module's row (the shared defaults are filled in by the registration).
PAProtocolOps SPMIModuleOps();
bool RegisterSpmiModule();
