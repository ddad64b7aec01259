#pragma once
// The DUZ3 record detail texts: the description of a record's packet from its detail blob
// (frame, packet type, bit structure, what the session's register model makes of it, CRC and
// error), as Courier HTML.

#include <QString>

#include <cstdint>

class DUZ3RegisterMap;
class PAProtocolSession;
class QByteArray;
class QModelIndex;
struct PAReportRecord;
template <typename T>
class jXListBase;

// The description of a current-layout blob (before wrapping); empty for a blob that does not
// read, kind 0 and the kinds without a description. block: the session's parameter block.
QString DUZ3PacketDescription(const QByteArray &blob, const uint8_t *block, DUZ3RegisterMap *model);

void DUZ3GetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t code,
                     const QByteArray &data, const QModelIndex &index, QString &out);
