#pragma once
// The DisplayPort AUX protocol module (id 2480): its row of the protocol table and its column
// list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

// The count, then the column indexes, of the report column order.
extern const int32_t kDPAuxColumnOrder[10];
extern const PAColumnDesc kDPAuxColumnList[11];

PAProtocolOps DPAuxModuleOps();
bool RegisterDpAuxModule();
