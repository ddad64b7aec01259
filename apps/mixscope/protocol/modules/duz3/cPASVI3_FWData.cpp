/*
 * Turns the capture words of the SVD and SVT lines into report records. RunProtocolDecode pulls
 * words and ParseWord sends each to svdWord or svtWord, which collect bytes, CRC and errors into
 * one open packet per line. A finished packet becomes a record with a serialized DUZ3Blob in its
 * last cell and waits in a queue for its line. EmitRecord merges the two queues by start time,
 * adds the records to the report and feeds the statistics. Packet, queue and address state lives
 * on between calls, so a new capture has to begin with mode 3, which runs PrepareCapture.
 */
#include "apps/mixscope/protocol/modules/duz3/cPASVI3_FWData.h"

#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Stat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <QDataStream>
#include <QIODevice>

#include <cstdio>

namespace B = PAParamBlock;
namespace P = DUZ3ParamBlock;

namespace {

// Each entry gives a field's top bit and its width: line is bit 16, error bits 15 to 11, kind bits
// 10 to 8 and data bits 7 to 0. The array is static so that the returned pointer outlives the
// call, and the next call on the same thread fills it again.
const CaptureWordField *duz3LayoutOf(DUZ3WordFields &f)
{
    static thread_local CaptureWordField list[6];
    list[0] = {&f.unused, 23, 7, 0, 0};
    list[1] = {&f.line, 16, 1, 0, 0};
    list[2] = {&f.error, 15, 5, 0, 0};
    list[3] = {&f.kind, 10, 3, 0, 0};
    list[4] = {&f.data, 7, 8, 0, 0};
    list[5] = {};
    return list;
}

QString fmt(const char *format, unsigned value)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

// Codes 1 to 17 are named by the record-type table; the five-bit field can carry more, which
// the table would name with unrelated entries.
QVariant errorCell(int32_t error)
{
    if (error == 0)
        return QVariant();
    // Code 1 gives entry 25 and code 17 entry 41. Entry 42 is where the global command names used
    // by svdRecord begin, hence the upper limit.
    if (error >= 1 && error <= 17)
        return QVariant(uint32_t(24 + error));
    return QString::fromLatin1("Unknown Error (%1)").arg(error);
}

constexpr const char *kCompleted = "Completed Telemetry Stream";
constexpr const char *kOrderError = "Stop analyzing due to address order error.";

} // namespace

// The layout is fixed at 26 bytes: the format number 4, the trigger flag and six big-endian 32-bit
// integers. Read takes the fields in the same order, so a change here needs the same change there.
QByteArray DUZ3Blob::Write() const
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::BigEndian);
    s << quint8(4) << quint8(trigger ? 1 : 0) << qint32(kind) << qint32(address) << qint32(value) << qint32(crc)
      << qint32(error) << qint32(clocks);
    return bytes;
}

bool DUZ3Blob::Read(const QByteArray &bytes, DUZ3Blob &out)
{
    out = DUZ3Blob();
    if (bytes.isEmpty() || uint8_t(bytes[0]) != 4)
        return false;
    // Short input is filled up with zeros to 26 bytes, so fields missing at the end read as 0
    // instead of failing; extra bytes are ignored. Only an empty array or another format number is
    // refused, and out then holds its defaults.
    QByteArray full = bytes.left(26);
    full.append(QByteArray(26 - full.size(), '\0'));
    QDataStream s(full);
    s.setByteOrder(QDataStream::BigEndian);
    quint8 version = 0, trigger = 0;
    qint32 f[6] = {};
    s >> version >> trigger;
    for (qint32 &v : f)
        s >> v;
    out.trigger = trigger != 0;
    out.kind = f[0];
    out.address = f[1];
    out.value = f[2];
    out.crc = f[3];
    out.error = f[4];
    out.clocks = f[5];
    return true;
}

cPASVI3_FWData::cPASVI3_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount), m_pModel(std::make_unique<DUZ3RegisterMap>())
{
    // Binds the layout to the fields of m_w, which is where ParseWord picks up the current word.
    SetWordLayout(duz3LayoutOf(m_w));
}

cPASVI3_FWData::~cPASVI3_FWData() = default;

cDUZ3Stat *cPASVI3_FWData::Stat() const
{
    // The cast is unchecked: a session that runs this decoder must hold a cDUZ3Stat in m_pStat.
    // Callers have to expect null.
    return Session() ? static_cast<cDUZ3Stat *>(Session()->m_pStat.get()) : nullptr;
}

const uint8_t *cPASVI3_FWData::Block() const { return Session() ? Session()->GetParamData() : nullptr; }

// Names a three-bit telemetry index. An index outside 0 to 7, an unknown revision, or in revision
// 1 an unknown regulator type gives an empty string. The type has no influence in revision 0.
QString cPASVI3_FWData::TelemetryName(int revision, int vrType, int index)
{
    static const char *const kCommon[6] = {"Output Current", "Output Voltage", "Temp. 1",
                                           "Temp. 2",        "Input Current",  "Input Voltage"};
    if (index < 0 || index > 7)
        return QString();
    if (revision != 0 && revision != 1)
        return QString();
    if (revision == 1 && vrType != 0 && vrType != 1)
        return QString();
    if (index < 6)
        return QString::fromLatin1(kCommon[index]);
    // The first six names are common to both revisions; index 6 is the one that depends on
    // revision and regulator type.
    if (index == 7 || revision == 0)
        return QStringLiteral("Undefined");
    return vrType == 0 ? QStringLiteral("System Power") : QStringLiteral("Underfined");
}

void cPASVI3_FWData::PrepareCapture(int64_t length)
{
    uint8_t *block = Session() ? Session()->GetParamData() : nullptr;
    Prepare(length, block && block[B::kLaSideCapture] != 0, 17, true);
    if (block)
        P::MarkLayoutCurrent(block);
    // Without a parameter block the decoder works with revision 0 and selected address 1.
    m_pModel->SetRevision(block ? B::Get<int32_t>(block, P::kRevision) : 0);
    m_pModel->SetSVDAddress(block ? block[P::kSelectedAddress] : 1);
    // A capture that ended inside a frame leaves no frame open for the next one.
    m_pModel->SetSVDOpen(false);
    m_pModel->SetSVTOpen(false);
    m_legacy.scaleByte.store(-1, std::memory_order_relaxed);
    m_svd = Packet();
    m_svt = Packet();
    m_iLastHeader = -1;
    m_bStop = false;
    m_svdPending.clear();
    m_svtPending.clear();
    // Runs after Prepare, so that the statistics start from the record count the new capture
    // begins with.
    if (cDUZ3Stat *stat = Stat()) {
        stat->ResetTree();
        stat->m_iRecord = int32_t(RecordCount());
    }
}

// Mode 3 starts a capture and mode 0 writes out what is still waiting; other modes just decode the
// given data. Returns the running record counter, or 0 when the session has another decoder or the
// source is refused.
int cPASVI3_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int mode)
{
    auto *r = dynamic_cast<cPASVI3_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (mode == 3)
        r->PrepareCapture(length);
    r->ClearBlockState();
    if (mode == 0) {
        // Forces out the queued records even if a frame is still open, since ParseWord would
        // otherwise hold them until both lines are closed.
        r->EmitRecord();
        r->Flush();
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    }
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

bool cPASVI3_FWData::ParseWord()
{
    const uint32_t k = m_w.kind, e = m_w.error, d = m_w.data;
    // A word with neither kind nor error carries nothing for either line.
    if (k == 0 && e == 0)
        return true;
    if (m_w.line)
        svdWord(k, e, d, Time());
    else
        svtWord(k, e, d, Time());
    // Records may go out only while both lines are idle. If an SVT frame opens at 100 and an SVD
    // frame runs from 120 to 140, the SVD record has to wait, because the SVT frame can still
    // deliver a record with an earlier time.
    if (!m_pModel->IsSVDOpen() && !m_pModel->IsSVTOpen())
        EmitRecord();
    return true;
}

// Collects one SVD frame, from start word to end word, into m_svd. The frame yields exactly one
// record, built at the end word, whatever number of bytes has arrived.
void cPASVI3_FWData::svdWord(uint32_t k, uint32_t e, uint32_t d, uint64_t t)
{
    const uint8_t options = Block() ? Block()[P::kDecodeOptions] : 0;
    if (Trigger())
        m_svd.trigger = true;
    switch (k) {
    case DUZ3Word::kStart:
        m_pModel->SetSVDOpen(true);
        m_svd.start = t;
        m_svd.crc = -1;
        m_svd.value = 0;
        m_svd.count = 0;
        m_svd.error = 0;
        m_svd.clocks = 0;
        // With the start-up clock check switched off, an error on the start word is dropped. With
        // it on, code 14 brings the clock count in the upper four data bits.
        if (!(options & P::kOptSvcInitCheck))
            e = 0;
        else if (e == 14)
            m_svd.clocks = int32_t((d >> 4) & 0xF);
        break;
    case DUZ3Word::kByte:
        if (m_svd.count < 3) {
            // The first byte goes to bits 23 to 16, the next two below it: 83, 0A, 00 become
            // 830A00. Bytes after the third are ignored, which also keeps the shift from going
            // negative.
            m_svd.value |= d << (16 - 8 * m_svd.count);
            ++m_svd.count;
        }
        break;
    case DUZ3Word::kCrc:
        m_svd.crc = int32_t(d & 7);
        break;
    case DUZ3Word::kEnd:
        svdRecord();
        m_svd = Packet();
        m_pModel->SetSVDOpen(false);
        break;
    default:
        break;
    }
    // Later errors replace earlier ones in the same frame. The test for an open frame keeps an
    // error between frames out of the fresh packet.
    if (m_pModel->IsSVDOpen() && e != 0)
        m_svd.error = int32_t(e);
}

// Closes the SVT frame and empties the packet. With count 0 and expected 1 the packet counts as
// incomplete, so an end word that follows directly produces no record.
void cPASVI3_FWData::resetSvtPacket()
{
    m_svt.trigger = false;
    m_svt.expected = 1;
    m_svt.value = 0;
    m_svt.count = 0;
    m_svt.crc = -1;
    m_svt.error = 0;
    m_svt.clocks = 0;
    m_pModel->SetSVTOpen(false);
    m_svt.start = 0;
}

// Unlike an SVD frame, an SVT frame can hold several packets of one to three bytes, so the packet
// limits are worked out here from the first byte of each packet.
void cPASVI3_FWData::svtWord(uint32_t k, uint32_t e, uint32_t d, uint64_t t)
{
    const uint8_t options = Block() ? Block()[P::kDecodeOptions] : 0;
    if (Trigger())
        m_svt.trigger = true;
    switch (k) {
    case DUZ3Word::kStart:
        // Forgetting the last header lets the stream begin at any address; the order is checked
        // from the second header on.
        m_iLastHeader = -1;
        m_bStop = false;
        if ((d & 3) == 2) {
            if (!(options & P::kOptTlmWaitCheck))
                e = 0;
            else if (e == 16)
                m_svt.clocks = int32_t((d >> 4) & 0xF);
        }
        m_pModel->SetSVTOpen(true);
        break;
    case DUZ3Word::kByte:
        // After an address order error the remaining bytes of the stream are skipped until the
        // next start or end word.
        if (m_bStop)
            break;
        // A full packet is written only when the next byte arrives, or at the end word, so that a
        // CRC word following its last byte still belongs to it.
        if (m_svt.count == m_svt.expected) {
            m_bStop = svtRecord(m_svt.value, m_svt.crc);
            m_svt.error = 0;
            m_svt.clocks = 0;
            m_svt.crc = -1;
            m_svt.value = 0;
            m_svt.count = 0;
            m_svt.expected = 1;
            m_svt.trigger = false;
            m_svt.start = 0;
        }
        if (m_svt.count == 0) {
            // First bytes 80 to 9F open a two-byte packet and A0 to BF a three-byte one; any other
            // value stands alone.
            m_svt.expected = (d >> 6) == 2 ? 2 + int((d >> 5) & 1) : 1;
            m_svt.start = t;
        }
        if (m_svt.count < m_svt.expected) {
            m_svt.value |= d << (16 - 8 * m_svt.count);
            ++m_svt.count;
        }
        break;
    case DUZ3Word::kSlaveCount:
        m_svt.start = t;
        slaveCountRecord(d & 0x7F);
        m_svt.value = 0;
        m_svt.error = 0;
        m_svt.clocks = 0;
        m_pModel->SetSVTOpen(false);
        m_svt.start = 0;
        break;
    case DUZ3Word::kCrc:
        m_svt.crc = int32_t(d & 7);
        break;
    case DUZ3Word::kAckEnd:
        m_svt.start = t;
        // Moves the two response bits to 21 and 20 with the top bits left at 00, the form
        // svtRecord takes for an acknowledgement. It has no CRC, hence -1.
        if (!m_bStop)
            svtRecord((d & 3) << 20, -1);
        resetSvtPacket();
        break;
    case DUZ3Word::kEnd:
        // Writes the last packet, which no further byte has pushed out. A packet cut off before
        // its expected length is dropped.
        if (m_svt.count == m_svt.expected && !m_bStop)
            svtRecord(m_svt.value, m_svt.crc);
        m_bStop = false;
        resetSvtPacket();
        break;
    default:
        break;
    }
    if (e != 0) {
        // Codes 15 and 16 count only while their own check is switched on, and the data then is
        // the number of clocks. Otherwise they are cleared to 0; other codes pass unchanged.
        const bool ackCheck = e == 15 && (options & P::kOptAckWaitCheck);
        const bool tlmCheck = e == 16 && (options & P::kOptTlmWaitCheck);
        if (ackCheck || tlmCheck) {
            m_svt.clocks = int32_t(d);
        } else if (e == 15 || e == 16) {
            m_svt.clocks = 0;
            e = 0;
        }
        m_svt.error = int32_t(e);
    }
}

void cPASVI3_FWData::svdRecord()
{
    // Cells 0 to 11 are columns 1 to 12: DIR, PACKET TYPE, ADDR, CMD(TEL) TYPE, VID/PSI,
    // TYPE/INDEX/OFFSET, DATA, ACK, CRC, Error, Information, Raw data.
    PAReportRecord r;
    DUZ3Blob blob;
    const uint32_t v = m_svd.value & 0xFFFFFF;
    uint8_t colour = 4;
    r.m_u64Time = m_svd.start;
    r.m_cells[0] = 18;
    // The highest set bits select the packet form. With bit 23 set, bits 22 to 17 are the address
    // and 16 to 8 the VID: 830A00 gives address 1 and VID 10A.
    if (v & 0x800000) {
        blob.kind = 1;
        blob.address = int32_t((v >> 17) & 0x3F);
        // Remembered because commands 1 to 4 carry no address and apply to the one selected last,
        // even in an earlier frame.
        m_pModel->SetSVDAddress(blob.address);
        r.m_cells[1] = 8;
        r.m_cells[4] = fmt("%03X", (v >> 8) & 0x1FF);
        colour = 8;
    } else if (v & 0x400000) {
        blob.kind = 2;
        blob.address = int32_t((v >> 16) & 0x3F);
        m_pModel->SetSVDAddress(blob.address);
        r.m_cells[1] = 9;
    } else {
        const uint32_t command = (v >> 19) & 7;
        if (command >= 1 && command <= 4)
            blob.address = m_pModel->GetSVDAddress();
        r.m_cells[1] = command == 7 || (command >= 1 && command <= 4) ? int(command) : 0;
        switch (command) {
        case 1:
            blob.kind = 3;
            r.m_cells[4] = fmt("%X", (v >> 16) & 7);
            break;
        case 2:
            blob.kind = 4;
            r.m_cells[5] = fmt("Reg. Offset (%02X)", (v >> 8) & 0xFF);
            r.m_cells[6] = fmt("%02X", v & 0xFF);
            break;
        case 3:
            blob.kind = 5;
            r.m_cells[5] = fmt("Reg. Offset (%02X)", (v >> 8) & 0xFF);
            break;
        case 4:
            blob.kind = 6;
            r.m_cells[5] = fmt("%X", (v >> 16) & 7);
            break;
        case 7: {
            // Codes 4 and 5 have no kind of their own; their 0 keeps them out of the statistics,
            // while the command type cell is still filled.
            static const int kGlobalKinds[8] = {7, 8, 9, 10, 0, 0, 11, 12};
            const uint32_t code = (v >> 16) & 7;
            blob.kind = kGlobalKinds[code];
            r.m_cells[3] = int(42 + code);
            if (code == 2)
                r.m_cells[10] = QStringLiteral("Enable CRC Verification");
            else if (code == 3)
                r.m_cells[10] = QStringLiteral("Disable CRC Verification");
            break;
        }
        default:
            blob.kind = 0;
            colour = 7;
            break;
        }
    }
    if (blob.address >= 0)
        r.m_cells[2] = blob.address;
    if (m_svd.crc >= 0)
        r.m_cells[8] = m_svd.crc;
    r.m_cells[9] = errorCell(m_svd.error);
    blob.trigger = m_svd.trigger;
    blob.value = int32_t(v);
    blob.crc = m_svd.crc;
    blob.error = m_svd.error;
    blob.clocks = m_svd.clocks;
    r.m_cells[11] = blob.Write();
    // Any error sets the colour to 0, whatever the packet type; the trigger mark is combined with
    // it as a separate flag.
    r.m_u8Flags = uint8_t((m_svd.error != 0 ? 0 : colour) | (m_svd.trigger ? PAReportRecord::kTriggerMark : 0));
    m_svdPending.emplace_back(m_svd.start, std::move(r));
}

// Builds the record for one SVT packet, whose first byte sits in bits 23 to 16, and queues it.
// Returns true on an address order error, which the caller keeps in m_bStop to skip the rest of
// the stream.
bool cPASVI3_FWData::svtRecord(uint32_t value, int32_t crc)
{
    PAReportRecord r;
    DUZ3Blob blob;
    const uint32_t v = value & 0xFFFFFF;
    int32_t error = m_svt.error;
    bool orderError = false;
    bool informed = false;
    uint8_t colour = 7;
    r.m_u64Time = m_svt.start;
    r.m_cells[0] = 19;
    switch ((v >> 22) & 3) {
    case 0: {
        const uint32_t response = (v >> 20) & 3;
        blob.kind = 13;
        r.m_cells[1] = 11;
        r.m_cells[7] = int(20 + response);
        colour = response == 1 ? 9 : 7;
        break;
    }
    case 3: {
        blob.kind = 14;
        blob.address = int32_t((v >> 16) & 0x3F);
        r.m_cells[1] = 14;
        // Headers must count down by one: 3, 2, 1, 0 is accepted, while 3 followed by 1 is an
        // order error. After address 0 no further header can fit. The faulty header is still
        // recorded, but without its CRC and error code.
        if (m_iLastHeader >= 0 && blob.address != m_iLastHeader - 1) {
            orderError = true;
            crc = -1;
            error = 0;
        }
        colour = orderError ? 7 : 8;
        m_iLastHeader = blob.address;
        m_pModel->SetSVTAddress(blob.address);
        informed = true;
        break;
    }
    case 2: {
        blob.address = m_pModel->GetSVTAddress();
        r.m_cells[1] = 13;
        colour = 2;
        informed = true;
        // This is bit 5 of the first byte, the same bit svtWord used for the length: clear means
        // two bytes with a three-bit index and ten data bits, set means three bytes. For 8D 23 the
        // index is 3 and the data 123.
        if (!(v & 0x200000)) {
            blob.kind = 15;
            const uint32_t index = (v >> 18) & 7;
            const uint8_t *b = Block();
            const int revision = b ? B::Get<int32_t>(b, P::kRevision) : 0;
            // Before any header packet has named the regulator, the names of type 0.
            const int type = b && blob.address >= 0 && blob.address < P::kVrCount ? b[P::kVrType + blob.address] : 0;
            r.m_cells[3] = 15;
            r.m_cells[5] = TelemetryName(revision, type, int(index)) + fmt(" (%X)", index);
            r.m_cells[6] = fmt("%03X", (v >> 8) & 0x3FF);
        } else if (((v >> 19) & 3) == 0) {
            blob.kind = 16;
            r.m_cells[3] = 16;
            r.m_cells[5] = fmt("TLM Reg. Index (%X)", (v >> 16) & 7);
            r.m_cells[6] = fmt("%04X", v & 0xFFFF);
        } else if (((v >> 19) & 3) == 3) {
            blob.kind = 17;
            r.m_cells[3] = 17;
            r.m_cells[5] = fmt("Reg. Offset (%02X)", (v >> 8) & 0xFF);
            r.m_cells[6] = fmt("%02X", v & 0xFF);
        } else {
            // The other two sub-types are unknown. Address -1 leaves the address and information
            // cells empty.
            blob.kind = 0;
            blob.address = -1;
        }
        break;
    }
    default:
        blob.kind = 0;
        r.m_cells[1] = 0;
        colour = 7;
        break;
    }
    if (blob.address >= 0)
        r.m_cells[2] = blob.address;
    if (informed) {
        // Address 0 is the last of the countdown, so a header or telemetry packet there marks the
        // stream as completed, unless the order was broken.
        if (blob.address == 0)
            r.m_cells[10] = QString::fromLatin1(orderError ? kOrderError : kCompleted);
        else if (orderError)
            r.m_cells[10] = QString::fromLatin1(kOrderError);
    }
    if (crc >= 0)
        r.m_cells[8] = crc;
    r.m_cells[9] = errorCell(error);
    blob.trigger = m_svt.trigger;
    blob.value = int32_t(v);
    blob.crc = crc;
    blob.error = error;
    blob.clocks = m_svt.clocks;
    r.m_cells[11] = blob.Write();
    r.m_u8Flags = uint8_t((error != 0 ? 0 : colour) | (m_svt.trigger ? PAReportRecord::kTriggerMark : 0));
    m_svtPending.emplace_back(m_svt.start, std::move(r));
    return orderError;
}

// Queues the slave count as a record of kind 18, which lies beyond the kinds the statistics count.
void cPASVI3_FWData::slaveCountRecord(uint32_t count)
{
    PAReportRecord r;
    r.m_u64Time = m_svt.start;
    r.m_cells[0] = 19;
    r.m_cells[1] = 10;
    r.m_cells[6] = fmt("%02X", count);
    r.m_cells[9] = errorCell(m_svt.error);
    r.m_cells[10] = QString::fromLatin1("%1 Slave Device(s)").arg(count);
    DUZ3Blob blob;
    blob.trigger = m_svt.trigger;
    blob.kind = 18;
    blob.value = int32_t(count);
    blob.error = m_svt.error;
    r.m_cells[11] = blob.Write();
    r.m_u8Flags = uint8_t((m_svt.error != 0 ? 0 : 13) | (m_svt.trigger ? PAReportRecord::kTriggerMark : 0));
    m_svtPending.emplace_back(m_svt.start, std::move(r));
}

// Merges the two queues, each already in order of arrival, and empties them. The session may have
// no statistics; the records are added all the same.
void cPASVI3_FWData::EmitRecord()
{
    if (m_svdPending.empty() && m_svtPending.empty())
        return;
    cDUZ3Stat *stat = Stat();
    size_t a = 0, b = 0;
    while (a < m_svdPending.size() || b < m_svtPending.size()) {
        // On equal start times the SVD record goes first.
        const bool takeSvd = b >= m_svtPending.size()
                             || (a < m_svdPending.size() && m_svdPending[a].first <= m_svtPending[b].first);
        PAReportRecord &r = takeSvd ? m_svdPending[a++].second : m_svtPending[b++].second;
        DUZ3Blob blob;
        // The blob is read back from the raw data cell, so whatever queues a record has to fill
        // cell 11, or trigger mark and statistics are lost.
        DUZ3Blob::Read(r.m_cells[11].toByteArray(), blob);
        // Taken before AddRecord, the count equals the index the new record is about to get;
        // trigger mark and statistics both refer to it.
        const uint32_t n = uint32_t(RecordCount());
        AddRecord(r);
        ++Counter();
        if (blob.trigger)
            AddTriggerMark(n);
        if (stat)
            stat->UpdateStatistics(blob, int32_t(n));
    }
    if (stat)
        stat->m_iRecord = int32_t(RecordCount());
    m_svdPending.clear();
    m_svtPending.clear();
}
