#pragma once
// The CAN / CAN FD protocol module (id 2280): its row of the protocol table and its column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

extern const int32_t kCANColumnOrder[6];
extern const PAColumnDesc kCANColumnList[10];

// The module's row (the shared defaults are filled in by the registration).
PAProtocolOps CANModuleOps();
bool RegisterCanModule();
