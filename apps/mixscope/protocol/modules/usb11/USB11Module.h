#pragma once
// The USB 1.1 protocol module (id 2400): its row of the protocol table and its column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

extern const PAColumnDesc kUSB11Columns[8];
extern const int32_t kUSB11ColumnOrder[6];

PAProtocolOps USB11ModuleOps();
bool RegisterUSB11Module();
