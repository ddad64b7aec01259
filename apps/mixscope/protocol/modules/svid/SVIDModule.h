#pragma once
// The SVID protocol module (id 2420): its row of the protocol table and its three column lists
// (the current one and the two that settings of earlier generations were stored with).

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

// The count, then the column indexes, of the report column order.
extern const int32_t kSVIDColumnOrder[6];
extern const PAColumnDesc kSVIDColumnsA[9];
extern const PAColumnDesc kSVIDColumnsB[9];
extern const PAColumnDesc kSVIDColumnsC[9];
// The list of a stored block's generation byte: below 32 A, 32 B, from 33 C.
const PAColumnDesc *SVIDColumnList(uint8_t generation);

// The module's row (the shared defaults are filled in by the registration).
PAProtocolOps SVIDModuleOps();
bool RegisterSvidModule();
