#pragma once
// The Modbus RTU / ASCII protocol module (id 2340): its row of the protocol table and its
// column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

extern const int32_t kMODBUSColumnOrder[10];
extern const PAColumnDesc kMODBUSColumnList[10];

// The module's row (the shared defaults are filled in by the registration).
PAProtocolOps MODBUSModuleOps();
bool RegisterModbusModule();
