#pragma once
// The detail of an MCTP record as offset rows cut into named bit fields, the value formatters
// every message decoder uses, and the two HTML renderings of the record detail pane: the
// bit-layout table and the field list.
//
// A message decoder is a free function (layout, body, n, O [, extra]): body points at the byte
// after the message-type byte, it reads body[0] .. body[n-1] only, labels the row of body[i]
// "+" (O + i) and only appends rows and fields to the layout.

#include <QString>
#include <QVector>

#include <cstdint>

struct MctpDetailField
{
    QString name;   // shown in the upper cell
    int32_t width = 0; // bits covered; the cell's column span
    QString value;  // shown in the lower cell; may be empty
    QString colour; // "#RRGGBB"; empty draws "#F0F0F0"
};

struct MctpDetailRow
{
    QString label;                   // the "Offset" cell: "+12", "PEC", "..."
    QVector<MctpDetailField> fields; // most significant bits first
};

using MctpDetailLayout = QVector<MctpDetailRow>;

void AddDetailRow(MctpDetailLayout &layout, const QString &label);
// Appends to the last row; on a layout without rows the field is dropped.
void AddDetailField(MctpDetailLayout &layout, const QString &name, int width, const QString &value,
                    const QString &colour);
MctpDetailField MakeDetailField(const QString &name, int width, const QString &value, const QString &colour);

// "+%1" with the decimal offset.
QString DetailOffsetLabel(int64_t offset);

QString DetailHex2(unsigned value);   // low 8 bits, two upper-case digits
QString DetailHex1(unsigned value);   // low 4 bits, one upper-case digit
QString DetailBitText(unsigned value); // bit 0 as "0" or "1"
// The EID in hex, with " (Null EID)", " (Reserved)" or, as destination, " (Broadcast)".
QString DetailEidText(unsigned eid, bool destination);

// Names and values go into the table unescaped (decoders may put markup in them).
QString MctpLayoutTableHtml(const MctpDetailLayout &layout);
// One line per field with its bit range; names and values escaped.
QString MctpLayoutFieldsHtml(const MctpDetailLayout &layout);
