/*
 * Turns decoded MCTP packets and reassembled messages into the texts, raw bytes and colours of
 * report records. MctpFillMessageRecord takes one MctpMessageContext and builds a message row from
 * the smaller functions below it, while the packet texts work directly on a packet's bytes, kind
 * or error codes. Nothing here keeps state, so a context must already hold its final body, PEC
 * bytes and error flags when its record is filled.
 */
#include "apps/mixscope/protocol/modules/mctp/MctpRecordCells.h"

#include "apps/mixscope/protocol/modules/mctp/MctpReassembly.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpControlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NcsiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmNames.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SecurityNames.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QStringList>

// Shows the low byte only, padded to two digits: 5 gives "05" and 0x1A3 gives "A3".
QString MctpHex2(unsigned v) { return QString::number(v & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0')); }

QString MctpHex1(unsigned v) { return QString::number(v & 0x0F, 16).toUpper(); }

void MctpCommandName(int type, const uint8_t *d, int L, QString &name, int32_t &code)
{
    // Both outputs are reset first, so an early return or a type without commands never leaves
    // values of an earlier message.
    name.clear();
    code = -1;
    if (!d || L <= 0)
        return;
    // A null text becomes an empty name, which the check after the switch turns into code -1.
    const auto take = [&](int32_t c, const char *text) {
        code = c;
        name = QString::fromLatin1(text ? text : "");
    };
    switch (type) {
    case 0:
        if (L >= 2)
            take(d[1], MctpControlCommandName(d[1]));
        break;
    case 1:
        // The PLDM type is the low 6 bits of d[1] and goes above the command, so commands sort by
        // type first: type 2 with command 0x11 gives 0x211.
        if (L >= 3)
            take(int32_t(d[1] & 0x3F) << 8 | d[2], PldmCommandName(d[1] & 0x3Fu, d[2]));
        break;
    case 2:
        // Bit 7 marks a response and is masked off, so 0x81 shares code and name with command
        // 0x01. The exact value 0x7F gets no name and so ends with code -1.
        if (L >= 5)
            take(d[4] & 0x7F, d[4] == 0x7F ? "" : NcsiCommandName(d[4] & 0x7Fu));
        break;
    case 4: {
        // Bits 6..3 of the first byte choose the numbering. 0x08 gives t = 1, and with opcode 0x06
        // in d[3] the code is 0x106; t = 2 gives 0x8200 whatever the opcode. Below 4 bytes o is -1
        // and the second form is used for t = 1 too.
        const int t = (d[0] >> 3) & 0x0F;
        const int o = L >= 4 ? d[3] : -1;
        take(t == 1 && o >= 0 ? 0x100 | o : (0x80 | t) << 8, NvmeMiOpcodeName(t, o));
        break;
    }
    case 5:
        if (L >= 2)
            take(d[1], SpdmCodeName(d[1]));
        break;
    case 7:
        // The opcode is little-endian in d[3] and d[4]: bytes 02 51 give 0x5102.
        if (L >= 5)
            take(int32_t(d[4]) << 8 | d[3], CxlFmApiCommandName(int(d[4]) << 8 | d[3]));
        break;
    case 8:
        if (L >= 5)
            take(int32_t(d[4]) << 8 | d[3], CxlMemDevCommandName(int(d[4]) << 8 | d[3]));
        break;
    case 9: {
        const int t = (d[0] >> 3) & 0x0F;
        const int response = d[0] >> 7;
        // Only a request with t = 1 that is long enough to hold its opcode gets a code of its own.
        // All others share 0x8000 for requests and 0x8001 for responses.
        if (t == 1 && response == 0 && L >= 4) {
            code = 0x100 | d[3];
            name = QStringLiteral("PCIe-MI Opcode %1").arg(MctpHex2(d[3])).toUpper();
        } else {
            code = 0x8000 + response;
            name = response ? QStringLiteral("PCIe-MI Response") : QStringLiteral("PCIe-MI Request");
        }
        break;
    }
    default:
        break;
    }
    // Keeps name and code in step: a command the name tables don't know is treated as no command,
    // so a non-negative code always comes with a text.
    if (name.isEmpty())
        code = -1;
}

QString MctpEidText(unsigned eid, bool destination)
{
    QString s = MctpHex2(eid);
    // 0xFF counts as broadcast only for a destination; as a source it is shown as plain "FF".
    if (eid == 0)
        s += QStringLiteral(" (Null EID)");
    else if (eid <= 7)
        s += QStringLiteral(" (Reserved)");
    else if (destination && eid == 0xFF)
        s += QStringLiteral(" (Broadcast)");
    return s;
}

QString MctpPacketTypeText(int kind, bool candidate, int type)
{
    // Tested before the message type, so an IBI keeps its own text even when it carries a known
    // MCTP type.
    if (kind == 18)
        return candidate ? QStringLiteral("MCTP IBI") : QStringLiteral("IBI");
    if (candidate) {
        switch (type) {
        case 0: return QStringLiteral("MCTP Control");
        case 1: return QStringLiteral("PLDM");
        case 2: return QStringLiteral("NC-SI");
        case 3: return QStringLiteral("Ethernet");
        case 4: return QStringLiteral("NVMe-MI");
        case 5: return QStringLiteral("SPDM");
        case 6: return QStringLiteral("Secured-SPDM");
        case 7: return QStringLiteral("CXL FM API");
        case 8: return QStringLiteral("CXL Type3 CCI");
        case 9: return QStringLiteral("PCIe-MI");
        case 126: return QStringLiteral("Vendor-PCI");
        case 127: return QStringLiteral("Vendor-IANA");
        // Types not listed, including -1 for unknown, fall back to the transport, where kind 2 is
        // I2C.
        default: return kind == 2 ? QStringLiteral("MCTP (I2C)") : QStringLiteral("MCTP (I3C)");
        }
    }
    switch (kind) {
    case 2: return QStringLiteral("I2C (Static)");
    case 5: case 8: return QStringLiteral("I3C (Broadcast)");
    case 6: return QStringLiteral("I3C (Direct)");
    case 7: return QStringLiteral("I3C (Private)");
    case 15: return QStringLiteral("Hot-Join");
    default: break;
    }
    // Indexed directly by kind, so entries that the switch above already answers must stay to hold
    // the positions. Kinds 33 to 37 use the second table, for example 35 gives "TSP"; a kind
    // outside both ranges gives an empty text.
    static const char *const kNames[19] = {"IDLE",    "WAIT_ADDR", "I2C_STATIC", "WAIT_CCC", "TYPE_WAIT_DEFINING_BYTE",
                                           "Broadcast", "Direct",  "Private",    "Broadcast", "HDR",
                                           "HDR-DDR", "HDR-TSP",   "HDR-TSL",    "HDR-BT",    "HDR-ML",
                                           "Hot-Join", "HDR Restart", "HDR Exit", "IBI"};
    static const char *const kPhase[5] = {"DDR", "TSL", "TSP", "BT", "ML"};
    if (kind >= 0 && kind < 19)
        return QString::fromLatin1(kNames[kind]);
    if (kind >= 33 && kind <= 37)
        return QString::fromLatin1(kPhase[kind - 33]);
    return QString();
}

QString MctpSmbusFramingText(const uint8_t *t, int n)
{
    // Reads t[1] to t[3], so the caller must pass at least four values. The byte count leaves out
    // the address, command code, the count itself and the PEC, hence n - 4: a packet of 20 values
    // should carry 0x10, and any other count gets the expected one added.
    QString bc = MctpHex2(t[2]);
    if (int(t[2]) != n - 4)
        bc += QStringLiteral("! (exp ") + MctpHex2(unsigned(n - 4)) + QStringLiteral("h)");
    // Bit 0 of the source address byte is the MCTP mark and the address sits above it: 0x21 gives
    // "10(MCTP)".
    const QString ssa = MctpHex2(unsigned(t[3] >> 1)) +
                        ((t[3] & 1) ? QStringLiteral("(MCTP)") : QStringLiteral("(!MCTP)"));
    return QStringLiteral("CC=%1, BC=%2, SSA=%3").arg(MctpHex2(t[1]), bc, ssa);
}

QString MctpErrorNames(const int32_t *codes, int count)
{
    static const char *const kNames[15] = {"",    "PEC", "DDR-CRC", "DDR-Preamble", "DDR Parity",
                                           "TE0", "TE1", "TE2",     "TE3",          "TE4",
                                           "TE5", "DDR NACK", "Position", "Clock Stretching", "Timeout"};
    QStringList names;
    for (int i = 0; i < count; ++i)
        if (codes[i] >= 1 && codes[i] <= 14)
            names << QString::fromLatin1(kNames[codes[i]]);
    return names.join(QLatin1Char(','));
}

QString MctpMessageTypeText(const MctpMessageContext &c)
{
    // Tested first because the type is -1 without SOM and has no name to look up.
    QString s = c.noSom ? QStringLiteral("Unknown (no SOM)")
                        : QString::fromLatin1(MctpMessageTypeName(unsigned(c.type))) + QStringLiteral(" (") +
                              MctpHex2(unsigned(c.type)) + QLatin1Char(')');
    if (c.sequenceError)
        s += QStringLiteral("  [SEQ!]");
    if (c.truncated)
        s += QStringLiteral("  [TRUNCATED]");
    return s;
}

QString MctpBodyPreview(const uint8_t *bytes, int count)
{
    QString s;
    for (int i = 0; i < count && i < 8; ++i)
        s += MctpHex2(bytes[i]) + QLatin1Char(' ');
    if (count > 8)
        s += QStringLiteral("...");
    return s;
}

QString MctpMessagePecText(const MctpMessageContext &c)
{
    const QString r = MctpHex2(c.receivedPec);
    if (!c.pecError)
        return r + QLatin1Char('h');
    // The stored PEC bytes belong to the closing packet only. When they agree although the error
    // flag is set, the mismatch came from an earlier packet of the message.
    if (c.computedPec == c.receivedPec)
        return r + QStringLiteral("h BAD (earlier pkt)");
    return r + QStringLiteral("h (exp ") + MctpHex2(c.computedPec) + QStringLiteral("h) BAD");
}

QByteArray MctpRawMessageCell(const MctpMessageContext &c)
{
    QByteArray message;
    // Rebuilds the type byte that the body leaves out: IC 1 with type 5 gives 0x85. Without SOM no
    // such byte was received, so none is put in.
    if (!c.noSom)
        message.append(char(uint8_t(c.ic << 7 | (c.type & 0x7F))));
    message.append(c.body);
    QByteArray cell(6, '\0');
    cell[0] = 3;
    // Only the low byte of the length fits: 300 bytes store 0x2C. The full length is the cell size
    // minus the 6 header bytes.
    cell[1] = char(uint8_t(message.size()));
    return cell + message;
}

uint8_t MctpMessageRowColour(const MctpMessageContext &c)
{
    // An error colour wins over the colour of the message type.
    if (c.pecError || c.sequenceError || c.truncated)
        return 7;
    switch (c.type) {
    case 0: return 15;
    case 1: return 3;
    case 2: return 4;
    case 3: return 13;
    case 4: return 8;
    case 5: case 6: return 9;
    case 126: case 127: return 2;
    default: return 6;
    }
}

void MctpFillMessageRecord(PAReportRecord &rec, const MctpMessageContext &c, uint64_t number)
{
    rec.m_u64Time = c.time;
    rec.m_cells[0] = MctpMessageTypeText(c);
    rec.m_cells[1] = MctpBodyPreview(reinterpret_cast<const uint8_t *>(c.body.constData()), c.body.size());
    rec.m_cells[2] = MctpMessagePecText(c);
    rec.m_cells[3] = MctpRawMessageCell(c);
    rec.m_cells[4] = uint(c.receivedPec);
    rec.m_cells[5] = uint(c.computedPec);
    rec.m_cells[6] = uint(c.pecError);
    rec.m_cells[7] = uint(c.sequenceError);
    rec.m_cells[8] = qulonglong(number);
    // Cell 9 is written only for a truncated message; otherwise it keeps what the record already
    // held.
    if (c.truncated)
        rec.m_cells[9] = 1u;
    rec.m_u8Flags = MctpMessageRowColour(c);
}
