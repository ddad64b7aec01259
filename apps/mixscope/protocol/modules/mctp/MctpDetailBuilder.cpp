/*
 * Turns one record into the HTML of a detail pane. BuildMctpDetail fetches the record, and
 * BuildMctpRecordDetail picks a view: a raw block in cell 14 leads to the packet or the bus view,
 * anything else to the message view. The packet and message views collect rows of bit fields in a
 * layout, let MctpDispatchBody add the rows of the decoder for the message type, and render the
 * layout at the end. Whether a message is expanded is kept by the reader: the message view emits a
 * toggle link, MctpHandleDetailLink passes it to the reader, and the next build shows the new
 * state.
 */
#include "apps/mixscope/protocol/modules/mctp/MctpDetailBuilder.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/i3c/I3CTables.h"
#include "apps/mixscope/protocol/modules/mctp/cPAMCTP_FWData.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/CxlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/EthernetDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpControlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NcsiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NvmeMiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SecuredSpdmDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/VendorDefinedDetail.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "core/data/jXListBase.h"

#include <QModelIndex>

#include <algorithm>

namespace {

const char kHeading[] =
    "<div style='color:#1B4F72;font-weight:bold;margin-top:8px;font-family:Tahoma,Arial,sans-serif;'>%1</div>";

QString heading(const char *text) { return QString::fromLatin1(kHeading).arg(QString::fromLatin1(text)); }

// A cell of another type gives an empty array instead of a conversion, so text in a cell is never
// mistaken for raw bytes. BuildMctpRecordDetail relies on this to tell the record kinds apart.
QByteArray cellBytes(const PAReportRecord &r, int i)
{
    const QVariant &v = r.m_cells[i];
    return v.type() == QVariant::ByteArray ? v.toByteArray() : QByteArray();
}

// Text and byte arrays count as 0 even where QVariant could parse a number out of them, so a cell
// holding such a value reads as "not set".
uint32_t cellNumber(const PAReportRecord &r, int i)
{
    const QVariant &v = r.m_cells[i];
    return v.canConvert<uint>() && v.type() != QVariant::ByteArray && v.type() != QVariant::String ? v.toUInt() : 0;
}

// Draws on these cells: 0 the type text, 3 the bytes, 4 and 5 the received and calculated PEC, 6
// non-zero for a bad PEC, 7 non-zero for a sequence gap. False is returned only when there are no
// bytes to show.
bool messageView(const cPAMCTP_FWData *reader, const PAReportRecord &rec, int64_t row, QString &out,
                 const SpdmSizeState &sizes)
{
    QByteArray message = cellBytes(rec, 3);
    // Longer arrays starting with 3 lose their first six bytes, so 9 bytes leave 3; an array of
    // exactly six is kept whole.
    if (message.size() > 6 && uint8_t(message[0]) == 3)
        message = message.mid(6);
    if (message.isEmpty())
        return false;
    const auto *m = reinterpret_cast<const uint8_t *>(message.constData());
    // A message that began without SOM has no type byte: all its bytes are body, listed as a
    // SOM-less packet's are, without a decoder.
    const bool noSom = rec.m_cells[0].toString().startsWith(QStringLiteral("Unknown (no SOM)"));
    // The top bit of the first byte is the IC flag and the rest is the type: 84h gives type 4 with
    // ic 1.
    const unsigned type = m[0] & 0x7F;
    const int ic = m[0] >> 7;
    // Counts body bytes, so the type byte is left out when there is one. A message that holds
    // nothing but its type byte has n = 0 and skips the decoder below.
    const int n = noSom ? message.size() : message.size() - 1;
    const QString name = noSom ? QStringLiteral("Unknown (no SOM)") : QString::fromLatin1(MctpMessageTypeName(type));
    const QString hex = DetailHex2(type);
    const bool expanded = reader && reader->IsExpanded(row);
    const QString title = QStringLiteral(
        "<table width='100%' cellspacing='0' cellpadding='5' style='border-collapse:collapse;"
        "font-family:Tahoma,Arial,sans-serif;'><tr style='background-color:#D4E6F1;'><td "
        "style='color:#1B4F72;font-size:11pt;border:1px solid #A9CCE3;'><b>%1</b> &nbsp;&middot;&nbsp; ");
    if (noSom)
        out = title.arg(name) + QStringLiteral("%1 bytes</td></tr></table>").arg(n);
    else
        out = title.arg(name) + QStringLiteral("MsgType %1h &nbsp;&middot;&nbsp; %2 bytes</td></tr></table>").arg(hex).arg(n);
    if (cellNumber(rec, 7) != 0)
        out += QStringLiteral("<b style=\"color:#C0392B;\">(PktSeq discontinuous)</b><br>");
    const unsigned r = cellNumber(rec, 4) & 0xFF, c = cellNumber(rec, 5) & 0xFF;
    const QString received = QStringLiteral("%1h").arg(DetailHex2(r)).toUpper();
    const QString calculated = QStringLiteral("%1h").arg(DetailHex2(c)).toUpper();
    // The verdict comes from cell 6, not from comparing the two values, which may be equal
    // although an earlier packet of the message failed. That case gets its own "earlier pkt" text
    // below.
    const bool pecGood = cellNumber(rec, 6) == 0;

    MctpDetailLayout layout;
    if (noSom) {
        for (int i = 0; i < n; ++i) {
            AddDetailRow(layout, DetailOffsetLabel(i));
            AddDetailField(layout, QStringLiteral("Msg Body D%1").arg(i), 8, DetailHex2(m[i]), QStringLiteral("#FFFFFF"));
        }
    } else {
        AddDetailRow(layout, QStringLiteral("+0"));
        AddDetailField(layout, QStringLiteral("MsgType: %1 (%2h)").arg(name, hex), 8, QString(),
                       QStringLiteral("#FCF3CF"));
        // The body starts after the type byte, so the pointer and the displayed offset both begin
        // at 1.
        if (n >= 1)
            MctpDispatchBody(layout, type, m + 1, n, 1, false, ic, sizes);
    }
    const QString pec = pecGood ? received
                                : QStringLiteral("%1 (exp %2, %3)")
                                      .arg(received, calculated,
                                           r == c ? QStringLiteral("BAD (earlier pkt)") : QStringLiteral("BAD"));
    AddDetailRow(layout, QStringLiteral("PEC"));
    AddDetailField(layout, QStringLiteral("PEC"), 8, pec, pecGood ? QStringLiteral("#D5F5E3") : QStringLiteral("#FADBD8"));

    out += heading("Decoded");
    out += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='6' style='border-collapse:collapse;'><tr "
                          "style='background-color:#FBFCFC;'><td style='color:#212F3D;border:1px solid #D5DBDB;"
                          "font-family:Consolas,monospace;font-size:9pt;line-height:160%;'>%1</td></tr></table>")
               .arg(MctpLayoutFieldsHtml(layout));
    out += heading("Fields");
    const int R = layout.size();
    // Up to ten rows are shown whole. Beyond that the short form has the first eight, one marker
    // row and the last two, so the PEC row stays visible: 25 rows give rows 0 to 7, "15 more
    // rows", then 23 and 24.
    if (expanded || R <= 10) {
        out += MctpLayoutTableHtml(layout);
        if (expanded) {
            out += heading("Raw Data");
            out += PAWrapCourierHtml(PAHexDumpText(message, 16, 0, QStringLiteral("[Raw Data]"), true, 0));
        }
    } else {
        MctpDetailLayout shortLayout = layout.mid(0, 8);
        AddDetailRow(shortLayout, QStringLiteral("..."));
        AddDetailField(shortLayout, QObject::tr("… %1 more rows … (展開全部 to see all)").arg(R - 10), 8, QString(),
                       QStringLiteral("#FEF9E7"));
        shortLayout += layout.mid(R - 2);
        out += MctpLayoutTableHtml(shortLayout);
    }
    // The same limit as for shortening, so the link appears exactly when there is something to
    // fold. It stays in the expanded form as well, to allow folding back.
    if (R >= 11)
        out += QStringLiteral("<br><br><a href=\"mctp:toggle?row=%1\" style=\"color:#1F618D;font-weight:bold;\">%2</a>")
                   .arg(row)
                   .arg(expanded ? QObject::tr("[ -- 收合 -- ]") : QObject::tr("[ -- 展開全部 -- ]"));
    return true;
}

// Lays out n bytes from the address byte to the PEC. Each header byte has its own length check, so
// a packet cut short shows just the fields it holds.
bool packetView(const cPAMCTP_FWData *reader, const uint8_t *pkt, int n, int kind, QString &out,
                const SpdmSizeState &sizes, const MctpAddressSnapshot &maps, int32_t transport)
{
    const QString framing = QStringLiteral("#D6EAF8"), transportColour = QStringLiteral("#D5F5E3"),
                  header = QStringLiteral("#FCF3CF");
    const bool smbus = transport == 2 || transport == 3 || kind == 2;
    // SMBus puts command code, byte count and source address before the MCTP header, so that
    // header starts at byte 4 there and at byte 1 otherwise. Offsets below are relative to h for
    // this reason.
    const int h = smbus ? 3 : 0;
    MctpDetailLayout L;
    if (n >= 1) {
        AddDetailRow(L, QStringLiteral("+0"));
        AddDetailField(L, QStringLiteral("Slave Address"), 7, DetailHex2(pkt[0] >> 1) + QLatin1Char('h'), framing);
        AddDetailField(L, (pkt[0] & 1) ? QStringLiteral("Rd") : QStringLiteral("Wr"), 1, DetailBitText(pkt[0]), framing);
    }
    if (smbus) {
        if (n >= 2) {
            AddDetailRow(L, QStringLiteral("+1"));
            AddDetailField(L, QStringLiteral("Command Code"), 8,
                           DetailHex2(pkt[1]) + (pkt[1] == 0x0F ? QStringLiteral(" (MCTP)") : QStringLiteral(" (≠ 0Fh!)")),
                           framing);
        }
        if (n >= 3) {
            QString bc = DetailHex2(pkt[2]);
            // The count leaves out the address, the command code, the count itself and the PEC: a
            // packet of 12 bytes should carry 8, and another value is shown with the expected one.
            if (n - 4 >= 0 && pkt[2] != n - 4)
                bc += QStringLiteral(" (exp ") + DetailHex2(unsigned(n - 4)) + QStringLiteral("h)");
            AddDetailRow(L, QStringLiteral("+2"));
            AddDetailField(L, QStringLiteral("Byte Count"), 8, bc, framing);
        }
        if (n >= 4) {
            AddDetailRow(L, QStringLiteral("+3"));
            AddDetailField(L, QStringLiteral("Source Slave Addr"), 7, DetailHex2(pkt[3] >> 1) + QLatin1Char('h'), framing);
            AddDetailField(L, (pkt[3] & 1) ? QStringLiteral("MCTP") : QStringLiteral("!MCTP(IPMI/IPMB)"), 1,
                           DetailBitText(pkt[3]), framing);
        }
    }
    int som = 0, eom = 0;
    if (h + 1 < n) {
        const uint8_t b = pkt[h + 1];
        AddDetailRow(L, DetailOffsetLabel(h + 1));
        AddDetailField(L, QStringLiteral("Resv"), 4, DetailHex1(b >> 4), transportColour);
        AddDetailField(L, QStringLiteral("Hdr Ver"), 4,
                       DetailHex1(b) + ((b & 0x0F) != 1 ? QStringLiteral(" (invalid!)") : QString()), transportColour);
    }
    if (h + 2 < n) {
        AddDetailRow(L, DetailOffsetLabel(h + 2));
        AddDetailField(L, QStringLiteral("Destination EID"), 8, DetailEidText(pkt[h + 2], true), transportColour);
    }
    if (h + 3 < n) {
        AddDetailRow(L, DetailOffsetLabel(h + 3));
        AddDetailField(L, QStringLiteral("Source EID"), 8, DetailEidText(pkt[h + 3], false), transportColour);
    }
    if (h + 4 < n) {
        // Bit 7 is SOM, bit 6 EOM, bits 5 and 4 the sequence, bit 3 TO and the low three the tag:
        // D9h reads as SOM 1, EOM 1, PktSeq 1, TO 1, tag 1.
        const uint8_t f = pkt[h + 4];
        som = f >> 7;
        eom = (f >> 6) & 1;
        AddDetailRow(L, DetailOffsetLabel(h + 4));
        AddDetailField(L, QStringLiteral("SOM"), 1, DetailBitText(unsigned(som)), transportColour);
        AddDetailField(L, QStringLiteral("EOM"), 1, DetailBitText(unsigned(eom)), transportColour);
        AddDetailField(L, QStringLiteral("PktSeq"), 2, QString::number((f >> 4) & 3), transportColour);
        AddDetailField(L, QStringLiteral("TO"), 1, DetailBitText(f >> 3), transportColour);
        AddDetailField(L, QStringLiteral("Msg Tag"), 3, QString::number(f & 7), transportColour);
    }
    // The body starts right after the flags byte unless this is a first packet, whose type byte
    // moves the start on by one. Later packets of a message carry no type byte, so their bytes are
    // listed without a decoder.
    int s = h + 5;
    unsigned t = 0;
    if (som == 1 && h + 5 < n) {
        t = pkt[h + 5] & 0x7F;
        AddDetailRow(L, DetailOffsetLabel(h + 5));
        AddDetailField(L, QStringLiteral("IC"), 1, DetailBitText(pkt[h + 5] >> 7), header);
        AddDetailField(L, QStringLiteral("Msg Type"), 7,
                       QString::fromLatin1(MctpMessageTypeName(t)) + QStringLiteral(" (") + DetailHex2(t) + QLatin1Char(')'),
                       header);
        s = h + 6;
    }
    if (s < n) {
        // The last byte is the PEC and not body. With h = 0, SOM set and n = 10, s is 6 and b is
        // 3: bytes 6 to 8 are body and byte 9 is the PEC.
        const int b = std::max(n - 1 - s, 0);
        if (som == 1 && b >= 1) {
            // The IC bit is passed on only if this packet also ends the message, because the
            // integrity check stands at the end of the message and so is absent from an earlier
            // packet.
            MctpDispatchBody(L, t, pkt + s, b, s, true, eom == 1 ? (pkt[h + 5] >> 7) : 0, sizes);
        } else {
            for (int i = s; i <= n - 2; ++i) {
                AddDetailRow(L, DetailOffsetLabel(i));
                AddDetailField(L, QStringLiteral("Msg Body D%1").arg(i - s), 8, DetailHex2(pkt[i]), QStringLiteral("#FFFFFF"));
            }
        }
        QString pec = DetailHex2(pkt[n - 1]);
        if (n >= 2) {
            // The CRC runs over all bytes before the PEC, the address byte included.
            const uint8_t calc = PecCrc8(pkt, n - 1);
            pec += calc == pkt[n - 1] ? QStringLiteral(" (OK)") : QStringLiteral(" (BAD calc %1h)").arg(DetailHex2(calc));
        }
        AddDetailRow(L, DetailOffsetLabel(n - 1));
        AddDetailField(L, QStringLiteral("PEC"), 8, pec, QStringLiteral("#FADBD8"));
    }
    QString typeLine;
    const bool hasAddress = n > 0;
    const int a = hasAddress ? pkt[0] >> 1 : -1;
    // Catching the missing address here keeps the next test from indexing the map with -1; the
    // third test checks hasAddress itself.
    if (reader && maps.binding == 1 && !hasAddress)
        typeLine = QStringLiteral("Private");
    else if (reader && maps.binding == 1 && maps.slave[size_t(a)])
        typeLine = QStringLiteral("MCTP");
    else if (hasAddress && maps.role[size_t(a)])
        typeLine = QString::fromLatin1(I3CRecordKindNames(2));
    else
        typeLine = QString::fromLatin1(I3CRecordKindNames(7));
    out = QStringLiteral("<b>Type:</b> %1<br><br>").arg(typeLine);
    out += MctpLayoutTableHtml(L);
    out += QStringLiteral("<br><br>");
    out += PAWrapCourierHtml(PAHexDumpText(QByteArray(reinterpret_cast<const char *>(pkt), n), 8, 0,
                                           QStringLiteral("[Raw Data]"), true, 0));
    return true;
}

// After five leading bytes the payload holds n values, then n codes, one per value, then c bits.
// Byte 2 is the record kind and byte 4 the CCC.
bool busView(const uint8_t *payload, int size, int n, int c, QString &out)
{
    const int kind = payload[2];
    const QString kindName = QString::fromLatin1(I3CRecordKindNames(kind));
    // All three arrays must fit before they are read: n = 3 and c = 2 need 5 + 6 + 2 = 13 bytes.
    if (size < 5 + 2 * n + c || n == 0) {
        out = PAWrapCourierHtml(PAWrapBoldHtml(kindName) + QStringLiteral("\n\n[Insufficient data]\n"));
        return true;
    }
    const int ccc = payload[4];
    const uint8_t *pkt = payload + 5;
    const uint8_t *codes = payload + 5 + n;
    const uint8_t *bits = payload + 5 + 2 * n;
    QString text = PAWrapBoldHtml(kindName);
    // FFh stands for no CCC, and the title then ends with the kind.
    if (ccc != 0xFF)
        text += QStringLiteral(" - ") + PAWrapBoldHtml(QString::fromLatin1(I3CCccMnemonics(ccc)));
    text += QStringLiteral("\n\n");
    // Walks the bits on its own, because codes '2', '5' and '7' use up one bit and other codes
    // none. Once the bits run out, bit reads as 0 and j stays at c.
    int j = 0;
    for (int i = 0; i < n; ++i) {
        const uint8_t v = pkt[i];
        const int bit = j < c ? bits[j] & 1 : 0;
        switch (codes[i]) {
        // The codes are characters, not numbers. The value A1h prints as "50H-Read(1)"; toUpper
        // comes before the later arguments are filled in, so "Read" and "Write" keep their case.
        case '2':
            text += QStringLiteral("  %1h-%2(%3), ACK=%4\n")
                        .arg(DetailHex2(v >> 1))
                        .toUpper()
                        .arg((v & 1) ? QStringLiteral("Read") : QStringLiteral("Write"))
                        .arg(v & 1)
                        .arg(bit);
            if (j < c)
                ++j;
            break;
        case '5':
            // Prints the CCC from the payload head, not the value at this position.
            text += QStringLiteral("\n%1(%2), %3\n")
                        .arg(PAWrapBoldHtml(QString::fromLatin1(I3CCccMnemonics(ccc))), DetailHex2(unsigned(ccc)),
                             bit ? QStringLiteral("T1") : QStringLiteral("T0"));
            if (j < c)
                ++j;
            break;
        case '7':
            text += QStringLiteral("\n%1").arg(DetailHex2(v));
            if (j < c) {
                text += QStringLiteral(", %1").arg(bit ? QStringLiteral("T1") : QStringLiteral("T0"));
                ++j;
            }
            text += QLatin1Char('\n');
            break;
        // Such a value gets no line of its own but still appears in the hex dump below.
        default:
            break;
        }
    }
    text += QStringLiteral("\n\n");
    text += PAHexDumpText(QByteArray(reinterpret_cast<const char *>(pkt), n), 8, 0, QStringLiteral("[Raw Data]"), true, 0);
    out = PAWrapCourierHtml(text);
    return true;
}

} // namespace

// Adds the rows for a message body to the layout. O is the offset shown for body[0]: 1 in the
// message view, the body's place in the packet in the packet view. The packetView flag changes
// nothing but the labels of the plain byte list used for types without a decoder.
void MctpDispatchBody(MctpDetailLayout &layout, unsigned type, const uint8_t *body, int n, int O, bool packetView,
                      int nvmeIntegrity, const SpdmSizeState &sizes)
{
    switch (type) {
    case 0x00: AddMctpControlDetail(layout, body, n, O); return;
    case 0x01: AddPldmDetail(layout, body, n, O); return;
    case 0x02: AddNcsiDetail(layout, body, n, O); return;
    case 0x03: AddEthernetDetail(layout, body, n, O); return;
    case 0x04: AddNvmeMiDetail(layout, body, n, O, nvmeIntegrity); return;
    case 0x05: AddSpdmDetail(layout, body, n, O, sizes); return;
    case 0x06: AddSecuredSpdmDetail(layout, body, n, O); return;
    case 0x07: AddCxlDetail(layout, body, n, O, true); return;
    case 0x08: AddCxlDetail(layout, body, n, O, false); return;
    case 0x7E: case 0x7F: AddVendorDefinedDetail(layout, body, n, O, type); return;
    default: break;
    }
    for (int i = 0; i < n; ++i) {
        AddDetailRow(layout, DetailOffsetLabel(O + i));
        AddDetailField(layout, (packetView ? QStringLiteral("Msg Body D%1") : QStringLiteral("D%1")).arg(i), 8,
                       DetailHex2(body[i]), QStringLiteral("#FFFFFF"));
    }
}

bool BuildMctpRecordDetail(const cPAMCTP_FWData *reader, const PAReportRecord &rec, int64_t row, QString &out)
{
    // Without a reader, default sizes and address maps are used, so a record can still be shown.
    const SpdmSizeState sizes = reader ? reader->SpdmSnapshot() : SpdmSizeState();
    const QByteArray raw = cellBytes(rec, 14);
    // Cell 14 starts with six bytes, of which byte 1 is the number of values and byte 4 the number
    // of bits; the payload follows. A shorter or absent array means an assembled message.
    if (raw.size() >= 6) {
        const auto *cell = reinterpret_cast<const uint8_t *>(raw.constData());
        const uint8_t *payload = cell + 6;
        const int size = raw.size() - 6;
        if (size < 5)
            return false;
        const int n = cell[1];
        const int kind = payload[2];
        const MctpAddressSnapshot maps = reader ? reader->AddressSnapshot() : MctpAddressSnapshot();
        // The first value holds the address in its upper seven bits, so the result stays within 0
        // to 127, or is -1 when there is no value.
        const int a = n > 0 && size > 5 ? payload[5] >> 1 : -1;
        // Kind 2 is always shown as a packet, other kinds only if the address is marked in the
        // slave map. The packet view needs just the values, while busView checks for the codes and
        // bits itself.
        if (kind == 2 || (a >= 0 && maps.slave[size_t(a)])) {
            // A block shorter than its values shows what it holds as the bus-level view does.
            if (size < 5 + n) {
                out = PAWrapCourierHtml(PAWrapBoldHtml(QString::fromLatin1(I3CRecordKindNames(kind))) +
                                        QStringLiteral("\n\n[Insufficient data]\n"));
                return true;
            }
            return packetView(reader, payload + 5, n, kind, out, sizes, maps, maps.binding);
        }
        return busView(payload, size, n, cell[4], out);
    }
    return messageView(reader, rec, row, out, sizes);
}

bool BuildMctpDetail(const cPAMCTP_FWData *reader, jXListBase<PAReportRecord> *store, const QModelIndex &index,
                     QString &out)
{
    // The negative test has to come before the cast, which would turn -1 into a huge unsigned row.
    if (!store || !index.isValid() || index.row() < 0 || uint64_t(index.row()) >= store->GetCount())
        return false;
    const PAReportRecord *rec = store->GetAt(uint64_t(index.row()));
    if (!rec)
        return false;
    return BuildMctpRecordDetail(reader, *rec, index.row(), out);
}

// Accepts links of the form "mctp:toggle?row=12" as written by messageView. False is returned for
// a foreign or malformed link; otherwise the answer is the reader's.
bool MctpHandleDetailLink(cPAMCTP_FWData *reader, const QString &link)
{
    if (!reader || !link.startsWith(QStringLiteral("mctp:")))
        return false;
    const int q = link.indexOf('?');
    if (q < 0)
        return false;
    // The scheme takes five characters and the '?' is at index 11, so six characters are taken:
    // "toggle".
    const QString action = link.mid(5, q - 5);
    const QStringList params = link.mid(q + 1).split(QLatin1Char('&'));
    // Stays -1 when the link names no row, and the check after the loop then refuses it. If row is
    // given twice, the last one counts.
    qint64 row = -1;
    for (const QString &p : params) {
        const int eq = p.indexOf('=');
        if (eq < 0)
            continue;
        const QString name = p.left(eq).trimmed(), value = p.mid(eq + 1).trimmed();
        bool ok = false;
        if (name == QStringLiteral("row")) {
            const qint64 v = value.toLongLong(&ok, 10);
            if (!ok)
                return false;
            row = v;
        } else if (name == QStringLiteral("n")) {
            // The value of n is dropped, but it has to be a number or the whole link is refused.
            // Parameters with other names are ignored.
            value.toLongLong(&ok, 10);
            if (!ok)
                return false;
        }
    }
    if (row < 0 || action != QStringLiteral("toggle"))
        return false;
    return reader->ToggleExpandedRow(row);
}
