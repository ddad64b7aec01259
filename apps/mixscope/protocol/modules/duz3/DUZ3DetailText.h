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

// The scale of a scaled telemetry register (indexes 0, 4, 5 and 6) of the regulator at an
// address from the parameter block: a table row by the scale code, the custom range with 8
// decimals for code 0; false for an address of 64 or more, another index or a code above 7.
bool DUZ3GetTelemetryScale(const uint8_t *block, unsigned address, int index, double *minimum, double *maximum,
                           int *decimals);

void DUZ3GetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t code,
                     const QByteArray &data, const QModelIndex &index, QString &out);
