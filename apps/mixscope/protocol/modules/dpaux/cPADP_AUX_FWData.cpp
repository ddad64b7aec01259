/*
 * Turns capture words into report records and builds the detail text of a selected one.
 * RunProtocolDecode feeds data words to ParseWord, which gathers bytes between a sync and a stop;
 * endTransaction then picks the native request, I2C request or reply handler. The handlers share
 * m_record, which EmitRecord copies into the time-ordered m_pending queue before clearing it for
 * the next row. Requests leave their address and kind behind for the reply, so the order of
 * transactions matters. Prepare must run before a capture's first word.
 */
#include "apps/mixscope/protocol/modules/dpaux/cPADP_AUX_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/dpaux/DPAuxCommandTable.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "common/displayport/EdidWalk.h"

#include <QModelIndex>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace P = DPAUXParamBlock;

namespace {

// An entry names the target field, its highest bit and its width, so 23 and 9 cover bits 23 to 15.
// No length goes with the list, so the empty last entry marks its end.
const CaptureWordField *layoutOf(DPAuxWordFields &f)
{
    static thread_local CaptureWordField list[10];
    list[0] = {&f.data, 7, 8, 0, 0};
    list[1] = {&f.stop, 8, 1, 0, 0};
    list[2] = {&f.sync, 9, 1, 0, 0};
    list[3] = {&f.strobe, 10, 1, 0, 0};
    list[4] = {&f.carried11, 11, 1, 0, 0};
    list[5] = {&f.wake, 12, 1, 0, 0};
    list[6] = {&f.hpdEdge, 13, 1, 0, 0};
    list[7] = {&f.hpdLevel, 14, 1, 0, 0};
    list[8] = {&f.upper, 23, 9, 0, 0};
    list[9] = {};
    return list;
}

constexpr uint8_t kRequestColour = 2, kReplyColour = 4, kUnplugColour = 6, kPlugColour = 9, kIrqColour = 13;
constexpr uint64_t kUnplugPs = 2000000000ull;  // 2 ms
constexpr uint64_t kIrqMinPs = 250000000ull;   // 0.25 ms

const uint8_t kEdidHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// Takes the largest unit that d, in picoseconds, reaches: 500000000 becomes "500us". Below 1 ns
// the text is empty.
QString durationText(uint64_t d)
{
    struct Unit
    {
        double scale;
        const char *name;
    };
    static const Unit units[] = {{1e12, "s"}, {1e9, "ms"}, {1e6, "us"}, {1e3, "ns"}};
    for (const Unit &u : units)
        if (double(d) >= u.scale)
            return QString::number(double(d) / u.scale) + QLatin1String(u.name);
    return QString();
}

} // namespace

// Appends the byte, then drops bytes from the front until the rest is a beginning of the header:
// after 01 00 00 FF the collector holds 00 FF. Once eight bytes match, later bytes are stored as
// they come.
void DpAuxEdidCollector::Add(uint8_t b)
{
    if (position >= 128) {
        position = 0;
        return;
    }
    bytes[position++] = b;
    while (position > 0) {
        const int n = std::min(position, 8);
        if (std::memcmp(bytes, kEdidHeader, size_t(n)) == 0)
            break;
        std::memmove(bytes, bytes + 1, size_t(position - 1));
        --position;
    }
}

class cPADP_AUX_FWData::RowSink : public DpAuxDpcdSink
{
public:
    explicit RowSink(cPADP_AUX_FWData &r) : m_r(r) {}
    void Line(const DpAuxDpcdLine &l) override
    {
        if (l.title)
            m_r.m_iSideband = 0;
        m_r.m_record.m_cells[5] = l.text;
        m_r.m_record.m_cells[6] = l.second.isEmpty() ? QVariant() : QVariant(l.second);
        m_r.EmitRecord();
    }

private:
    cPADP_AUX_FWData &m_r;
};

class cPADP_AUX_FWData::SidebandRowSink : public DpAuxSidebandSink
{
public:
    explicit SidebandRowSink(cPADP_AUX_FWData &r) : m_r(r) {}
    void Row(const QString &name, const QString &value) override
    {
        m_r.m_record.m_cells[4] = name;
        m_r.m_record.m_cells[5] = value.isEmpty() ? QVariant() : QVariant(value);
        m_r.EmitRecord();
    }

private:
    cPADP_AUX_FWData &m_r;
};

cPADP_AUX_FWData::cPADP_AUX_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(layoutOf(m_w));
    m_dpcd.dp = 64;
    m_dpcd.edp = 16;
    m_dpcd.coding = 1;
}

cPADP_AUX_FWData::~cPADP_AUX_FWData() = default;

cDP_AUXStat *cPADP_AUX_FWData::Stat() const
{
    return Session() ? static_cast<cDP_AUXStat *>(Session()->m_pStat.get()) : nullptr;
}

const uint8_t *cPADP_AUX_FWData::Param() const { return Session() ? Session()->GetParamData() : nullptr; }

void cPADP_AUX_FWData::Prepare(int64_t length)
{
    const uint8_t *block = Param();
    cPAFWData::Prepare(length, block && block[PAParamBlock::kLaSideCapture] != 0, 15, false);
    if (cDP_AUXStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    m_edidRequest.position = 0;
    m_edidReply.position = 0;
    m_iPhase = 0;
    m_bPendingI2C = false;
    m_uTransactions = 0;
    m_record.m_u64Time = 0;
    m_u64HpdEdge = 0;
    m_dpcd.marginKey = 0;
    m_dpcd.portType = -1;
    m_dpcd.lastPulseUnit = 0;
    // No falling HPD edge has been seen, so there is no unplug to report yet; m_bInitial lets a
    // first rising edge treat the line as low since time 0.
    m_bUnplugReported = true;
    m_bInitial = true;
    // Holds back DPCD rows until a native request has set an address and a kind.
    m_bI2CSeen = true;
    // A capture starts outside any transaction of the one before.
    m_bInTransaction = false;
    m_iCount = 0;
    m_bWakePending = false;
    m_u64LastEnd = 0;
    m_u64Sync = 0;
    m_bDetail = block && block[P::kShowDetail] != 0;
    const DpAuxVersionMasks masks = DpAuxMasksOfChoice(block ? block + P::kVersionChoice : nullptr);
    m_dpcd.dp = masks.dp;
    m_dpcd.edp = masks.edp;
    m_dpcd.coding = masks.coding;
    m_pending.clear();
}

void cPADP_AUX_FWData::toStore(PAReportRecord &record)
{
    AddRecord(record);
    Counter() = uint32_t(RecordCount());
}

void cPADP_AUX_FWData::Finish()
{
    // Comes first because it may add an event with an earlier time, which has to be sorted into
    // the queue before the queue is emptied.
    hpdEvaluation();
    while (!m_pending.empty()) {
        toStore(m_pending.front());
        m_pending.pop_front();
    }
    Flush();
}

// Stores only records at least 1 s old; younger ones wait, as an event dated back to its start may
// still have to go before them.
void cPADP_AUX_FWData::IdleFlush()
{
    const uint64_t now = Time();
    while (!m_pending.empty() && m_pending.front().m_u64Time + kIdleFlushPs <= now) {
        toStore(m_pending.front());
        m_pending.pop_front();
    }
}

// Phase 3 prepares a new capture and phase 0 calls Finish. The byte buffer, the request/reply
// phase and the pending queue carry over between calls. Returns the number of stored records,
// which leaves out those still pending.
int cPADP_AUX_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPADP_AUX_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3)
        r->Prepare(length);
    r->ClearBlockState();
    if (phase == 0)
        r->Finish();
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord()) {
        if (code == PACaptureWord::kData)
            r->ParseWord();
        else if (code == PACaptureWord::kEmptyData)
            r->IdleFlush();
    }
    return int(r->Counter());
}

void cPADP_AUX_FWData::eventRecord(uint64_t time, const QString &text, uint8_t colour)
{
    m_record.m_u64Time = time;
    m_record.m_cells[1] = text;
    m_record.m_u8Flags = uint8_t((m_record.m_u8Flags & 0xF0) | colour);
    EmitRecord();
}

// One word can carry several marks, so their order counts: a sync resets the byte count before a
// byte of the same word is stored, and a stop closes the transaction after it. Wake marks are also
// taken outside transactions.
bool cPADP_AUX_FWData::ParseWord()
{
    const uint64_t now = Time();
    if (m_w.wake) {
        // The first mark is only remembered; the second emits both rows, each with its own time. A
        // transaction byte in between discards the first.
        if (m_bWakePending) {
            eventRecord(m_u64WakeStart, QStringLiteral("AUX_PHY_WAKE Signal"), kRequestColour);
            m_u64WakeStart = now;
            eventRecord(now, QStringLiteral("AUX_PHY_WAKE_ACK Signal"), kReplyColour);
            m_bWakePending = false;
        } else {
            m_bWakePending = true;
            m_u64WakeStart = now;
        }
    }
    if (m_w.sync) {
        m_bInTransaction = true;
        m_iCount = 0;
        m_u64Sync = now;
        // After a quiet line the next transaction is a request again.
        if (now >= m_u64LastEnd && now - m_u64LastEnd >= kRealignPs) {
            // The bytes alone do not tell a reply from a request, so after a lost transaction the
            // two would stay swapped without this reset.
            m_iPhase = 0;
            m_bPendingI2C = false;
        }
    }
    if (!m_bInTransaction)
        return true;
    if (m_w.strobe) {
        m_bWakePending = false;
        if (m_iCount >= kMaxBytes) {
            m_iCount = 0;
            std::memset(m_buffer, 0, sizeof m_buffer);
        } else {
            m_buffer[m_iCount++] = uint8_t(m_w.data);
        }
    }
    if (m_w.stop) {
        m_bInTransaction = false;
        m_u64LastEnd = now;
        if (m_iCount > 0)
            endTransaction();
        m_iPhase ^= 1;
    }
    return true;
}

void cPADP_AUX_FWData::endTransaction()
{
    // The 48-byte idle pattern of the link is no transaction.
    if (m_iCount == 48
        && std::all_of(m_buffer, m_buffer + 40, [](uint8_t b) { return b == 0x00 || b == 0xF5; }))
        return;
    ++m_uTransactions;
    m_record.m_u64Time = m_u64Sync;
    // The phase is tested before bit 7 because replies use that bit for their code: 0x80 is a
    // native request in phase 0, but I2C reply code 2 in phase 1.
    if (m_iPhase == 1)
        reply();
    else if (m_buffer[0] & 0x80)
        nativeRequest();
    else
        i2cRequest();
}

QString cPADP_AUX_FWData::hexPairs(int from) const
{
    QString text;
    char pair[4];
    for (int i = from; i < m_iCount && i < kMaxBytes; ++i) {
        std::snprintf(pair, sizeof pair, "%02X ", m_buffer[i]);
        text += QLatin1String(pair);
    }
    return text;
}

// Packs the byte 3, the first four transaction bytes padded with zeros, and a data cell of the
// whole transaction. Must run before EmitRecord copies the record.
void cPADP_AUX_FWData::setRaw()
{
    QByteArray cell;
    cell.append(char(3));
    for (int i = 0; i < 4; ++i)
        cell.append(char(i < m_iCount ? m_buffer[i] : 0));
    cell.append(PAMakeDataCell(m_buffer, uint16_t(m_iCount)));
    m_record.m_cells[8] = cell;
}

// Bytes 90 01 00 0F decode to command 9, address 0x00100 and length 16, as the length byte holds
// one less than the count. Missing bytes read as 0, and their cells stay empty. m_uAddress and
// m_iNativeKind are kept for the reply.
void cPADP_AUX_FWData::nativeRequest()
{
    const auto at = [this](int i) { return i < m_iCount ? uint32_t(m_buffer[i]) : 0u; };
    m_bPendingI2C = false;
    m_uCommand = at(0) >> 4;
    m_uAddress = (at(0) & 0xF) << 16 | at(1) << 8 | at(2);
    m_iLength = int(at(3)) + 1;
    PAReportRecord &r = m_record;
    r.m_u8Flags = uint8_t((r.m_u8Flags & 0xF0) | kRequestColour);
    r.m_cells[0] = QStringLiteral("Request");
    if (m_uCommand == 8) {
        m_iNativeKind = 0;
        r.m_cells[1] = QStringLiteral("%1 (%2)").arg(QLatin1String(DPAuxCommandTable[6].name)).arg(8);
    } else if (m_uCommand == 9) {
        m_iNativeKind = 1;
        r.m_cells[1] = QStringLiteral("%1 (%2)").arg(QLatin1String(DPAuxCommandTable[7].name)).arg(9);
    } else {
        m_iNativeKind = -1;
        r.m_cells[1] = QStringLiteral("Unknown (%1)").arg(m_uCommand);
    }
    if (cDP_AUXStat *stat = Stat()) {
        // Pending records are not in the store yet, so the next number is the stored count plus
        // the queue length.
        stat->m_iRecord = int32_t(RecordCount() + m_pending.size());
        stat->CountNative(m_uAddress, m_iNativeKind < 0 ? cDP_AUXStat::kUnknown : m_iNativeKind);
    }
    if (m_iCount >= 3)
        r.m_cells[2] = QStringLiteral("%1").arg(m_uAddress, 5, 16, QLatin1Char('0')).toUpper() + QLatin1Char('h');
    if (m_iCount >= 4)
        r.m_cells[3] = QString::number(m_iLength);
    if (m_iCount > 4)
        r.m_cells[4] = hexPairs(4);
    setRaw();
    EmitRecord();
    m_bI2CSeen = false;
    dpcdRows(true);
    // Runs after dpcdRows, whose title lines set the sideband fill level back to 0 and so start a
    // new message.
    sideband();
}

// Looks up the whole first byte in the command table; without a match the kind stays 8 and the row
// shows Unknown with the high nibble.
void cPADP_AUX_FWData::i2cRequest()
{
    m_bPendingI2C = true;
    PAReportRecord &r = m_record;
    r.m_u8Flags = uint8_t((r.m_u8Flags & 0xF0) | kRequestColour);
    r.m_cells[0] = QStringLiteral("Request");
    const uint8_t b0 = m_buffer[0];
    const uint32_t high = b0 >> 4;
    r.m_cells[1] = QStringLiteral("Unknown (%1)").arg(high);
    int kind = 8;
    for (int i = 0; i < m_iCommandRows && i < kDPAuxRequestRows; ++i)
        if (b0 == DPAuxCommandTable[i].command) {
            kind = DPAuxCommandTable[i].index;
            if (high < 8)
                r.m_cells[1] = QStringLiteral("%1 (%2)").arg(QLatin1String(DPAuxCommandTable[i].name)).arg(high);
        }
    if (cDP_AUXStat *stat = Stat()) {
        stat->m_iRecord = int32_t(RecordCount() + m_pending.size());
        stat->CountI2C(kind);
    }
    r.m_cells[4] = hexPairs(1);
    if (kind == 0 || kind == 3)
        for (int i = 1; i < m_iCount; ++i)
            m_edidRequest.Add(m_buffer[i]);
    setRaw();
    EmitRecord();
    edidRows(m_edidRequest);
    // Keeps the reply to this request from being decoded as DPCD data at the last native address.
    m_bI2CSeen = true;
}

// Bits 5 and 4 of byte 0 hold the AUX code, bits 7 and 6 the I2C code. After an I2C request the
// I2C code is shown only if the AUX code is 0: 0x20 shows AUX code 2, 0x40 shows I2C code 1.
void cPADP_AUX_FWData::reply()
{
    PAReportRecord &r = m_record;
    r.m_u8Flags = uint8_t((r.m_u8Flags & 0xF0) | kReplyColour);
    r.m_cells[0] = QStringLiteral("Reply");
    const uint8_t b0 = m_buffer[0];
    m_uAuxReply = (b0 >> 4) & 3;
    m_uI2CReply = (b0 >> 6) & 3;
    cDP_AUXStat *stat = Stat();
    if (stat)
        stat->m_iRecord = int32_t(RecordCount() + m_pending.size());
    if (m_bPendingI2C) {
        r.m_cells[1] = QLatin1String(m_uAuxReply ? DPAuxAuxReplyName(m_uAuxReply) : DPAuxI2CReplyName(m_uI2CReply));
        if (stat)
            stat->CountReply(b0, 1);
    } else {
        r.m_cells[1] = QLatin1String(DPAuxAuxReplyName(m_uAuxReply));
        if (stat)
            stat->CountReply(m_uAuxReply, 0);
    }
    r.m_cells[4] = hexPairs(1);
    if (m_bPendingI2C && m_uI2CReply == 0)
        for (int i = 1; i < m_iCount; ++i)
            m_edidReply.Add(m_buffer[i]);
    setRaw();
    EmitRecord();
    dpcdRows(false);
    edidRows(m_edidReply);
}

// A native write has its data in the request from byte 4, a read in the reply from byte 1. The
// reply 00 77 77 to a read of 0x00202 gives 77 for 0x00202 and 77 for 0x00203.
void cPADP_AUX_FWData::dpcdRows(bool fromRequest)
{
    if (!m_bDetail || m_bI2CSeen)
        return;
    if (m_iNativeKind != (fromRequest ? 0 : 1))
        return;
    const int start = fromRequest ? 4 : 1;
    RowSink sink(*this);
    for (int pos = start; pos < m_iCount && pos < kMaxBytes; ++pos)
        DpAuxDecodeDpcdByte(m_dpcd, m_uAddress + uint32_t(pos - start), m_buffer[pos], sink);
}

// Takes addresses 0x01000 to 0x01FFF. A long message arrives as several writes, so bytes are
// appended to m_sideband and the rows are built again from what has been gathered so far.
void cPADP_AUX_FWData::sideband()
{
    if (!m_bDetail || ((m_uAddress >> 12) & 0xFF) != 0x01)
        return;
    if (m_iSideband == 0)
        std::memset(m_sideband, 0, sizeof m_sideband);
    for (int pos = 4; pos < m_iCount && m_iSideband < kDpAuxSidebandSlots; ++pos)
        m_sideband[m_iSideband++] = m_buffer[pos];
    m_record.m_cells[4] = QVariant();
    m_record.m_cells[5] = QVariant();
    SidebandRowSink sink(*this);
    DpAuxSidebandRows(m_sideband, m_iSideband, sink);
}

void cPADP_AUX_FWData::edidRows(DpAuxEdidCollector &collector)
{
    if (!collector.Full())
        return;
    jx::edid::EdidDecoderState state;
    std::vector<jx::edid::EdidRow> rows;
    jx::edid::WalkEdidBlock(state, rows, collector.bytes, 128, 0);
    // Lets the header search start over for the next block; the decoded rows no longer need the
    // bytes.
    collector.position = 0;
    char offset[16];
    for (const jx::edid::EdidRow &row : rows) {
        if (row.value.empty())
            continue;
        std::snprintf(offset, sizeof offset, "0x%02X", unsigned(std::max(row.offset, 0)));
        m_record.m_cells[2] = QLatin1String(offset);
        m_record.m_cells[5] = QString::fromStdString(row.title);
        m_record.m_cells[6] = QString::fromStdString(row.value);
        EmitRecord();
    }
}

// Queues a copy of m_record by time. With 10, 20 and 30 pending, a record of 25 goes before 30,
// while one of 30 goes to the end, so rows with a transaction's time keep their order.
void cPADP_AUX_FWData::EmitRecord()
{
    const uint64_t t = m_record.m_u64Time;
    if (m_pending.empty() || t >= m_pending.back().m_u64Time) {
        m_pending.push_back(m_record);
    } else {
        // Behind the last pending record that is earlier; at the front when none is.
        auto it = m_pending.end();
        while (it != m_pending.begin() && std::prev(it)->m_u64Time >= t)
            --it;
        m_pending.insert(it, m_record);
    }
    // Keeps the queue below 512 by storing the oldest; a late event can be sorted only among the
    // records still queued.
    while (int(m_pending.size()) >= kPendingLimit) {
        toStore(m_pending.front());
        m_pending.pop_front();
    }
    // Cell 8 and the flags survive, so follow-up rows carry the raw data and colour of their
    // transaction.
    for (int i = 0; i < 8; ++i)
        m_record.m_cells[i] = QVariant();
    m_record.m_u64Time = m_u64Sync;
}

// Judges the word last decoded against the previous HPD edge. After a falling edge at 10 ms, a
// rise at 10.5 ms gives an IRQ_HPD event of 500us dated 10 ms; a rise at 13 ms gives an unplug
// dated 10 ms and a plug dated 13 ms. A low of 0.25 ms or less gives just the plug.
void cPADP_AUX_FWData::hpdEvaluation()
{
    const uint8_t *block = Param();
    if (!block || block[P::kHpdEnabled] == 0)
        return;
    const uint64_t now = Time();
    if (!m_bUnplugReported && now >= m_u64HpdEdge && now - m_u64HpdEdge >= kUnplugPs) {
        eventRecord(m_u64HpdEdge, QStringLiteral("Hot Unplug Event"), kUnplugColour);
        m_bInitial = false;
        m_bUnplugReported = true;
    }
    if (!m_w.hpdEdge)
        return;
    if (!m_w.hpdLevel) {
        m_u64HpdEdge = now;
        m_bUnplugReported = false;
        m_bInitial = false;
        return;
    }
    const uint64_t d = now >= m_u64HpdEdge ? now - m_u64HpdEdge : 0;
    if (d > kIrqMinPs && d < kUnplugPs) {
        eventRecord(m_u64HpdEdge, QStringLiteral("IRQ_HPD Event(%1)").arg(durationText(d)), kIrqColour);
    } else {
        // Applies when no edge came before, so m_u64HpdEdge is still 0 and the unplug is dated
        // there. After a falling edge the first test has already reported it.
        if (m_bInitial && d >= kUnplugPs)
            eventRecord(m_u64HpdEdge, QStringLiteral("Hot Unplug Event"), kUnplugColour);
        eventRecord(now, QStringLiteral("Hot Plug/Re-plug Event"), kPlugColour);
    }
    m_u64HpdEdge = now;
    m_bUnplugReported = m_w.hpdLevel != 0;
    m_bInitial = false;
}

// ---- Detail text ---------------------------------------------------------------------------

namespace {

QString cellText(const PAReportRecord *r, int i) { return r ? r->m_cells[i].toString() : QString(); }

// Event and follow-up rows leave cell 0 empty; pairs of spaces are removed so that a cell of mere
// indent counts as empty too.
bool isTransactionRow(const PAReportRecord *r)
{
    return r && !cellText(r, 0).replace(QLatin1String("  "), QString()).isEmpty();
}

} // namespace

// Walks back at most 49 rows to the transaction the row belongs to, then at most 50 more to the
// one before. A reply carries no address, so its request supplies it: "00202h" loses the h and is
// read as hex 0x202.
QString DPAuxDetailText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, const QByteArray &data,
                        int64_t row)
{
    QString owningSync, previousCommand, previousAddress;
    if (store && row >= 0 && uint64_t(row) < store->GetCount()) {
        int64_t i = row;
        const int64_t lowest = std::max<int64_t>(0, row - 49);
        for (; i >= lowest; --i)
            if (isTransactionRow(store->GetAt(uint64_t(i))))
                break;
        if (i >= lowest) {
            owningSync = cellText(store->GetAt(uint64_t(i)), 0);
            for (int64_t j = i - 1; j >= 0 && j >= i - 50; --j) {
                const PAReportRecord *p = store->GetAt(uint64_t(j));
                if (isTransactionRow(p)) {
                    previousCommand = cellText(p, 1);
                    previousAddress = cellText(p, 2).remove(QLatin1Char('h'));
                    break;
                }
            }
        }
    }
    const QByteArray bytes = data.left(64);
    const auto at = [&bytes](int i) { return i < bytes.size() ? uint32_t(uint8_t(bytes[i])) : 0u; };
    bool dpcd = true;
    const bool isReply = owningSync.contains(QLatin1String("Reply"));
    if (owningSync.contains(QLatin1String("Request")) && !(at(0) & 0x80))
        dpcd = false;
    else if (isReply)
        dpcd = previousCommand.contains(QLatin1String("Native"));
    uint32_t address = 0;
    int start = 4;
    if (isReply) {
        address = previousAddress.trimmed().toUInt(nullptr, 16);
        start = 1;
    } else if (bytes.size() >= 3) {
        address = (at(0) & 0xF) << 16 | at(1) << 8 | at(2);
    }
    QString text = PAHexDumpText(bytes, 8, 0, QStringLiteral("[Raw Data]"), true, 0) + QStringLiteral("\n\n");
    if (dpcd && bytes.size() > start) {
        auto *r = session ? static_cast<cPADP_AUX_FWData *>(session->m_pFwData.get()) : nullptr;
        // A copy, so decoding for display leaves the reader's own context as it was.
        DpAuxDpcdContext context = r ? r->DpcdContext() : DpAuxDpcdContext();
        text += DpAuxDpcdText(context, address, reinterpret_cast<const uint8_t *>(bytes.constData()) + start,
                              std::min<int>(bytes.size(), 256) - start);
    }
    return text;
}

void DPAuxGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t, const QByteArray &data,
                      const QModelIndex &index, QString &out)
{
    out += PAWrapCourierHtml(DPAuxDetailText(session, store, data, index.row()));
}
