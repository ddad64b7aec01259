#pragma once
// The LTPI protocol module (id 0x410060E): its row of the protocol table and the column lists of
// its two record tables (table 0 the frames, table 1 the events of the tunneled channels).

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <QString>

#include <cstdint>

class PAProtocolSession;

extern const PAColumnDesc kLTPIColumnList0[8];
extern const PAColumnDesc kLTPIColumnList1[8];
// The count, then the column indexes, of each table's report column order.
extern const int32_t kLTPIColumnOrder0[7];
extern const int32_t kLTPIColumnOrder1[7];

// "Tx" for 0, "Rx" for 1, empty otherwise.
QString LTPIGetRecordTypeName(PAProtocolSession *session, int type);

PAProtocolOps LTPIModuleOps();
bool RegisterLtpiModule();
