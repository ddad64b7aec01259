#pragma once
// The PROFIBUS protocol module (id 2360): its row of the protocol table and its column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

extern const int32_t kProfiBusColumnOrder[4];
extern const PAColumnDesc kProfiBusColumnList[6];

// The module's row (the shared defaults are filled in by the registration).
PAProtocolOps ProfiBusModuleOps();
bool RegisterProfiBusModule();
