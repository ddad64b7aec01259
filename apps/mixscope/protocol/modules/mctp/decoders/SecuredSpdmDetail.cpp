/*
 * Shows the clear header of a secured SPDM message byte by byte, stopping at whichever field the
 * message is too short to hold, and sums up the encrypted rest in one row.
 */
#include "apps/mixscope/protocol/modules/mctp/decoders/SecuredSpdmDetail.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/DetailCursor.h"

void AddSecuredSpdmDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O)
{
    DetailCursor c(layout, body, n, O, QStringLiteral("#FCF3CF"));
    n = c.size();
    if (n < 4) {
        for (int i = 0; i < n; ++i)
            c.HexAt(i, QStringLiteral("SessionID"));
        return;
    }
    static const char *const kSession[4] = {"SessionID[7:0]", "SessionID[15:8]", "SessionID[23:16]", "SessionID[31:24]"};
    for (int i = 0; i < 4; ++i)
        c.HexAt(i, QLatin1String(kSession[i]));
    c.setColour(QStringLiteral("#FFFFFF"));
    c.pos = 4;
    // An odd byte, half of a two-byte field, is not given that field's name but goes to Payload.
    if (n == 5) {
        c.Payload();
        return;
    }
    if (n < 6)
        return;
    c.HexAt(4, QStringLiteral("SeqNum[7:0]"));
    c.HexAt(5, QStringLiteral("SeqNum[15:8]"));
    c.pos = 6;
    if (n == 7) {
        c.Payload();
        return;
    }
    if (n < 8)
        return;
    c.HexAt(6, QStringLiteral("Length[7:0]"));
    c.HexAt(7, QStringLiteral("Length[15:8]"));
    // Low byte first: 0x20 0x01 gives 32 + 256 = 288. This is the length the message declares; the
    // row below sets it beside the bytes really present.
    const int length = c.at(6) + 256 * c.at(7);
    int r = 8;
    if (n >= 10) {
        c.HexAt(8, QStringLiteral("Application Data Length[7:0] (enc-mode, encrypted)"));
        c.HexAt(9, QStringLiteral("Application Data Length[15:8] (enc-mode, encrypted)"));
        r = 10;
    }
    if (r < n) {
        c.Row(r);
        c.Field(QStringLiteral("ApplicationData (+RandomData) + MAC"), 8,
                QStringLiteral("Len=%1, %2 bytes (encrypted)").arg(length).arg(n - r));
    }
}
