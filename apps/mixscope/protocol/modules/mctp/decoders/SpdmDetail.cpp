/*
 * Turns the bytes of one SPDM message into labelled rows of named fields in a MctpDetailLayout.
 * AddSpdmDetail writes the four header bytes, stopping at the first absent one, and then hands
 * over to Body, which picks a field list by the code in byte 1. Body writes through an SpdmBody
 * whose position p moves on with the fields it writes, so the order of calls in a case is the
 * order of the fields on the wire. Signature and hash sizes come from an SpdmSizeState, which
 * SpdmAlgorithmSizes can update from an E3h or 63h message; they must be up to date before a
 * message that depends on them is shown.
 */
#include "apps/mixscope/protocol/modules/mctp/decoders/SpdmDetail.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/SecurityNames.h"

#include <algorithm>

namespace {

const QString kSpdmHeaderColour = QStringLiteral("#FCF3CF");
const QString kSpdmBodyColour = QStringLiteral("#FFFFFF");

QString HByte(uint8_t value) { return DetailHex2(value) + QLatin1Char('h'); }

// A null or empty name leaves the text as it is, so a code without a name shows its hex value with
// no trailing space.
QString WithName(QString text, const char *name)
{
    if (name && *name)
        text += QLatin1Char(' ') + QLatin1String(name);
    return text;
}

// O is widened before the addition, so a large base offset plus an index cannot overflow int.
void OpenRow(MctpDetailLayout &layout, int O, int64_t index) { AddDetailRow(layout, DetailOffsetLabel(int64_t(O) + index)); }

// The walk over one message body: every field writer starts where the last one stopped.
class SpdmBody
{
public:
    // Keeps a reference to the layout and a bare pointer to the body, so both must outlive this
    // object.
    SpdmBody(MctpDetailLayout &layout, const uint8_t *body, int n, int O) : m_layout(layout), m_body(body), m_n(n), m_O(O) {}

    // Starts behind the four header bytes, which AddSpdmDetail has already shown. It is public
    // because some callers write a row themselves and must then move it on.
    int p = 4;

    bool more() const { return p < m_n; }
    // Has no bounds check; the caller tests more() or the length first.
    uint8_t at(int index) const { return m_body[index]; }
    // The byte at p, 0 when absent.
    int ByteValue() const { return p < m_n ? m_body[p] : 0; }
    // Gives 0 unless both bytes are present, so a length cut in half makes the variable field it
    // sizes disappear instead of showing a wrong size. Bytes 34h 12h give 1234h.
    int LE16() const { return p + 1 < m_n ? m_body[p] | (m_body[p + 1] << 8) : 0; }
    int LE24() const { return p + 2 < m_n ? m_body[p] | (m_body[p + 1] << 8) | (m_body[p + 2] << 16) : 0; }

    // Past the end of the body this writes nothing and leaves p alone, so callers can list their
    // fields without testing the length between them.
    void Byte(const char *name, const QString &note = QString())
    {
        p = AddSpdmByteField(m_layout, m_body, m_n, m_O, p, QLatin1String(name), note);
    }
    // A byte whose decimal value is its note; returns that value (0 when absent).
    int Count(const char *name)
    {
        // Read before Byte moves p on to the next field.
        const int value = ByteValue();
        Byte(name, QStringLiteral("(%1)").arg(value));
        return value;
    }
    // A count below 1 writes no row. A count beyond the end leaves p at m_n, which silences the
    // field writers after it.
    void Bytes(const QString &name, int64_t count) { p = AddSpdmBytesField(m_layout, m_body, m_n, m_O, p, count, name); }
    void Bytes(const char *name, int64_t count) { Bytes(QString(QLatin1String(name)), count); }
    // A two-byte little-endian length; returns its value (0 when absent).
    int Length16(const char *name)
    {
        // Taken first, because Bytes steps over the two bytes being read.
        const int value = LE16();
        Bytes(name, 2);
        return value;
    }
    // One number serves as both the size in the label and the byte count. Signatures go through
    // here too, with S in place of H.
    void Hash(const char *format, int32_t H) { Bytes(QString(QLatin1String(format)).arg(H), H); }
    // Takes what is left up to m_n. Up to four bytes still get a row each, so three trailing bytes
    // show as "(trailing bytes)[7:0]", "[15:8]" and "[23:16]".
    void Rest(const char *name)
    {
        if (more())
            Bytes(name, m_n - p);
    }

private:
    MctpDetailLayout &m_layout;
    const uint8_t *m_body;
    int m_n;
    int m_O;
};

struct ParamNames
{
    const char *param1;
    const char *param2;
};

// Affects labels only; a code not listed keeps the plain names. The pointers refer to string
// literals, so the result can be copied freely.
ParamNames ParamNamesOf(uint8_t code)
{
    switch (code) {
    case 0x64: case 0x66: return {"Param1 (HeartbeatPeriod)", "Param2"};
    case 0x69: case 0xE9: return {"Param1 (KeyOperation)", "Param2 (Tag)"};
    case 0x6A: case 0xEB: return {"Param1 (RequestID)", "Param2"};
    case 0x6B: return {"Param1 (RequestID)", "Param2 (PayloadType)"};
    case 0x7F: return {"Param1 (ErrorCode)", "Param2 (ErrorData)"};
    case 0xE4: return {"Param1 (MeasSummaryHashType)", "Param2 (SlotID)"};
    case 0xE5: return {"Param1 (SigIncluded)", "Param2 (SlotID)"};
    case 0xE6: return {"Param1 (MeasSummaryHashType)", "Param2"};
    case 0xEC: return {"Param1 (EndSessionAttributes)", "Param2"};
    case 0xFF: return {"Param1 (RequestCode)", "Param2 (Token)"};
    default: return {"Param1", "Param2"};
    }
}

// Bit i of the mask stands for slot i, and digests are packed without gaps for clear bits. Mask
// 05h with H=32 puts slot 0 at offsets 4 to 35 and slot 2 at 36 to 67.
void Digests(SpdmBody &b, uint8_t mask, int32_t H)
{
    for (int slot = 0; slot < 8 && b.more(); ++slot)
        if (mask & (1u << slot))
            b.Bytes(QStringLiteral("Digest[slot %1] (H=%2)").arg(slot).arg(H), H);
    // With no slot bit set but bytes present, one digest of the current hash size is shown without
    // a slot number.
    if (mask == 0 && b.more())
        b.Hash("Digest (H=%1)", H);
    b.Rest("(trailing bytes)");
}

void PskExchangeRsp(SpdmBody &b, int32_t H, int n)
{
    b.Length16("RspSessionID[15:0] (LE)");
    b.Bytes("Reserved[2]", 2);
    const int Q = b.Length16("ResponderContextLength(Q)[15:0] (LE)");
    const int L = b.Length16("OpaqueDataLength[15:0] (LE)");
    // The summary hash is optional; it is taken as present only when the bytes leave room for it.
    const int64_t left = b.p < n ? n - b.p : 0;
    // 2 * H counts the summary hash and the ResponderVerifyData behind the context and opaque
    // data. With H=32, Q=32 and L=0, 96 bytes left show the summary hash and 64 left do not. The
    // sum is 64-bit so that it cannot overflow.
    if (H > 0 && left >= int64_t(L) + 2 * int64_t(H) + Q)
        b.Hash("MeasurementSummaryHash (H=%1)", H);
    b.Bytes("ResponderContext (Q)", Q);
    b.Bytes("OpaqueData", L);
    b.Hash("ResponderVerifyData (H=%1)", H);
    b.Rest("(trailing bytes)");
}

void VendorDefined(MctpDetailLayout &layout, SpdmBody &b, const uint8_t *body, int n, int O, bool request)
{
    if (n > 4) {
        // The name lookup wants both identifier bytes; when the body ends after the first, that
        // byte alone is used and body[5] is not read.
        const unsigned id = n < 6 ? body[4] : unsigned(body[4] | (body[5] << 8));
        OpenRow(layout, O, 4);
        AddDetailField(layout, QStringLiteral("StandardID[7:0]"), 8, WithName(HByte(body[4]), SpdmStandardsBodyName(id)), kSpdmBodyColour);
        // The row above was written without going through b, so p is moved by hand; otherwise byte
        // 4 would appear twice.
        b.p = 5;
    }
    b.Byte("StandardID[15:8]");
    // A Len of 0 gives no VendorID row, and the length field then follows directly.
    const int v = b.Count("Len");
    b.Bytes("VendorID (LE)", v);
    const int L = b.Length16(request ? "ReqLength[15:0] (LE)" : "RespLength[15:0] (LE)");
    b.Bytes(request ? "VendorDefinedReqPayload" : "VendorDefinedRespPayload", L);
    b.Rest("(trailing bytes)");
}

// Needs n >= 4, because bytes 1 to 3 are read unchecked; AddSpdmDetail returns earlier for shorter
// messages.
void Body(MctpDetailLayout &layout, const uint8_t *body, int n, int O, const SpdmSizeState &sizes)
{
    SpdmBody b(layout, body, n, O);
    const uint8_t code = body[1];
    const int32_t S = sizes.S, H = sizes.H;
    switch (code) {
    // Param2 (byte 3) is the slot mask here.
    case 0x01: Digests(b, body[3], H); break;
    case 0x02: {
        b.Length16("PortionLength[15:0] (LE)");
        b.Length16("RemainderLength[15:0] (LE)");
        // Read again from its fixed offset, since p has already passed both lengths. Bytes 00h 04h
        // give 0400h, or 1024.
        const int portion = n > 5 ? body[4] | (body[5] << 8) : 0;
        if (b.more()) {
            // A portion length of 0 with bytes still present shows the whole remainder as the
            // certificate chain.
            if (portion)
                b.Bytes("CertChain (DER)", portion);
            else
                b.Rest("CertChain (DER)");
        }
        break;
    }
    case 0x03: {
        b.Hash("CertChainHash (H=%1)", H);
        b.Bytes("Nonce[32]", 32);
        // The message does not say whether this hash is present, so the caller's state decides; a
        // wrong M shifts the fields behind it by H bytes.
        if (sizes.M != 0)
            b.Hash("MeasurementSummaryHash (H=%1)", H);
        const int L = b.Length16("OpaqueLength[15:0] (LE)");
        b.Bytes("OpaqueData", L);
        b.Hash("Signature (S=%1)", S);
        break;
    }
    case 0x04: {
        b.Byte("Reserved");
        const int count = b.Count("VersionNumberEntryCount");
        // An entry is a pair of bytes, and the loop ends when fewer than two remain, whatever the
        // count says. With count 2 and n=9, p goes from 6 to 8 and the second entry is not
        // started.
        for (int j = 0; j < count && b.p + 1 < n; ++j) {
            // Called directly because the name carries an index and Byte takes a plain literal; p
            // has to be stored back.
            b.p = AddSpdmByteField(layout, body, n, O, b.p, QStringLiteral("VersionEntry[%1] Update[7:4]/Rivod[3:0]").arg(j));
            b.p = AddSpdmByteField(layout, body, n, O, b.p, QStringLiteral("VersionEntry[%1] Major[7:4]/Minor[3:0]").arg(j));
        }
        break;
    }
    case 0x60: {
        b.Count("NumberOfBlocks");
        // Read before the three length bytes are shown, since showing them moves p.
        const int T = b.LE24();
        b.Bytes("MeasurementRecordLength[23:0] (LE)", 3);
        b.Bytes("MeasurementRecord (L)", T);
        b.Bytes("Nonce[32]", 32);
        const int L = b.Length16("OpaqueLength[15:0] (LE)");
        b.Bytes("OpaqueData", L);
        b.Hash("Signature (S=%1)", S);
        break;
    }
    case 0x61:
    case 0xE1:
        b.Byte("Reserved");
        b.Byte("CTExponent");
        b.Byte("Reserved");
        b.Byte("Reserved");
        b.Bytes("Flags[31:0] (LE)", 4);
        // The two size fields came with version 1.2.
        if (body[0] >= 0x12) {
            b.Bytes("DataTransferSize[31:0] (LE)", 4);
            b.Bytes("MaxSPDMmsgSize[31:0] (LE)", 4);
        }
        break;
    // BaseAsymSel lands at offset 12, BaseHashSel at 16 and the two counts at 32 and 33.
    // SpdmAlgorithmSizes holds the same offsets, so a change here has to be made there as well.
    case 0x63: {
        b.Length16("Length[15:0] (LE)");
        b.Byte("MeasurementSpecificationSel");
        b.Byte("Reserved");
        b.Bytes("MeasurementHashAlgo[31:0] (LE)", 4);
        b.Bytes("BaseAsymSel[31:0] (LE)", 4);
        b.Bytes("BaseHashSel[31:0] (LE)", 4);
        b.Bytes("Reserved[12]", 12);
        const int a = b.Count("ExtAsymSelCount");
        const int e = b.Count("ExtHashSelCount");
        b.Bytes("Reserved[2]", 2);
        // An extended entry takes four bytes. A count of 1 therefore shows four single-byte rows,
        // while larger counts give one summary field.
        b.Bytes("ExtAsymSel (A*4)", 4 * a);
        b.Bytes("ExtHashSel (E*4)", 4 * e);
        b.Rest("RespAlgStruct tables");
        break;
    }
    case 0x64:
        b.Length16("RspSessionID[15:0] (LE)");
        b.Byte("MutAuthRequested");
        b.Byte("SlotIDParam");
        b.Bytes("RandomData[32]", 32);
        // SpdmSizeState has no size for ExchangeData, so the fields behind it cannot be located
        // and share one summary.
        b.Rest("ExchangeData / MeasSummaryHash / OpaqueData / Signature / VerifyData");
        break;
    case 0x65:
        b.Hash("ResponderVerifyData (H=%1)", H);
        b.Rest("(trailing bytes)");
        break;
    case 0x66: PskExchangeRsp(b, H, n); break;
    case 0x67: case 0x68: case 0x69: case 0x6C: case 0xE8: case 0xE9: case 0xEA: case 0xEC: case 0xFF:
        b.Rest("(trailing bytes)");
        break;
    case 0x6A: b.Rest("EncapsulatedRequest (SPDM message)"); break;
    case 0x6B:
        // Param2 changes the label alone; the bytes are handled alike.
        b.Rest(body[3] == 2 ? "EncapsulatedRequest (SlotID)" : "EncapsulatedRequest (SPDM message)");
        break;
    case 0x7E:
    case 0xFE: VendorDefined(layout, b, body, n, O, code == 0xFE); break;
    case 0x7F:
        if (body[2] == 0x42) {
            b.Byte("RDTExponent");
            // The name is looked up before Byte moves p, and more() guards the unchecked at().
            const QString name = b.more() ? QLatin1String(SpdmCodeName(b.at(b.p))) : QString();
            b.Byte("RequestCode", name);
            b.Byte("Token");
            b.Byte("RDTM");
            b.Rest("(trailing bytes)");
        } else {
            b.Rest("ExtendedErrorData");
        }
        break;
    case 0x81:
    case 0x84: break;
    case 0x82:
        b.Bytes("Offset[15:0] (LE)", 2);
        b.Bytes("Length[15:0] (LE)", 2);
        break;
    case 0x83: b.Bytes("Nonce[32]", 32); break;
    case 0xE0:
        // Bit 0 of Param1 decides whether the nonce and slot are present; without it, bytes behind
        // the header count as trailing.
        if (body[2] & 1) {
            b.Bytes("Nonce[32]", 32);
            b.Byte("SlotIDParam");
        }
        b.Rest("(trailing bytes)");
        break;
    // The offsets here are 8, 12, 28 and 29 for the algorithms and counts, again mirrored in
    // SpdmAlgorithmSizes.
    case 0xE3: {
        b.Length16("Length[15:0] (LE)");
        b.Byte("MeasurementSpecification");
        b.Byte("Reserved (OtherParamsSupport [1.2+])");
        b.Bytes("BaseAsymAlgo[31:0] (LE)", 4);
        b.Bytes("BaseHashAlgo[31:0] (LE)", 4);
        b.Bytes("Reserved[12]", 12);
        const int a = b.Count("ExtAsymCount");
        const int e = b.Count("ExtHashCount");
        b.Bytes("Reserved[2]", 2);
        b.Bytes("ExtAsym (A*4)", 4 * a);
        b.Bytes("ExtHash (E*4)", 4 * e);
        b.Rest("ReqAlgStruct tables");
        break;
    }
    case 0xE4:
        b.Length16("ReqSessionID[15:0] (LE)");
        b.Byte("SessionPolicy [1.2+] / Reserved");
        b.Byte("Reserved");
        b.Bytes("RandomData[32]", 32);
        b.Rest("ExchangeData / OpaqueDataLength / OpaqueData");
        break;
    case 0xE5:
        // Without bit 0 of Param1 there is no signature, and the verify data starts right behind
        // the header.
        if (body[2] & 1)
            b.Hash("Signature (S=%1)", S);
        b.Hash("RequesterVerifyData (H=%1)", H);
        b.Rest("(trailing bytes)");
        break;
    case 0xE6: {
        b.Length16("ReqSessionID[15:0] (LE)");
        const int P = b.Length16("PSKHintLength(P)[15:0] (LE)");
        const int R = b.Length16("RequesterContextLength(R)[15:0] (LE)");
        const int L = b.Length16("OpaqueDataLength[15:0] (LE)");
        // The three data fields follow in the order of their lengths, which have all been read by
        // now.
        b.Bytes("PSKHint (P)", P);
        b.Bytes("RequesterContext (R)", R);
        b.Bytes("OpaqueData", L);
        b.Rest("(trailing bytes)");
        break;
    }
    case 0xE7:
        b.Hash("RequesterVerifyData (H=%1)", H);
        b.Rest("(trailing bytes)");
        break;
    // An unlisted code gets a single byte count, even for four bytes or fewer, which Rest would
    // split into rows.
    default:
        if (n > 4) {
            OpenRow(layout, O, 4);
            AddDetailField(layout, QStringLiteral("Payload"), 8, QStringLiteral("%1 bytes").arg(n - 4), kSpdmBodyColour);
        }
        break;
    }
}

// One byte x of the asymmetric algorithm bits and, when present, the byte after it.
// SM2 and EdDSA (bits 9-11) and SM3 (hash bit 6) are sized too, when no other bit is chosen:
// left out, a session on them would read every signature and digest field at the size before.
void SignatureSize(uint8_t x, const uint8_t *next, int32_t &S)
{
    // Indexed by the bit number in x, in bytes: bit 4 gives 64 and bit 7 gives 96.
    static constexpr int32_t kSizes[8] = {256, 256, 384, 384, 64, 512, 512, 96};
    static constexpr int32_t kLaterSizes[3] = {64, 64, 114}; // bits 9, 10, 11
    int32_t size = 0;
    // Runs downwards without stopping, so the lowest set bit wins: x = 90h sets 96 for bit 7, then
    // 64 for bit 4.
    for (int bit = 7; bit >= 0; --bit)
        if (x & (1u << bit))
            size = kSizes[bit];
    // Bit 0 of the second byte overrides whatever x gave.
    if (next && (*next & 1))
        size = 132;
    // 2u << bit skips bit 0 of the second byte, handled above. A second byte of 08h matches at bit
    // = 2 and gives 114.
    for (int bit = 2; next && size == 0 && bit >= 0; --bit)
        if (*next & (2u << bit))
            size = kLaterSizes[bit];
    // With no known bit set, S keeps the value it had.
    if (size)
        S = size;
}

void HashSize(uint8_t y, int32_t &H)
{
    static constexpr int32_t kSizes[7] = {32, 48, 64, 32, 48, 64, 32};
    // Runs upwards, so here the highest set bit wins, unlike in SignatureSize: y = 03h gives 48.
    for (int bit = 0; bit < 6; ++bit)
        if (y & (1u << bit))
            H = kSizes[bit];
    // Bit 6 counts only when bits 0 to 5 are clear: 40h gives 32, but 42h stays at 48.
    if ((y & 0x3F) == 0 && (y & 0x40))
        H = kSizes[6];
}

} // namespace

int AddSpdmByteField(MctpDetailLayout &layout, const uint8_t *body, int n, int O, int p, const QString &name,
                     const QString &note)
{
    // Returning p unchanged lets callers chain fields past the end of the body without a test of
    // their own.
    if (!body || p < 0 || p >= n)
        return p;
    OpenRow(layout, O, p);
    QString value = HByte(body[p]);
    if (!note.isEmpty())
        value += QLatin1Char(' ') + note;
    AddDetailField(layout, name, 8, value, kSpdmBodyColour);
    return p + 1;
}

int AddSpdmBytesField(MctpDetailLayout &layout, const uint8_t *body, int n, int O, int p, int64_t count,
                      const QString &name)
{
    if (!body || p < 0 || p >= n || count < 1)
        return p;
    // The minimum is taken in 64 bits before narrowing, so a count above the int range is cut to
    // the bytes present.
    const int avail = int(std::min<int64_t>(n - p, count));
    // Rows per byte need the whole field; a four-byte field with two bytes left goes to the
    // summary as "AABBh (+2 more)".
    if (count <= 4 && avail == count) {
        QString base = name, suffix;
        // The note and the old bit range are taken off so that each byte gets its own range:
        // "BaseHashSel[31:0] (LE)" becomes "BaseHashSel[7:0] (LE)", then "[15:8]" and so on.
        const int paren = name.indexOf(QLatin1String(" ("));
        if (paren >= 0) {
            suffix = name.mid(paren);
            base = name.left(paren);
        }
        const int bracket = base.lastIndexOf(QLatin1Char('['));
        if (bracket >= 0)
            base.truncate(bracket);
        for (int i = 0; i < avail; ++i) {
            OpenRow(layout, O, int64_t(p) + i);
            AddDetailField(layout, QStringLiteral("%1[%2:%3]%4").arg(base).arg(8 * i + 7).arg(8 * i).arg(suffix), 8,
                           HByte(body[p + i]), kSpdmBodyColour);
        }
        return p + avail;
    }
    OpenRow(layout, O, p);
    QString value;
    // Up to 16 bytes are shown as hex in the order they arrive, not swapped; longer fields show
    // just their size.
    if (count <= 16) {
        for (int i = 0; i < avail; ++i)
            value += DetailHex2(body[p + i]);
        value += QLatin1Char('h');
        if (avail < count)
            value += QStringLiteral(" (+%1 more)").arg(count - avail);
    } else {
        value = QStringLiteral("%1 bytes").arg(count);
        if (avail < count)
            value += QStringLiteral(" (truncated to %1)").arg(avail);
    }
    AddDetailField(layout, name, 8, value, kSpdmBodyColour);
    // For a cut field this equals n, so the writers that follow add nothing.
    return p + avail;
}

void AddSpdmDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O, SpdmSizeState sizes)
{
    if (!body || n <= 0)
        return;
    OpenRow(layout, O, 0);
    // The version byte holds two nibbles, major first: 12h shows 1 and 2 in one row.
    AddDetailField(layout, QStringLiteral("SPDM major version"), 4, QString::number(body[0] >> 4), kSpdmHeaderColour);
    AddDetailField(layout, QStringLiteral("SPDM minor version"), 4, QString::number(body[0] & 0x0F), kSpdmHeaderColour);
    if (n < 2)
        return;
    const uint8_t code = body[1];
    OpenRow(layout, O, 1);
    AddDetailField(layout, QStringLiteral("Request Response Code"), 8, WithName(HByte(code), SpdmCodeName(code)), kSpdmHeaderColour);
    if (n < 3)
        return;
    const ParamNames names = ParamNamesOf(code);
    QString param1 = HByte(body[2]);
    // Param1 is itself a code in these two messages: an error code in 7Fh, a request code in FFh.
    if (code == 0x7F)
        param1 = WithName(param1, SpdmErrorCodeName(body[2]));
    else if (code == 0xFF)
        param1 = WithName(param1, SpdmCodeName(body[2]));
    OpenRow(layout, O, 2);
    AddDetailField(layout, QLatin1String(names.param1), 8, param1, kSpdmHeaderColour);
    if (n < 4)
        return;
    OpenRow(layout, O, 3);
    AddDetailField(layout, QLatin1String(names.param2), 8, HByte(body[3]), kSpdmHeaderColour);
    Body(layout, body, n, O, sizes);
}

void SpdmAlgorithmSizes(const uint8_t *message, int len, unsigned code, int32_t &S, int32_t &H, int32_t &A, int32_t &E)
{
    if (!message || len <= 0)
        return;
    // Offsets of BaseAsymAlgo/Sel, BaseHashAlgo/Sel and the two extended counts.
    int asym, hash, ext;
    // Offsets count from the version byte. A 63h message has MeasurementHashAlgo ahead of these
    // fields, so each lies four bytes further on than in E3h.
    if (code == 0xE3) {
        asym = 8; hash = 12; ext = 28;
    } else if (code == 0x63) {
        asym = 12; hash = 16; ext = 32;
    } else {
        return;
    }
    // The second algorithm byte is passed as null when the message ends before it; SignatureSize
    // then decides from the first byte alone.
    if (len > asym)
        SignatureSize(message[asym], len > asym + 1 ? &message[asym + 1] : nullptr, S);
    if (len > hash)
        HashSize(message[hash], H);
    if (len > ext)
        A = message[ext];
    if (len > ext + 1)
        E = message[ext + 1];
}

void SpdmAlgorithmSizes(const uint8_t *message, int len, unsigned code, SpdmSizeState &state)
{
    // state.M is left alone, as neither message sets it here.
    SpdmAlgorithmSizes(message, len, code, state.S, state.H, state.A, state.E);
}
