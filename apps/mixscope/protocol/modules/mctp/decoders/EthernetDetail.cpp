/*
 * Lays out an Ethernet frame as detail rows: two addresses, optional VLAN tags, the Ethertype and
 * the size of the remainder. The index t moves past each tag found, so the Ethertype is read
 * wherever the tags end. Truncated frames keep the rows for the bytes they have, and no row is
 * made past the end.
 */
#include "apps/mixscope/protocol/modules/mctp/decoders/EthernetDetail.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/DetailCursor.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

namespace {

QString EthernetText(const char *text) { return QLatin1String(text); }

// Labels byte k of a 48-bit address, high byte first: k = 0 gives [47:40] and k = 5 gives [7:0].
QString AddressName(const char *prefix, int k)
{
    return EthernetText(prefix) + QLatin1Char('[') + QString::number(47 - 8 * k) + QLatin1Char(':') + QString::number(40 - 8 * k)
           + QLatin1Char(']');
}

} // namespace

const char *EthertypeName(unsigned ethertype)
{
    switch (ethertype) {
    // The assigned-numbers table of the MII module names IPv4 the same way; the others it
    // names at length, too long for a detail cell.
    case 0x0800: return jx::pa::EtherTypeNames(0x0800);
    case 0x0806: return "ARP";
    case 0x8100: return "VLAN";
    case 0x86DD: return "IPv6";
    case 0x8809: return "LACP/Slow";
    case 0x880B: return "PPP";
    case 0x88A8: return "QinQ";
    case 0x88CC: return "LLDP";
    case 0x88F7: return "PTP";
    // Must stay an empty string rather than null, because AddEthernetDetail dereferences the
    // result to test it.
    default: return "";
    }
}

void AddEthernetDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O)
{
    DetailCursor c(layout, body, n, O, QStringLiteral("#FFFFFF"));
    n = c.size();
    if (n == 0)
        return;
    for (int k = 0; k < 6 && k < n; ++k)
        c.HexAt(k, AddressName("Destination Address", k));
    for (int k = 0; k < 6 && 6 + k < n; ++k)
        c.HexAt(6 + k, AddressName("Source Address", k));
    // A frame that ends inside the addresses gives t = n, which skips the tag loop and takes the
    // return after it.
    int t = n < 12 ? n : 12;

    // Both TPID bytes are needed to recognise a tag. After two tags the loop ends, so a third TPID
    // is shown as the Ethertype.
    for (int tags = 0; tags < 2 && t + 1 < n; ++tags) {
        const unsigned tpid = (unsigned(c.at(t)) << 8) | c.at(t + 1);
        const char *tagName = tpid == 0x8100 ? "802.1Q" : tpid == 0x88A8 ? "802.1ad" : nullptr;
        if (!tagName)
            break;
        c.HexAt(t, EthernetText("L2 Tag TPID[15:8]"),
               QLatin1String("  (=") + DetailHex2(c.at(t)) + DetailHex2(c.at(t + 1)) + QLatin1String("h ")
                   + QLatin1String(tagName) + QLatin1Char(')'));
        c.HexAt(t + 1, EthernetText("L2 Tag TPID[7:0]"));
        if (t + 2 < n) {
            QString tciText;
            if (t + 3 < n) {
                // TCI bytes 0x60 0x64 give 0x6064: PCP 3, DEI 0, VID 100.
                const unsigned tci = (unsigned(c.at(t + 2)) << 8) | c.at(t + 3);
                tciText = QStringLiteral("  (PCP %1, DEI %2, VID %3)").arg(tci >> 13).arg((tci >> 12) & 1).arg(tci & 0x0FFF);
            }
            c.HexAt(t + 2, EthernetText("L2 Tag TCI[15:8]"), tciText);
            if (t + 3 < n) {
                c.HexAt(t + 3, EthernetText("L2 Tag TCI[7:0]"));
                t += 4;
            } else {
                // Only one TCI byte is left, so this brings t exactly to n and ends the decode.
                // The branch below does the same when no TCI byte is left.
                t += 3;
            }
        } else {
            t += 2;
        }
    }

    if (t >= n)
        return;
    // With a single Ethertype byte left, s equals n and no payload row follows. The type text
    // stays empty because the value is incomplete.
    int s = t + 1;
    QString typeText;
    if (t + 1 < n) {
        const unsigned type = (unsigned(c.at(t)) << 8) | c.at(t + 1);
        typeText = QLatin1String("  (=") + DetailHex2(c.at(t)) + DetailHex2(c.at(t + 1)) + QLatin1Char('h');
        const char *name = EthertypeName(type);
        if (*name)
            typeText += QLatin1Char(' ') + QLatin1String(name);
        typeText += QLatin1Char(')');
    }
    c.HexAt(t, EthernetText("Ethertype[15:8]"), typeText);
    if (t + 1 < n) {
        c.HexAt(t + 1, EthernetText("Ethertype[7:0]"));
        s = t + 2;
    }
    // An untagged 64-byte body has t = 12 and s = 14, leaving 50 bytes; one tag moves both by 4
    // and leaves 46.
    if (s < n) {
        c.Row(s);
        c.Field(EthernetText("Ethernet Payload"), 8, QString::number(n - s) + QLatin1String(" bytes"));
    }
}
