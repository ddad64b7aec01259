#pragma once
// The DUZ3 protocol module (id 2520): its row of the protocol table and its column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

// The count, then the column indexes, of the report column order.
extern const int32_t kDUZ3ColumnOrder[13];
extern const PAColumnDesc kDUZ3ColumnList[14];

// The module's row (the shared defaults are filled in by the registration).
PAProtocolOps DUZ3ModuleOps();
bool RegisterDuz3Module();
