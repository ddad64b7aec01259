/*
 * Assembles capture words into Ethernet frames and turns each finished frame, and the beacons
 * between frames, into table records. RunProtocolDecode drives the work: it prepares the reader
 * according to the phase, then passes every data word to ParseWord, which collects bytes through
 * takeByte and calls EmitRecord. The partial frame, its errors and its line symbols are members,
 * so they carry over from one call to the next. EmitRecord reads those members, which is why they
 * may be cleared only after it has run.
 */
#include "apps/mixscope/protocol/modules/t1s/cPAXBaseT1S_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>

namespace B = PAParamBlock;
namespace P = XBaseT1SParamBlock;

namespace {

// The position in the list is the protocol number: entry 6 is TCP and entry 17 is UDP. Inserting
// or removing a name shifts all the names after it.
const char *const kProtocolNames[146] = {
    "HOPOPT", "ICMP", "IGMP", "GGP", "IP-in-IP", "ST", "TCP", "CBT", "EGP", "IGP", "BBN-RCC-MON", "NVP-II", "PUP",
    "ARGUS", "EMCON", "XNET", "CHAOS", "UDP", "MUX", "DCN-MEAS", "HMP", "PRM", "XNS-IDP", "TRUNK-1", "TRUNK-2",
    "LEAF-1", "LEAF-2", "RDP", "IRTP", "ISO-TP4", "NETBLT", "MFE-NSP", "MERIT-INP", "DCCP", "3PC", "IDPR", "XTP",
    "DDP", "IDPR-CMTP", "TP++", "IL", "IPv6", "SDRP", "IPv6-Route", "IPv6-Frag", "IDRP", "RSVP", "GRE", "DSR", "BNA",
    "ESP", "AH", "I-NLSP", "SwIPe", "NARP", "MOBILE", "TLSP", "SKIP", "IPv6-ICMP", "IPv6-NoNxt", "IPv6-Opts",
    "Any host internal protocol", "CFTP", "Any local network", "SAT-EXPAK", "KRYPTOLAN", "RVD", "IPPC",
    "Any distributed file system", "SAT-MON", "VISA", "IPCU", "CPNX", "CPHB", "WSN", "PVP", "BR-SAT-MON", "SUN-ND",
    "WB-MON", "WB-EXPAK", "ISO-IP", "VMTP", "SECURE-VMTP", "VINES", "TTP", "NSFNET-IGP", "DGP", "TCF", "EIGRP", "OSPF",
    "Sprite-RPC", "LARP", "MTP", "AX.25", "OS", "MICP", "SCC-SP", "ETHERIP", "ENCAP", "Any private encryption scheme",
    "GMTP", "IFMP", "PNNI", "PIM", "ARIS", "SCPS", "QNX", "A/N", "IPComp", "SNP", "Compaq-Peer", "IPX-in-IP", "VRRP",
    "PGM", "Any 0-hop protocol", "L2TP", "DDX", "IATP", "STP", "SRP", "UTI", "SMP", "SM", "PTP", "IS-IS over IPv4",
    "FIRE", "CRTP", "CRUDP", "SSCOPMCE", "IPLT", "SPS", "PIPE", "SCTP", "FC", "RSVP-E2E-IGNORE", "Mobility Header",
    "UDPLite", "MPLS-in-IP", "manet", "HIP", "Shim6", "WESP", "ROHC", "Ethernet", "AGGFRAG", "NSH"};

// Each entry gives a target field, its highest bit and its width, so {17, 4} covers bits 17 to 14.
// The list is static because the returned pointer has to outlive this call.
const CaptureWordField *t1sLayoutOf(XBaseT1SWordFields &f)
{
    static thread_local CaptureWordField list[7];
    list[0] = {&f.event, 17, 4, 0, 0};
    list[1] = {&f.error, 13, 3, 0, 0};
    list[2] = {&f.valid, 10, 1, 0, 0};
    list[3] = {&f.sof, 9, 1, 0, 0};
    list[4] = {&f.eof, 8, 1, 0, 0};
    list[5] = {&f.byte, 7, 8, 0, 0};
    list[6] = {};
    return list;
}

QString dotted(const uint8_t *a)
{
    return QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]);
}

} // namespace

// The text takes 17 characters and a terminator, which fits the 20 bytes. The record filter splits
// it at the dashes, so both must keep the same format.
QString cPAXBaseT1S_FWData::AddressText(const uint8_t *a)
{
    char t[20];
    std::snprintf(t, sizeof t, "%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
    return QString::fromLatin1(t);
}

QString cPAXBaseT1S_FWData::ProtocolName(int n) { return n >= 0 && n < 146 ? QString::fromLatin1(kProtocolNames[n]) : QString(); }

QString cPAXBaseT1S_FWData::EtherTypeName(uint16_t value) { return QString::fromLatin1(jx::pa::EtherTypeNames(value)); }

cPAXBaseT1S_FWData::cPAXBaseT1S_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    // The layout holds the addresses of the fields in m_w, so it is tied to this object.
    SetWordLayout(t1sLayoutOf(m_w));
}

cPAXBaseT1S_FWData::~cPAXBaseT1S_FWData() = default;

cXBaseT1SStat *cPAXBaseT1S_FWData::Stat() const
{
    return Session() ? static_cast<cXBaseT1SStat *>(Session()->m_pStat.get()) : nullptr;
}

// Reads as 0 without a session or a parameter block, which has the same effect as no trigger event
// being selected.
uint32_t cPAXBaseT1S_FWData::events() const
{
    const uint8_t *block = Session() ? Session()->GetParamData() : nullptr;
    return block ? B::Get<uint32_t>(block, P::kEvents) : 0;
}

void cPAXBaseT1S_FWData::PrepareCapture(int64_t length, bool flag)
{
    Prepare(length, flag, 16, true);
    if (cXBaseT1SStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    // No record count is negative, so a first mark at count 0 is not mistaken for a repeat.
    m_i64LastMark = -1;
    m_bInFrame = m_bEnded = false;
    m_iDataBytes = 0;
    m_uErrors = 0;
    m_iBodyCount = 0;
    m_bIpValid = false;
    m_uIpProtocol = 0;
    m_uIpLength = 0;
    std::fill(m_ipSrc, m_ipSrc + 4, 0);
    std::fill(m_ipDst, m_ipDst + 4, 0);
    m_bTriggerPending = false;
    clearFrame();
}

// Phase 3 prepares a new capture and phase 0 flushes and resets the counters, but both then go on
// to decode the block like any other phase. The result is the reader's counter, or 0 when there is
// no reader or the source is refused.
int cPAXBaseT1S_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPAXBaseT1S_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->PrepareCapture(length, block && block[B::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    if (cXBaseT1SStat *stat = r->Stat())
        stat->m_iRecord = int32_t(r->RecordCount());
    if (phase == 0) {
        r->Flush();
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    }
    if (!r->SetSource(data, length))
        return 0;
    // Codes other than kData are skipped without touching the frame state.
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

// Resets what belongs to one frame's contents. The body bytes stay in place because m_iBodyCount
// limits what is read from them. Errors, line symbols and the trigger state are left to the
// callers.
void cPAXBaseT1S_FWData::clearFrame()
{
    m_iDestFill = m_iSrcFill = 0;
    m_iTypeBytes = 0;
    m_uType = 0;
    m_iBodyCount = 0;
    m_uFcs = 0;
    std::fill(m_dest, m_dest + 6, 0);
    std::fill(m_src, m_src + 6, 0);
}

// Adds a mark at the current record count. A second call before another record is added changes
// nothing, because m_i64LastMark still equals the count.
void cPAXBaseT1S_FWData::markTrigger()
{
    cXBaseT1SStat *stat = Stat();
    const int64_t count = int64_t(RecordCount());
    if (stat)
        stat->m_iRecord = int32_t(count);
    // The same record is marked once.
    if (count != m_i64LastMark) {
        AddTriggerMark(uint32_t(count));
        m_i64LastMark = count;
    }
}

// Handles one word in a fixed order: line event, beacon, frame start, error, frame end, byte,
// closing. One word can therefore carry several of these, and an event or error in the last word
// still counts for the frame that it closes.
bool cPAXBaseT1S_FWData::ParseWord()
{
    cXBaseT1SStat *stat = Stat();
    // The trigger is remembered here because the record it belongs to is emitted only later, when
    // the frame closes.
    if (Trigger() && events() != 0)
        m_bTriggerPending = true;
    switch (m_w.event) {
    case XBaseT1SWord::EsdErr: m_bErr = true; break;
    case XBaseT1SWord::EsdHb: m_bHb = true; break;
    // The meaning depends on what came before: EsdHb followed by EsdOk is shown as "HB OK", while
    // EsdOk with no earlier EsdHb is shown as "BRS ".
    case XBaseT1SWord::EsdOk:
        if (m_bHb)
            m_bOk = true;
        else
            m_bBrs = true;
        break;
    case XBaseT1SWord::Beacon: m_bBeaconSeen = true; break;
    case XBaseT1SWord::EsdJab: m_bJab = true; break;
    default: break;
    }
    // Both flags stay set until a frame starts or ends, so several beacons in a row give one
    // record.
    if (m_bBeaconSeen) {
        if (!m_bBeaconEmitted)
            EmitRecord();
        m_bBeaconEmitted = true;
    }
    if (m_w.sof) {
        m_bBeaconEmitted = false;
        m_iDestFill = m_iSrcFill = 0;
        m_iTypeBytes = 0;
        // This has to be cleared before EmitRecord below. With m_bBeaconEmitted just reset, a flag
        // still set would make EmitRecord list the unfinished frame as a beacon.
        m_bBeaconSeen = false;
        if (stat)
            stat->m_iDataLength = 0;
        // A new start while a frame is still open means that its end never arrived. The old frame
        // is listed first, before its addresses, body, errors and start time are overwritten.
        if (m_iDataBytes > 0 || (m_bInFrame && !m_bEnded)) {
            if (stat)
                stat->UpdateErrors(m_uErrors);
            if (m_bTriggerPending)
                markTrigger();
            EmitRecord();
            m_bTriggerPending = false;
            m_iDataBytes = 0;
        }
        m_bInFrame = true;
        m_bEnded = false;
        clearFrame();
        m_iDataBytes = 0;
        m_uErrors = 0;
        m_u64FrameTime = Time();
    }
    // Codes 1 to 4 become bits 0 to 3 and accumulate over the frame: code 4 sets the value 8,
    // which EmitRecord shows as an FCS error. Code 0 and codes 5 to 7 set nothing.
    if (m_w.error >= 1 && m_w.error <= 4)
        m_uErrors = uint8_t(m_uErrors | 1u << (m_w.error - 1));
    if (m_w.eof) {
        m_bEnded = true;
        const int n = m_iBodyCount;
        // Counts back from the end of the body and gives 0 where a short frame has no byte. The
        // last byte becomes the highest one: a body ending in 11 22 33 44 gives 0x44332211.
        const auto at = [this, n](int k) { return n - k >= 0 ? uint32_t(m_body[n - k]) : 0u; };
        m_uFcs = at(1) << 24 | at(2) << 16 | at(3) << 8 | at(4);
        if (stat)
            stat->m_iDataLength = n - 4;
    }
    // The byte of a start word is taken, since m_bInFrame is already set. The byte of an end word
    // is not, since m_bEnded is set by then.
    if (m_bInFrame && !m_bEnded && m_w.valid)
        takeByte();
    if (m_bEnded && m_bInFrame) {
        const QString dest = AddressText(m_dest), src = AddressText(m_src);
        if (stat) {
            stat->UpdateErrors(m_uErrors);
            // Only frames without receive errors are counted in the address statistics, so damaged
            // addresses do not create entries there.
            if (m_uErrors == 0) {
                stat->UpdateLength(stat->UpdateDestination(dest));
                stat->UpdateLength(stat->UpdateSource(src));
            }
        }
        EmitRecord();
        // EmitRecord may already have dropped the pending trigger, either because no event is
        // selected or because an error event matched. The mark is added only if it is still
        // pending.
        if (m_bTriggerPending)
            markTrigger();
        m_iDataBytes = 0;
        m_bInFrame = m_bEnded = false;
        m_bTriggerPending = false;
        m_bHb = m_bOk = m_bBrs = m_bErr = m_bJab = false;
        m_bBeaconSeen = m_bBeaconEmitted = false;
        clearFrame();
    }
    return true;
}

// Routes a byte by how full the earlier fields are: six for the destination, six for the source,
// two for the type, then the body. The 15th byte of a frame is thus m_body[0].
void cPAXBaseT1S_FWData::takeByte()
{
    const uint8_t v = uint8_t(m_w.byte);
    if (m_iDestFill < 6) {
        m_dest[m_iDestFill++] = v;
    } else if (m_iSrcFill < 6) {
        m_src[m_iSrcFill++] = v;
    } else if (m_iTypeBytes < 2) {
        m_uType = uint16_t(m_uType << 8 | v);
        ++m_iTypeBytes;
    } else if (m_iBodyCount < kBodySize) {
        // Bytes past the body buffer are dropped: the record shows the first 2048.
        m_body[m_iBodyCount++] = v;
        // The count is already incremented, so at 20 the bytes h[0] to h[19] are all present, the
        // length of an IPv4 header without options. The test is true once per frame. Numbers are
        // high byte first: 05 DC in h[2] and h[3] is a length of 1500.
        if (m_uType == 0x0800 && m_iBodyCount == 20) {
            const uint8_t *h = m_body;
            m_uIpProtocol = h[9];
            m_uIpLength = uint16_t(h[2] << 8 | h[3]);
            std::copy(h + 12, h + 16, m_ipSrc);
            std::copy(h + 16, h + 20, m_ipDst);
            m_bIpValid = true;
        }
    }
    // Counts dropped bytes too; a nonzero value tells the next frame start that an unlisted frame
    // is waiting.
    ++m_iDataBytes;
}

// Builds a record from the current members: a short one for a beacon not yet listed, otherwise a
// full frame record. It clears no frame data, which is left to ParseWord.
void cPAXBaseT1S_FWData::EmitRecord()
{
    PAReportRecord r;
    r.m_u64Time = m_u64FrameTime;
    uint8_t kind = kFrame;
    if (m_bBeaconSeen && !m_bBeaconEmitted) {
        r.m_u8Flags = kBeacon;
        for (int c : {0, 1, 3, 4, 5, 6, 8, 9})
            r.m_cells[c] = QString();
        r.m_cells[10] = QStringLiteral("BEACON (0x08)");
        AddRecord(r);
        if (cXBaseT1SStat *stat = Stat())
            stat->m_iRecord = int32_t(RecordCount());
        return;
    }
    const uint32_t ev = events();
    if (ev == 0)
        m_bTriggerPending = false;
    r.m_cells[0] = AddressText(m_dest);
    r.m_cells[1] = AddressText(m_src);
    char fcs[16];
    std::snprintf(fcs, sizeof fcs, "%08X", unsigned(m_uFcs));
    QString fcsText = QString::fromLatin1(fcs);
    // The Data cell: kind 3, the EtherType/Length twice, then the body without its FCS.
    QByteArray data;
    data.append(char(3));
    for (int k = 0; k < 2; ++k) {
        data.append(char(m_uType >> 8));
        data.append(char(m_uType & 0xFF));
    }
    // The last four bytes are the FCS and have their own cell, so a body of 50 bytes shows 46. A
    // body under four bytes is shown whole.
    const int payload = m_iBodyCount >= 4 ? m_iBodyCount - 4 : m_iBodyCount;
    data.append(PAMakeDataCell(m_body, uint16_t(payload)));
    r.m_cells[7] = data;
    // An IPv4 frame too short for its header shows no IP fields.
    const bool ip = m_uType == 0x0800 && m_iBodyCount >= 20 && m_bIpValid;
    // m_bIpValid can remain set from an earlier frame. The count of at least 20 ensures that
    // takeByte has replaced the IP fields with those of this frame.
    if (ip) {
        r.m_cells[3] = dotted(m_ipDst);
        r.m_cells[4] = dotted(m_ipSrc);
        r.m_cells[5] = ProtocolName(m_uIpProtocol);
        r.m_cells[6] = QString::number(m_uIpLength);
    } else {
        for (int c = 3; c <= 6; ++c)
            r.m_cells[c] = QStringLiteral("---");
    }
    if (m_uErrors & 8)
        fcsText += QStringLiteral("(FCS Error)");
    r.m_cells[8] = fcsText;
    char type[8];
    std::snprintf(type, sizeof type, "%04X", unsigned(m_uType));
    r.m_cells[2] = QString::fromLatin1(type);
    QString info;
    // Bit 1 wins over bit 2, and either one hides the other texts. Bits 0 and 3 can appear
    // together: the value 9 joins both texts and gives kEsdError. The EtherType name is used only
    // when no error text was set.
    if (m_uErrors & 2) {
        info = QString::fromLatin1(jx::pa::XBaseT1SErrorTexts[1]);
        kind = kFormat;
    } else if (m_uErrors & 4) {
        info = QString::fromLatin1(jx::pa::XBaseT1SErrorTexts[2]);
        kind = kFormat;
    } else {
        if (m_uErrors & 1)
            info += QString::fromLatin1(jx::pa::XBaseT1SErrorTexts[0]);
        if (m_uErrors & 8)
            info += QString::fromLatin1(jx::pa::XBaseT1SErrorTexts[3]);
        if (m_uErrors & 9)
            kind = kEsdError;
        if (info.isEmpty())
            info = EtherTypeName(m_uType);
    }
    r.m_cells[10] = info;
    QString esd;
    // The first part names the symbol and the second its outcome. These kinds replace the one
    // chosen from the errors: BRS sets kBrs, and a following ERR or JAB sets kEsdError. OK leaves
    // the kind as it is.
    if (m_bHb)
        esd = QStringLiteral("HB ");
    else if (m_bBrs) {
        esd = QStringLiteral("BRS ");
        kind = kBrs;
    }
    if (m_bOk)
        esd += QStringLiteral("OK");
    else if (m_bErr) {
        esd += QStringLiteral("ERR");
        kind = kEsdError;
    } else if (m_bJab) {
        esd += QStringLiteral("JAB");
        kind = kEsdError;
    }
    r.m_cells[9] = esd;
    r.m_u8Flags = kind;
    // An error event matches when its bit is also set in m_uErrors, as with 0x08 in both. That
    // match uses up the trigger, while event 0x100 flags the record and leaves the trigger pending
    // for ParseWord. The mark is added with OR to keep the kind.
    if (m_bTriggerPending) {
        if ((ev & 0x7F) & m_uErrors) {
            m_bTriggerPending = false;
            r.m_u8Flags |= PAReportRecord::kTriggerMark;
        } else if (ev & 0x100) {
            r.m_u8Flags |= PAReportRecord::kTriggerMark;
        }
    }
    AddRecord(r);
    if (cXBaseT1SStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}
