#pragma once
// The MDIO protocol module (id 2330): its row of the module table and its report columns.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <cstdint>

// The current report columns, or the older list of blocks stored before them; ended by an
// entry of value type 0.
const PAColumnDesc *MDIOColumnList(bool current);
// Report column order: 6 columns, 0 to 5.
extern const int32_t kMDIOColumnOrder[7];

// Fills the module's row and registers it; false when the table refuses it.
bool RegisterMDIOModule();
