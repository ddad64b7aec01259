/*
 * Lays out a CXL message body as detail rows, walking fixed header offsets and showing what
 * follows byte 11 as a size only. A DetailCursor supplies the length and the rows; the code uses
 * absolute indexes rather than the cursor's position, so each read needs its own length test. The
 * Category bit decides how bytes 8 to 11 are labelled, and fmApi selects the table that names the
 * opcode.
 */
#include "apps/mixscope/protocol/modules/mctp/decoders/CxlDetail.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/DetailCursor.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SecurityNames.h"

namespace {

const QString kCxlKeyColour = QStringLiteral("#FCF3CF");
const QString kCxlBodyColour = QStringLiteral("#FFFFFF");

// The 16-bit value high byte first, then its name in parentheses when it has one.
QString Full(uint8_t lo, uint8_t hi, const char *name)
{
    QString text = DetailHex2(hi) + DetailHex2(lo);
    if (name && *name)
        text += QLatin1String(" (") + QLatin1String(name) + QLatin1Char(')');
    return text;
}

} // namespace

void AddCxlDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O, bool fmApi)
{
    DetailCursor c(layout, body, n, O, kCxlKeyColour);
    // The cursor's size is 0 for a null body or a negative length, so the checks below also cover
    // those.
    n = c.size();
    if (n == 0)
        return;
    const bool response = (c.at(0) & 1) != 0;
    c.HexAt(0, QStringLiteral("Category"), response ? QStringLiteral(" (Rsp)") : QStringLiteral(" (Req)"));
    if (n > 1)
        c.HexAt(1, QStringLiteral("Msg Tag"));
    if (n > 2) {
        c.setColour(kCxlBodyColour);
        c.HexAt(2, QStringLiteral("Resv"));
        c.setColour(kCxlKeyColour);
    }
    // The opcode is little-endian and can be named only when both bytes are present. A body of
    // exactly four bytes shows the low byte alone, without a name.
    if (n > 4) {
        const int opcode = c.at(3) + 256 * c.at(4);
        const char *name = fmApi ? CxlFmApiCommandName(opcode) : CxlMemDevCommandName(opcode);
        c.HexAt(3, QStringLiteral("Opcode[7:0]"), QLatin1String(" (") + Full(c.at(3), c.at(4), name) + QLatin1Char(')'));
        c.HexAt(4, QStringLiteral("Opcode[15:8]"));
    } else if (n == 4) {
        c.HexAt(3, QStringLiteral("Command"));
    }
    c.setColour(kCxlBodyColour);
    if (n > 7) {
        // Bytes 0x10, 0x02, 0x81 give v = 0x810210: length 0x010210 (66064), reserved bits 0 and
        // BgOp 1. The mask keeps the 21 length bits.
        const uint32_t v = c.at(5) | (uint32_t(c.at(6)) << 8) | (uint32_t(c.at(7)) << 16);
        c.HexAt(5, QStringLiteral("Payload Length[7:0]"), QStringLiteral(" (len=%1)").arg(v & 0x1FFFFF));
        c.HexAt(6, QStringLiteral("Payload Length[15:8]"));
        c.Row(7);
        c.Field(QStringLiteral("BgOp[23]"), 1, DetailBitText(v >> 23));
        c.Field(QStringLiteral("Resv[22:21]"), 2, QString::number((v >> 21) & 3));
        c.Field(QStringLiteral("Payload Length[20:16]"), 5, QString::number(c.at(7) & 0x1F));
    } else {
        for (int i = 5; i < n; ++i)
            c.HexAt(i, QStringLiteral("Payload Length"));
    }
    // In a response, the return code and vendor status each appear only when both of their bytes
    // are present.
    if (response) {
        if (n > 9) {
            const unsigned rc = c.at(8) + 256u * c.at(9);
            c.setColour(kCxlKeyColour);
            c.HexAt(8, QStringLiteral("Return Code[7:0]"), QLatin1String(" (") + Full(c.at(8), c.at(9), CxlReturnCodeName(rc)) + QLatin1Char(')'));
            c.HexAt(9, QStringLiteral("Return Code[15:8]"));
            c.setColour(kCxlBodyColour);
        }
        if (n > 11) {
            c.HexAt(10, QStringLiteral("Vendor Status[7:0]"));
            c.HexAt(11, QStringLiteral("Vendor Status[15:8]"));
        }
    } else {
        for (int i = 8; i < n && i <= 11; ++i)
            c.HexAt(i, QStringLiteral("Reserved (RC/VendorStatus in Rsp)"));
    }
    if (n > 12) {
        c.Row(12);
        // This size comes from the bytes received, not from the Payload Length field, so the two
        // can differ in a truncated message.
        c.Field(QStringLiteral("Payload"), 8, QStringLiteral("%1 bytes").arg(n - 12));
    }
}
