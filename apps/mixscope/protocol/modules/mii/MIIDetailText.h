#pragma once
// The detail text of an MII frame record: direction, addresses, the EtherType with its name,
// the FCS and a hex dump of the payload, as Courier HTML.

#include <QString>

#include <cstdint>

class PAProtocolSession;
class QByteArray;
class QModelIndex;
struct PAReportRecord;
template <typename T>
class jXListBase;

// number: the value the record view reads from the data cell (the EtherType in both halves).
void MIIGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t number,
                    const QByteArray &data, const QModelIndex &index, QString &out);
