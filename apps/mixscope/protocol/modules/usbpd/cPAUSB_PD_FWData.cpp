/*
 * Turns captured line symbols of USB Power Delivery into table rows. RunProtocolDecode feeds a
 * block word by word to ParseWord, which gathers one message's symbols and hands them to
 * EmitRecord; that finds the ordered set, decodes header and body through decodeHeader and
 * handleObject, and adds rows with addRow. Message state lives in members, so a message may run on
 * from one block to the next. PrepareCapture must come first because it resets that state, and
 * FlushPending pushes out what is left. Capability objects are remembered so that later request
 * messages can be shown with the power object they point at.
 */
#include "apps/mixscope/protocol/modules/usbpd/cPAUSB_PD_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <QModelIndex>

#include <cstdio>
#include <cstring>

namespace B = PAParamBlock;
namespace P = USB_PDParamBlock;
using namespace USB_PDSymbols;

namespace {

// The 4b5b data symbols of the USB PD line code, nibble 0 to F.
constexpr uint8_t kCode[16] = {30, 9, 20, 21, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 28, 29};

// Inverse of kCode, indexed by the 5-bit symbol. Entries that are no data symbol stay -1, so
// symbol 30 gives 0, symbol 9 gives 1 and a sync or reset symbol gives -1.
struct NibbleTable
{
    int8_t nibble[32];
    NibbleTable()
    {
        std::memset(nibble, -1, sizeof nibble);
        for (int i = 0; i < 16; ++i)
            nibble[kCode[i]] = int8_t(i);
    }
};

// Built on first use; C++ makes the initialisation of a function-local static thread-safe.
const NibbleTable &nibbles()
{
    static const NibbleTable t;
    return t;
}

// The row index is the result of OrderedSet and has meaning elsewhere: decodeHeader reads port
// roles for 0 and the cable bit for 1 and 2, EmitRecord treats 5 and 6 as resets, and the index
// also selects the name text. Reordering rows breaks all of these.
constexpr uint8_t kSets[7][4] = {{kSync1, kSync1, kSync1, kSync2}, {kSync1, kSync1, kSync3, kSync3},
                                 {kSync1, kSync3, kSync1, kSync3}, {kSync1, kRst2, kRst2, kSync3},
                                 {kSync1, kRst2, kSync3, kSync2},  {kRst1, kRst1, kRst1, kRst2},
                                 {kRst1, kSync1, kRst1, kSync3}};

// The entries point straight into the caller's word struct and level, so both must stay at their
// address while the layout is in use. The list outlives the call, but the next call on the same
// thread rewrites it. An all-zero entry closes it.
const CaptureWordField *layoutOf(USB_PDWordFields &f, uint32_t &level)
{
    static thread_local CaptureWordField list[7];
    list[0] = {&f.symbol, 4, 5, 0, 0};
    list[1] = {&f.end, 5, 1, 0, 0};
    list[2] = {&f.start, 6, 1, 0, 0};
    list[3] = {&f.valid, 7, 1, 0, 0};
    list[4] = {&f.error, 10, 3, 0, 0};
    list[5] = {&level, 27, 16, 0, 0};
    list[6] = {};
    return list;
}

QString fmt(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The printf attribute on the declaration lets the compiler check the arguments. Text beyond 255
// characters is cut by vsnprintf, so this suits short pieces only.
QString fmt(const char *format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return QString::fromLatin1(buffer);
}

} // namespace

uint8_t USB_PDSymbols::Encode(int nibble) { return kCode[nibble & 15]; }
// A symbol that carries no data reads as nibble 0, the same as symbol 30, so callers can't tell a
// damaged nibble from a real zero by the result.
int USB_PDSymbols::Decode(uint8_t symbol)
{
    const int n = nibbles().nibble[symbol & 31];
    return n < 0 ? 0 : n;
}

cPAUSB_PD_FWData::cPAUSB_PD_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    // The layout holds the address of m_w, which is why PrepareCapture resets it by assignment
    // instead of replacing the object.
    SetWordLayout(layoutOf(m_w, SampleValue()));
}

cPAUSB_PD_FWData::~cPAUSB_PD_FWData() = default;

// The cast is unchecked: the session's m_pStat has to be a cUSB_PDStat. The result may be null,
// and callers test for it.
cUSB_PDStat *cPAUSB_PD_FWData::Stat() const
{
    return Session() ? static_cast<cUSB_PDStat *>(Session()->m_pStat.get()) : nullptr;
}

const uint8_t *cPAUSB_PD_FWData::params() const { return Session() ? Session()->GetParamData() : nullptr; }

// Mirrors the number of stored rows into the statistics; it has to follow whatever adds rows, or
// the two drift apart.
void cPAUSB_PD_FWData::refreshRecordCount()
{
    if (cUSB_PDStat *s = Stat())
        s->m_iRecord = int32_t(RecordCount());
}

// Three matching symbols of four are enough, so one damaged symbol is tolerated; fewer than three
// symbols can't match. The lowest index wins a tie: Sync1 Sync1 Sync1 Sync3 agrees in three places
// with sets 0, 1 and 2 and returns 0. 7 means no set was recognised.
int cPAUSB_PD_FWData::OrderedSet(const uint8_t *s, int count)
{
    for (int set = 0; set < 7; ++set) {
        int same = 0;
        for (int i = 0; i < 4 && i < count; ++i)
            same += s[i] == kSets[set][i];
        if (same >= 3)
            return set;
    }
    return 7;
}

// Maps a message code from decodeHeader to a colour number that must fit in the low four flag
// bits. Header codes run from 16 to 111 and each of them is covered by a branch, so 15 is left for
// values outside that range.
int cPAUSB_PD_FWData::ColourOf(int c)
{
    if (c == 16 || c == 32 || (c >= 41 && c <= 48) || c == 61 || c == 62 || (c >= 64 && c <= 80)
        || (c >= 99 && c <= 109) || c == 111)
        return 6;
    if (c == 20)
        return 1;
    if ((c >= 17 && c <= 19) || c == 21 || c == 22 || (c >= 25 && c <= 31) || c == 35)
        return 2;
    if (c == 23 || c == 24 || c == 33 || c == 34 || (c >= 36 && c <= 40))
        return 8;
    if ((c >= 49 && c <= 54) || (c >= 56 && c <= 60))
        return 3;
    if (c == 55 || c == 63)
        return 9;
    if (c == 83 || c == 84 || c == 86)
        return 13;
    if (c == 81 || c == 82 || c == 85 || (c >= 87 && c <= 98) || c == 110)
        return 4;
    return 15;
}

void cPAUSB_PD_FWData::PrepareCapture(int64_t length)
{
    const uint8_t *b = params();
    Prepare(length, b && b[P::kHeaderFlag] != 0, 11, true);
    refreshRecordCount();
    m_w = USB_PDWordFields{};
    m_bActive = m_bEnd = false;
    m_iCount = 0;
    std::memset(m_times, 0, sizeof m_times);
    std::memset(m_kinds, 0, sizeof m_kinds);
    m_iCapCount = 0;
    m_bCapComplete = false;
    for (int i = 0; i < 15; ++i)
        m_source[i] = m_sink[i] = PowerEntry{};
    // The count drops to zero ahead of the slots, because readers use it to decide how many slots
    // hold a value.
    m_iSvids.store(0, std::memory_order_release);
    for (auto &svid : m_svids)
        svid.store(0, std::memory_order_relaxed);
    m_iChunkCounter = 0;
    // Makes the next completed message carry the bit rate again.
    m_bFirstRecord = false;
    m_iColour = 15;
    m_bLastWasSource = true;
    m_error.clear();
}

void cPAUSB_PD_FWData::FlushPending()
{
    Flush();
    // A message whose end was never seen is still in the symbol buffer here; without this it would
    // be lost.
    if (m_iCount > 0) {
        EmitRecord();
        m_iCount = 0;
    }
    uint8_t *b = Session() ? Session()->GetParamData() : nullptr;
    const int svids = SvidCount();
    // The collected SVIDs go to the parameter block as a count followed by 32-bit values four
    // bytes apart, and only when the kVdm parameter is set, the same condition under which
    // handleObject collects them.
    if (b && b[P::kVdm] && svids > 0) {
        B::Put<uint32_t>(b, P::kSvidCount, uint32_t(svids));
        for (int i = 0; i < svids; ++i)
            B::Put<uint32_t>(b, P::kSvids + 4 * i, Svid(i));
    }
    refreshRecordCount();
}

// Takes one capture word through a fixed order: start, end, error, overflow, symbol, then emit.
// Start comes first so that an error in the same word belongs to the new message, and the symbol
// is stored before the end is acted on so that a word carrying both keeps its symbol.
bool cPAUSB_PD_FWData::ParseWord()
{
    if (m_w.start) {
        // A new start closes an unfinished message. It must be emitted before the lines below
        // overwrite its error text and start time.
        if (m_iCount > 0) {
            EmitRecord();
            m_iCount = 0;
        }
        m_bActive = true;
        m_bEnd = false;
        m_error.clear();
        m_u64Start = Time();
    }
    if (m_bActive && m_w.end)
        m_bEnd = true;
    // The first error text of a message is kept, later ones don't replace it. Codes above 4 have
    // no text here and only update m_uLastError, so they don't mark the message as failed.
    if (m_w.error) {
        m_uLastError = m_w.error;
        if (m_w.error <= 4 && m_error.isEmpty())
            m_error = jx::pa::TableText(jx::pa::UsbPdErrorNames, int(m_w.error));
    }
    // A full buffer drops the message without a row, and symbols are ignored until the next start.
    // A start word never gets here with a full buffer, since it has just emitted the old message
    // and zeroed the count.
    if (m_iCount >= kMaxSymbols) {
        m_bActive = m_bEnd = false;
        m_iCount = 0;
        return false;
    }
    if (!m_bActive)
        return true;
    if (m_w.valid) {
        m_symbols[m_iCount] = uint8_t(m_w.symbol & 31);
        m_times[m_iCount] = Time();
        ++m_iCount;
    }
    if (m_bEnd) {
        m_bActive = false;
        if (m_iCount > 0) {
            EmitRecord();
            m_iCount = 0;
            m_error.clear();
        }
        // Cleared only after EmitRecord, which reads it to decide on the EOP mark.
        m_bEnd = false;
    }
    return true;
}

// Splits the 16-bit header into cells and the state the object decoding relies on, so it must run
// before handleObject. On set 0, 0x1161 gives one object, message id 0, DFP/SRC, revision cell 12
// + 1 = 13 and code 48 + 1 = 49.
void cPAUSB_PD_FWData::decodeHeader(uint16_t h)
{
    m_bExtended = (h >> 15) & 1;
    m_iObjects = (h >> 12) & 7;
    m_record.m_cells[7] = 8 + int(m_bExtended);
    m_record.m_cells[6] = m_iObjects;
    m_record.m_cells[5] = (h >> 9) & 7;
    m_bRev3 = ((h >> 6) & 3) == 2;
    m_record.m_cells[4] = 12 + ((h >> 6) & 3);
    m_iCable = 0;
    if (m_iSet == 0) {
        m_record.m_cells[2] = QString::fromLatin1((h & 0x20) ? "DFP" : "UFP") + QLatin1Char('/')
                              + QString::fromLatin1((h & 0x100) ? "SRC" : "SNK");
        m_record.m_cells[3] = QVariant();
    } else if (m_iSet == 1 || m_iSet == 2) {
        m_iCable = (h >> 8) & 1;
        m_record.m_cells[3] = 10 + m_iCable;
        m_record.m_cells[2] = QVariant();
    } else {
        m_record.m_cells[2] = m_record.m_cells[3] = QVariant();
    }
    const int t = h & 0x1F;
    // One number space for all messages: 16 + type when there are no objects, otherwise 80 + type
    // for extended messages and 48 + type for the rest. The ordered sets and the small cell values
    // above stay below 16, so the numbers don't overlap.
    m_iCode = m_iObjects == 0 ? 16 + t : (m_bExtended ? 80 + t : 48 + t);
    m_record.m_cells[1] = m_iCode;
    // The object count of the latest capability message is kept for the descriptor of later
    // extended messages.
    if (m_iCode == 49 || m_iCode == 52) {
        m_iLastCapObjects = m_iObjects;
        m_bLastWasSource = m_iCode == 49;
    }
    if (cUSB_PDStat *s = Stat())
        s->CountMessage(m_iCode);
    m_iColour = ColourOf(m_iCode);
    // A failed message keeps flags 0 from EmitRecord instead of its colour.
    if (m_error.isEmpty())
        m_record.m_u8Flags = uint8_t(m_iColour & 15);
}

// Packs five descriptive bytes, a 1 and the object in big-endian order, so 0x0801912C ends in 08
// 01 91 2C. The length is passed explicitly because zero bytes may occur anywhere.
QByteArray cPAUSB_PD_FWData::objectDescriptor(uint32_t v, uint8_t flags, uint8_t b2, uint8_t b3, uint8_t b4) const
{
    const char d[10] = {3, char(flags), char(b2), char(b3), char(b4), 1, char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(d, 10);
}

// The shorter column list has no "Extended Msg Hdr": the cells behind it move up one.
void cPAUSB_PD_FWData::addRow()
{
    const PAColumnTable *columns = Session() ? Session()->m_pColumns.get() : nullptr;
    if (!columns || columns->Count() >= 13) {
        AddRecord(m_record);
        return;
    }
    // The shift is done on a copy, because m_record is still used for the rows that follow.
    PAReportRecord row = m_record;
    for (int i = 8; i < 11; ++i)
        row.m_cells[i] = m_record.m_cells[i + 1];
    row.m_cells[11] = QVariant();
    AddRecord(row);
}

// Adds the row of every object but the last; that one is left to EmitRecord, which appends CRC and
// EOP. A message with three objects thus gives three rows. The header cells and the error text are
// then blanked, so they show on the first row only, and the next row takes the time of its own
// first symbol.
void cPAUSB_PD_FWData::finishObjectRow(uint64_t nextTime)
{
    if (m_iObjects > 1 && m_iObjectCounter != m_iObjects) {
        m_record.m_cells[0] = m_seq;
        addRow();
        refreshRecordCount();
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11})
            m_record.m_cells[i] = QVariant();
        m_record.m_u8Flags = 15;
        m_record.m_u64Time = nextTime;
    }
}

// Chooses the descriptor for one data object by message code and updates the state later objects
// need. k is the object's position in the message; nextTime is the start time for the following
// row.
void cPAUSB_PD_FWData::handleObject(uint32_t v, int k, uint64_t nextTime)
{
    const uint8_t fixedFlags = uint8_t((m_bExtended ? 1 : 0) | (m_iCode == 52 ? 2 : 0));
    const auto put = [&](int kind, uint8_t flags, uint8_t b2, uint8_t b3, uint8_t b4hi) {
        // The last descriptive byte holds two nibbles, b4hi above kind: kind 15 with b4hi 2 gives
        // 0x2F.
        m_record.m_cells[9] = objectDescriptor(v, flags, b2, b3, uint8_t((b4hi << 4) | (kind & 15)));
    };
    // The form of a request depends on the capability it selects: kind 1 gives 5, kind 3 gives 6,
    // and everything else, including positions outside 1 to 8, gives 4.
    const auto requestKind = [&](int p) {
        const int kind = p >= 1 && p <= 8 ? m_kinds[p] : 0;
        return kind == 1 ? 5 : (kind == 3 ? 6 : 4);
    };
    switch (m_iCode) {
    case 49:
    case 52: {
        // A finished list is kept until the next capability object arrives, so that requests in
        // between can still look it up.
        if (m_bCapComplete) {
            m_iCapCount = 0;
            std::memset(m_kinds, 0, sizeof m_kinds);
            m_bCapComplete = false;
        }
        const int kind = int(v >> 30);
        put(kind, kind == 0 ? fixedFlags : 0, uint8_t(m_iCode), 4, 0);
        m_kinds[(m_iCapCount % 8) + 1] = kind;
        // Source objects are stored from index 1, matching the position number in a request: the
        // first one lands in m_source[1]. Sink objects start at 0.
        const int at = m_iCode == 49 ? m_iCapCount + 1 : m_iCapCount;
        if (at >= 0 && at < 15)
            (m_iCode == 49 ? m_source : m_sink)[at] = PowerEntry{v, kind, kind};
        if (++m_iCapCount >= m_iObjects)
            m_bCapComplete = true;
        break;
    }
    case 50: {
        // Bits 30 to 28 hold the position, counted from 1. The text counts from 0, so position 2
        // prints D[1]. Position 0, or one beyond the known list, prints NONE.
        const int p = int((v >> 28) & 7);
        if (m_iCapCount < p || p == 0) {
            put(4, 0, uint8_t(m_iCode), 4, 0);
            m_record.m_cells[11] = QStringLiteral("D[%1]:NONE;").arg(p - 1);
        } else {
            put(requestKind(p), 0, uint8_t(m_iCode), 4, 0);
            const PowerEntry &e = m_source[p < 15 ? p : 0];
            m_record.m_cells[11] = QStringLiteral("D[%1]:%2,%3;")
                                       .arg(p - 1)
                                       .arg(e.object, 8, 16, QLatin1Char('0'))
                                       .arg(e.kind)
                                       .toUpper();
        }
        break;
    }
    case 51:
        put(7, fixedFlags, uint8_t(m_iCode), 4, 0);
        break;
    case 53: case 54: case 55: case 56: case 58: case 59: case 60: {
        // Indexed by code minus 53. The fifth entry belongs to code 57, which has its own case,
        // and only fills the gap.
        static const int kKinds[] = {8, 9, 10, 16, 0, 18, 19, 20};
        if (m_bRev3)
            put(kKinds[m_iCode - 53], 0, uint8_t(m_iCode), 4, 0);
        else
            m_record.m_cells[9] = QVariant();
        break;
    }
    case 57:
        if (!m_bRev3) {
            m_record.m_cells[9] = QVariant();
            break;
        }
        // The first object is a request and is resolved like code 50. A later one is classed by
        // its own top two bits, as capability objects are.
        if (k == 0) {
            const int p = int((v >> 28) & 7);
            put(m_iCapCount >= p && p > 0 ? requestKind(p) : 4, 0, uint8_t(m_iCode), 4, 0);
        } else {
            m_iLastKind = int(v >> 30);
            put(m_iLastKind, 0, uint8_t(m_iCode), 4, 0);
        }
        break;
    case 63:
        // The first object is the VDM header. Its command and SVID decide how the objects after it
        // are read, so they are kept in members and the counter restarts.
        if (k == 0) {
            m_iVdmCommand = int(v & 0x1F);
            m_uVdmSvid = v >> 16;
            m_iVdoCounter = 0;
            const uint8_t *b = params();
            if (b && b[P::kVdm]) {
                bool seen = false;
                const int count = SvidCount();
                for (int i = 0; i < count; ++i)
                    seen = seen || Svid(i) == m_uVdmSvid;
                // At most 64 distinct SVIDs are kept. The slot is written before the count is
                // released, so a thread that reads the count with acquire order finds the slot
                // filled.
                if (!seen && count < 64) {
                    m_svids[count].store(m_uVdmSvid, std::memory_order_relaxed);
                    m_iSvids.store(count + 1, std::memory_order_release);
                }
            }
            put(11, 0, uint8_t(m_iCode), 4, 0);
        } else {
            const int n = m_iVdoCounter;
            const uint8_t svHi = uint8_t(m_uVdmSvid >> 8), svLo = uint8_t(m_uVdmSvid);
            if (m_iVdmCommand == 1) {
                // The product type sits in bits 29 to 27 of the first object after the header, and
                // is needed again as flag bits for objects 3 and 4.
                if (n == 0)
                    m_iProductType = int((v >> 27) & 7);
                uint8_t flags = uint8_t(m_iCable ? 4 : 0);
                if (n == 3 || n == 4)
                    flags |= uint8_t((m_iProductType & 7) << 4);
                put(12, flags, uint8_t(n), 4, 0);
            } else if (m_iVdmCommand == 2) {
                put(13, 0, uint8_t(n), 4, 0);
            } else if (m_iVdmCommand == 3) {
                put(14, svHi, uint8_t(n), svLo, 0);
            } else {
                put(15, svHi, uint8_t(m_iVdmCommand), svLo, uint8_t(n & 15));
            }
            ++m_iVdoCounter;
        }
        break;
    default:
        m_record.m_cells[9] = QVariant();
        break;
    }
    finishObjectRow(nextTime);
}

// Decodes the gathered symbols from left to right. Each stage runs only if the one before found
// enough symbols, and the final row is added when the message is complete or has an error text. A
// message cut short without an error adds no final row, though rows of its earlier objects may
// already be stored.
void cPAUSB_PD_FWData::EmitRecord()
{
    if (m_iCount <= 0)
        return;
    m_record = PAReportRecord{};
    m_record.m_u64Time = m_u64Start;
    const bool failed = !m_error.isEmpty();
    if (failed) {
        m_record.m_u8Flags = 0;
        m_record.m_cells[10] = m_error;
    } else {
        m_record.m_u8Flags = 15;
    }
    m_iObjectCounter = 0;
    m_iVdoCounter = 0;
    m_iCode = 0;

    int pos = 0;
    // Reads nibbles low end first: symbols 9 and 20 are nibbles 1 and 2 and give 0x21. When too
    // few symbols remain, neither the position nor the value changes.
    const auto take = [&](int symbols, uint32_t &value) {
        if (pos + symbols > m_iCount)
            return false;
        value = 0;
        for (int i = 0; i < symbols; ++i)
            value |= uint32_t(Decode(m_symbols[pos + i])) << (4 * i);
        pos += symbols;
        return true;
    };

    m_iSet = OrderedSet(m_symbols, m_iCount);
    pos = m_iCount < 4 ? m_iCount : 4;
    m_seq = jx::pa::TableText(jx::pa::UsbPdValueNames, m_iSet);
    bool complete = false;
    uint32_t header = 0;
    if (take(4, header)) {
        m_seq += fmt(" H:%04X", unsigned(header));
        // Remembers how wide the text is so far, so that the objects on later rows line up under
        // the first one.
        m_iIndent = m_seq.size();
        decodeHeader(uint16_t(header));
        bool body = true;
        if (m_bExtended) {
            uint32_t ext = 0;
            body = take(4, ext);
            if (body) {
                m_seq += fmt(" Ext H:%04X", unsigned(ext));
                m_iIndent = m_seq.size();
                const int chunked = (ext >> 15) & 1, number = (ext >> 11) & 15, request = (ext >> 10) & 1;
                const int size = ext & 0x1FF;
                m_record.m_cells[8] = fmt("Chunked(%d)/Number(%X)/Request(%d)/Size(%X)", chunked, unsigned(number),
                                              request, unsigned(size));
                // The object count covers the two bytes of the extended header as well, hence the
                // minus 2: seven objects leave 26 payload bytes. Without a count, the size field
                // is used.
                const int expected = m_iObjects != 0 ? 4 * m_iObjects - 2 : size;
                if (expected <= 0) {
                    m_record.m_cells[8] = m_record.m_cells[9] = m_record.m_cells[11] = QVariant();
                } else {
                    QByteArray payload;
                    uint32_t byte = 0;
                    // The size is tested before take, otherwise the loop would swallow the first
                    // two CRC symbols.
                    while (payload.size() < expected && take(2, byte)) {
                        m_seq += fmt(payload.isEmpty() ? " D:%02X" : " %02X", unsigned(byte));
                        payload.append(char(byte));
                    }
                    body = payload.size() == expected;
                    if (body) {
                        // The descriptor carries the counter as it stood for this message: the
                        // first chunk 0, then 1 and 2 by turns, which tells the detail where the
                        // chunk's objects lie.
                        const uint8_t flags = uint8_t(1 | (chunked << 1) | (request << 2) | ((m_iChunkCounter & 3) << 3)
                                                      | ((m_iLastCapObjects & 7) << 5));
                        // Layout: 3, flags, payload length in two bytes, code + 128, 1, payload.
                        // With the chunked bit set, no request, counter 0 and seven capability
                        // objects, the flags are 1 + 2 + 224 = 0xE3.
                        QByteArray d;
                        d.append(char(3)).append(char(flags)).append(char(expected >> 8)).append(char(expected & 0xFF));
                        d.append(char(m_iCode + 128)).append(char(1)).append(payload);
                        m_record.m_cells[9] = d;
                        if (m_iCode == 97 || m_iCode == 98)
                            m_iChunkCounter = m_iChunkCounter == 1 ? 2 : 1;
                        if (cUSB_PDStat *s = Stat())
                            s->CountData(m_iCode, true, expected);
                    }
                }
            }
        } else if (m_iObjects > 0) {
            for (int k = 0; k < m_iObjects && body; ++k) {
                uint32_t v = 0;
                if (!take(8, v)) {
                    body = false;
                    break;
                }
                if (k == 0) {
                    m_seq += fmt(" D[%d]:%08X", 0, unsigned(v));
                } else {
                    // Bit 16 marks a row that continues a message, on top of the colour in the low
                    // four bits.
                    if (!failed)
                        m_record.m_u8Flags = uint8_t((m_iColour & 15) | 16);
                    m_seq = QString(m_iIndent, QLatin1Char(' ')) + fmt(" D[%d]:%08X", k, unsigned(v));
                }
                if (cUSB_PDStat *s = Stat())
                    s->CountData(m_iCode, k == 0, 4);
                ++m_iObjectCounter;
                // The time passed on is that of the next unread symbol, where the following object
                // begins; m_u64Start stands in when no symbols are left.
                handleObject(v, k, pos < m_iCount ? m_times[pos] : m_u64Start);
            }
        } else {
            m_record.m_cells[8] = m_record.m_cells[9] = m_record.m_cells[11] = QVariant();
        }
        uint32_t crc = 0;
        // Being complete means that the eight CRC symbols were there; the value itself goes into
        // the text only.
        if (body && take(8, crc)) {
            m_seq += fmt(" CRC:%08X", unsigned(crc));
            complete = true;
        }
    } else if (m_iSet == 5 || m_iSet == 6) {
        // A reset is its ordered set alone: it has no header or CRC to wait for, and a row
        // that never appears would hide the reset from the user.
        m_iCode = 0;
        m_record.m_u8Flags = uint8_t(failed ? 0 : 15);
        complete = true;
    }
    if (complete) {
        if (m_bEnd)
            m_seq += QStringLiteral(" EOP");
        m_record.m_cells[0] = m_seq;
        // The bit rate appears once per capture, on the last row of the first completed message. A
        // parameter of 600000 prints as 300.000 kbps.
        if (!m_bFirstRecord) {
            const uint8_t *b = params();
            const int32_t bit = b ? B::Get<int32_t>(b, P::kBitRate) : P::kDefaultBitRate;
            m_record.m_cells[11] = fmt("%.3f kbps", double(bit) / 2000.0);
            m_bFirstRecord = true;
        }
        addRow();
        m_record.m_cells[8] = m_record.m_cells[11] = QVariant();
        refreshRecordCount();
    } else if (failed) {
        // The row keeps what was decoded and the symbols it had, so the user sees where it broke.
        m_record.m_cells[0] = m_seq;
        m_record.m_u8Flags = 0;
        addRow();
        refreshRecordCount();
        // The error has been shown now and must not mark the next message.
        m_error.clear();
    }
}

// Entry point for one block of capture data. Phase 3 resets the decoder before the block is read,
// phase 0 first emits what earlier blocks left behind. Returns 0 when there is no decoder or the
// source is refused, otherwise the decoder's counter.
int cPAUSB_PD_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPAUSB_PD_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3)
        r->PrepareCapture(length);
    r->ClearBlockState();
    if (phase == 0)
        r->FlushPending();
    if (!r->SetSource(data, length))
        return 0;
    // Words other than data are skipped. The result of ParseWord is ignored on purpose of the
    // loop: a message dropped for its length doesn't stop the rest of the block.
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

// Uses the same name table as the ordered sets in EmitRecord, so type follows that numbering.
QString USB_PDRecordTypeName(PAProtocolSession *, int type) { return jx::pa::TableText(jx::pa::UsbPdValueNames, type); }
