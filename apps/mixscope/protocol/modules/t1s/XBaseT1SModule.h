#pragma once
// The 10BASE-T1S protocol module (id 68158740): its row of the protocol table, its column list
// and the record detail text.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <QString>

#include <cstdint>

class QModelIndex;
struct PAReportRecord;

extern const int32_t kXBaseT1SColumnOrder[12];
extern const PAColumnDesc kXBaseT1SColumnList[13];

// The detail text of a frame record (none for a beacon record).
QString XBaseT1SDetailText(const PAReportRecord &record, uint32_t etherType);
void XBaseT1SGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t number,
                         const QByteArray &data, const QModelIndex &index, QString &out);

PAProtocolOps XBaseT1SModuleOps();
bool RegisterXBaseT1SModule();
