#pragma once
// The eSPI protocol module (id 2410): its row of the protocol table and its two column lists
// (with and without the CRC column).

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

extern const PAColumnDesc keSPIColumnsCrc[12];
extern const PAColumnDesc keSPIColumnsNoCrc[11];
extern const int32_t keSPIOrderCrc[12];
extern const int32_t keSPIOrderNoCrc[11];

// Installs the column list a selector chooses (16 or more: with CRC) in the session, when it
// holds a column table; each session keeps its own list.
void eSPIReinstallColumns(PAProtocolSession *session, int selector);
// The session's current column list (the one with CRC when it holds none).
const PAColumnDesc *eSPICurrentColumns(const PAProtocolSession *session);

QString eSPIRecordTypeName(PAProtocolSession *session, int type);
PAProtocolOps ESPIModuleOps();
bool RegisterEspiModule();
