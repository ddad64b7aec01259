#pragma once
// The BiSS-C protocol module (id 2270): its row of the protocol table and its column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

extern const int32_t kBissCColumnOrder[7];
extern const PAColumnDesc kBissCColumnList[9];

// The module's row (the shared defaults are filled in by the registration).
PAProtocolOps BissCModuleOps();
bool RegisterBissCModule();
