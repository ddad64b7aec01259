#pragma once
// The LIN protocol module (id 2320): its row of the module table and its report columns.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <cstdint>

class PAProtocolSession;

// The report columns, ended by an entry of value type 0.
extern const PAColumnDesc kLINColumns[7];
// Report column order: 6 columns, 0 to 5.
extern const int32_t kLINColumnOrder[6];

// The run slot: phase 3 starts the capture, phase 0 finishes it, every data word of the block
// goes to the reader; the reader's record count (0 for an empty block).
int LINRunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase);

// Fills the module's row and registers it; false when the table refuses it.
bool RegisterLINModule();
