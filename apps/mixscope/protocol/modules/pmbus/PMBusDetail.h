#pragma once
// The PMBus command names and the detail text of a PMBus data cell: status bits by name,
// configuration bytes by field, and values in the LINEAR11, ULINEAR16, VID, DIRECT and IEEE
// half-precision formats with their units, then the raw dump, wrapped for the detail view.

#include <QByteArray>
#include <QString>

#include <cstdint>

template <typename T>
class jXListBase;
struct PAReportRecord;
class PAProtocolSession;
class QModelIndex;

// The name of a command code (0-255).
const char *PMBusCommandName(int code);

// For bits 5: 2^N with N the low five bits as two's complement; for 11: the low eleven bits as
// two's complement when bit 10 is set, the value itself otherwise; any other width unchanged.
double PMBusDecodeLinearField(int value, int bits);
// Y * 2^N of a LINEAR11 word.
double PMBusLinear11(uint16_t w);

// own: the cell's bytes from index 6 (data, then marks); previous: the same column's cell of the
// row above (empty when none); statusNonZero: the row began with a repeated START; read: the
// row's RW cell is 2. Appends to out (nothing for a data count of 0).
void FormatPMBusDetailText(uint32_t headerWord, const QByteArray &own, const QByteArray &previous, bool statusNonZero,
                           bool read, QString &out);

// The module's GetCellText.
void FormatPMBusDetail(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t headerWord,
                       const QByteArray &data, const QModelIndex &index, QString &out);
