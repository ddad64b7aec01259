#pragma once
// The texts of the MCTP packet and message records: the command name and sort code of a
// message, the EID notes, the packet type and framing texts and the message record's cells.

#include <QByteArray>
#include <QString>

#include <cstdint>

struct MctpMessageContext;
struct PAReportRecord;

QString MctpHex2(unsigned value);
QString MctpHex1(unsigned value);

// d: the message bytes after the message-type byte, L of them. Name empty and code -1 when the
// type has no command or the bytes are too few.
void MctpCommandName(int type, const uint8_t *d, int L, QString &name, int32_t &code);
// hex2 of the EID with " (Null EID)", " (Reserved)" or, for a destination, " (Broadcast)".
QString MctpEidText(unsigned eid, bool destination);
// Cell 0 of a packet record.
QString MctpPacketTypeText(int kind, bool candidate, int messageType);
// "CC=.., BC=.., SSA=.." of an SMBus/I2C framed packet of n values.
QString MctpSmbusFramingText(const uint8_t *t, int n);
// " [PEC,TE0]" style suffix names of a transfer's error codes, joined by ","; empty for none.
QString MctpErrorNames(const int32_t *codes, int count);
// Cell 0 of a message record.
QString MctpMessageTypeText(const MctpMessageContext &c);
// The first 8 bytes as "XX " each, then "..." when longer.
QString MctpBodyPreview(const uint8_t *bytes, int count);
// The PEC text of a message record.
QString MctpMessagePecText(const MctpMessageContext &c);
// The raw message cell: 3, the length's low byte, four 0 bytes, then (IC << 7 | type) unless
// the message began without SOM, and the body.
QByteArray MctpRawMessageCell(const MctpMessageContext &c);
// The row colour of a message record.
uint8_t MctpMessageRowColour(const MctpMessageContext &c);
// Fills a message record's cells 0 to 9 (9: 1 when the message was closed at a bound).
void MctpFillMessageRecord(PAReportRecord &rec, const MctpMessageContext &c, uint64_t number);
