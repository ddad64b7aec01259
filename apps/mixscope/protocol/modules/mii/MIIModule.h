#pragma once
// The MII / RMII / RGMII protocol module (id 2530): its row of the protocol table and its
// column list. Frames of both directions are listed in one table.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

class PAProtocolSession;

// The count, then the column indexes, of the report column order.
extern const int32_t kMIIColumnOrder[11];
extern const PAColumnDesc kMIIColumnList[11];

// A fresh copy of the column list in the session (when it holds a column table).
void MIIResetColumnTable(PAProtocolSession *session);

// The module's row (the shared defaults are filled in by the registration).
PAProtocolOps MIIModuleOps();
bool RegisterMiiModule();
