#pragma once
// The detail text of an RFFE register access: the slave (or master), the command and the start
// address, every data byte under the register it lands in (with the field names of the
// registers the RFFE register map defines), then a hex dump, as Courier HTML.

#include <QString>

#include <atomic>
#include <cstdint>

class PAProtocolSession;
class QByteArray;
class QModelIndex;
struct PAReportRecord;
template <typename T>
class jXListBase;

// The plain text before the hex dump. manufacturerId is the MANUFACTURER_ID low byte remembered
// from an earlier detail (-1 none): a 0x1E byte sets it, a USID line uses and clears it.
QString RFFEDetailText(const uint8_t *data, int count, uint8_t sa, uint8_t type, uint16_t address,
                       std::atomic<int32_t> &manufacturerId);

// A register value's formatted text for the registers that have a formatter (bus load, the
// trigger bit lists, the trigger counters); empty when the register has none.
bool RFFEFormatValue(int32_t address, uint8_t value, QString &out);

// key: SA (or MID), record type, register address high and low byte, most significant first.
void RFFEGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t key,
                     const QByteArray &data, const QModelIndex &index, QString &out);
