#pragma once
// The HTML detail of an MCTP record: the message view of a message record (title, sequence
// note, the decoded field list and the bit table, shortened past ten rows with a toggle link,
// the raw dump when expanded), the transport packet view of a packet to an MCTP endpoint, and
// the bus-level view of any other transfer. Works from the record itself and one snapshot of
// the reader's SPDM sizes and address tables.

#include <QString>

#include <cstdint>

class QModelIndex;
class cPAMCTP_FWData;
struct PAReportRecord;
template <typename T>
class jXListBase;

// The message bytes (type byte first) to the decoder of their type, rows labelled from O.
// packetView names undecoded body bytes "Msg Body D%1"; nvmeIntegrity tells the NVMe-MI decoder
// the body ends with its integrity check.
struct MctpDetailRow;
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SpdmDetail.h"

void MctpDispatchBody(MctpDetailLayout &layout, unsigned type, const uint8_t *body, int n, int O, bool packetView,
                      int nvmeIntegrity, const SpdmSizeState &sizes);

// false (out unchanged) when the record offers nothing to show.
bool BuildMctpRecordDetail(const cPAMCTP_FWData *reader, const PAReportRecord &record, int64_t row, QString &out);
bool BuildMctpDetail(const cPAMCTP_FWData *reader, jXListBase<PAReportRecord> *store, const QModelIndex &index,
                     QString &out);

// "mctp:toggle?row=N[&n=M]": toggles row N of the reader's expanded rows; false for any other
// or malformed link.
bool MctpHandleDetailLink(cPAMCTP_FWData *reader, const QString &link);
