#pragma once
// The detail text of an I3C record: the rich text the detail view shows for its RAW(h) cell.

#include <QString>

class QModelIndex;
class cPAI3C_FWData;
struct PAReportRecord;
template <typename T>
class jXListBase;

// Row = record index, column = report column. True.
bool I3CBuildRecordDetail(const cPAI3C_FWData *parser, jXListBase<PAReportRecord> *store, const QModelIndex &index,
                          QString &out);
