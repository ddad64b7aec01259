#pragma once
// The DALI protocol module (id 2290): its row of the protocol table and its column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

extern const int32_t kDALIColumnOrder[7];
extern const PAColumnDesc kDALIColumnList[7];

// The module's row (the shared defaults are filled in by the registration).
PAProtocolOps DALIModuleOps();
bool RegisterDALIModule();
