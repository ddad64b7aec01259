/*
 * Turns receiver words, one per character, into report records and statistics. RunProtocolDecode
 * resets the state in phase 3, flushes held characters in phase 0 and feeds data words to
 * ParseWord. ParseWord gathers characters per line until a silence or a full buffer leads to
 * FlushFrames, which hands the lines to EmitFrame in time order. EmitFrame picks the direction and
 * fills the line's record through the format methods, and EmitRecord stores it. They share
 * m_iCurrent, the line being emitted, which EmitFrame sets first. Times are in picoseconds.
 */
#include "apps/mixscope/protocol/modules/modbus/cPAMODBUS_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "common/crc/CrcModbus.h"

#include <QModelIndex>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace B = PAParamBlock;
namespace P = MODBUSParamBlock;

namespace {

// The values double as cell indexes in the record: address in cell 1, function in cell 2, check in
// cell 5. Changing one moves its column.
enum FieldKind { kAddress = 1, kFunction = 2, kCheck = 5 };

// Each entry gives a target, its highest bit and its width, so {20, 2} covers bits 20 and 19. The
// empty last entry ends the list. The list is one per thread and is refilled by each call.
const CaptureWordField *modbusLayoutOf(MODBUSWordFields &f, uint32_t &level)
{
    static thread_local CaptureWordField list[8];
    list[0] = {&f.character, 15, 16, 0, 0};
    list[1] = {&f.valid, 16, 1, 0, 0};
    list[2] = {&f.flag17, 17, 1, 0, 0};
    list[3] = {&f.brk, 18, 1, 0, 0};
    list[4] = {&f.error, 20, 2, 0, 0};
    list[5] = {&f.line, 21, 1, 0, 0};
    list[6] = {&level, 27, 6, 0, 0};
    list[7] = {};
    return list;
}

// An empty text becomes an invalid QVariant, the same state in which EmitRecord leaves a cleared
// cell.
QVariant textCell(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The texts every character repeats, made once: its two hex digits and its printable form.
struct CharTexts
{
    QString hex[256];
    QString printable[256];
    CharTexts()
    {
        for (int i = 0; i < 256; ++i) {
            hex[i] = QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper();
            printable[i] = i >= 32 && i <= 126 ? QString(QChar(char16_t(i))) : QStringLiteral(".");
        }
    }
};

const CharTexts &charTexts()
{
    static const CharTexts texts;
    return texts;
}

} // namespace

cPAMODBUS_FWData::cPAMODBUS_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(modbusLayoutOf(m_w, SampleValue()));
}

cPAMODBUS_FWData::~cPAMODBUS_FWData() = default;

// The cast is unchecked: a session that owns this reader must hold a cMODBUSStat or nothing in
// m_pStat. Callers have to allow for null.
cMODBUSStat *cPAMODBUS_FWData::Stat() const
{
    return Session() ? static_cast<cMODBUSStat *>(Session()->m_pStat.get()) : nullptr;
}

QString cPAMODBUS_FWData::PrintableChar(uint32_t c) { return c < 256 ? charTexts().printable[c] : QStringLiteral("."); }

bool cPAMODBUS_FWData::CheckCrc(const uint8_t *bytes, int n) { return n >= 2 && CrcModbus::FrameMatches(bytes, size_t(n)); }

// Five is the least that holds the colon, the LRC pair, CR and LF. With n = 17, the 12 characters
// from index 1 are summed, the LRC is at 13 and 14, and CR LF at 15 and 16.
bool cPAMODBUS_FWData::CheckLrc(const uint8_t *c, int n)
{
    if (n < 5)
        return false;
    // The pairs after the colon, up to the LRC pair before CR LF.
    const uint8_t lrc = CrcModbus::AsciiLrc(c + 1, size_t(n - 5));
    return CrcModbus::AsciiByte(c[n - 4], c[n - 3]) == lrc && c[n - 2] == 0x0D && c[n - 1] == 0x0A;
}

QString cPAMODBUS_FWData::hexOf(uint32_t value, int digits) const
{
    // Stored characters are bytes: a third digit (9 data bits) is always 0.
    const QString &two = charTexts().hex[value & 0xFF];
    return digits > 2 ? QLatin1Char('0') + two : two;
}

// Leaves l.record alone; StartCapture resets that separately.
void cPAMODBUS_FWData::clearLine(Line &l)
{
    std::memset(l.values, 0, sizeof l.values);
    std::memset(l.errors, 0, sizeof l.errors);
    std::memset(l.gaps, 0, sizeof l.gaps);
    std::memset(l.starts, 0, sizeof l.starts);
    l.hex.clear();
    l.ascii.clear();
    l.parity.clear();
    l.info.clear();
    l.pending = 0;
    l.count = 0;
    l.rowBytes = 0;
    l.gapError = false;
    l.lastTime = 0;
}

void cPAMODBUS_FWData::StartCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 22, true);
    if (cMODBUSStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    m_w = MODBUSWordFields{};
    const uint8_t *b = Session() ? Session()->GetParamData() : nullptr;
    uint8_t defaults[P::kSize] = {};
    if (!b) {
        cMODBUSParam p;
        std::memcpy(defaults, p.Block(), sizeof defaults);
        b = defaults;
    }
    // The lambda copies the pointer b, so it has to be made after the fallback to the default
    // block.
    const auto field = [b](int at) { return B::Get<int32_t>(b, at); };
    const int32_t mode = field(P::kMode);
    m_bAscii = mode == 2;

    const int32_t rowWord = field(P::kRowLength);
    // Words 1 to 64 count units of 8 bytes, so 4 gives rows of 32. Larger words are held at 512,
    // and zero or negative ones give 16.
    m_iRowLength = rowWord > 0 && rowWord <= 64 ? rowWord * 8 : (rowWord > 64 ? 512 : 16);
    const bool delimiterOn = b[P::kDelimiterOn] != 0, pair = b[P::kDelimiterPair] != 0;
    m_bSingleDelimiter = delimiterOn && !pair;
    m_bPairMode = delimiterOn && pair;
    m_uDelimiter1 = uint32_t(field(P::kDelimiter1));
    m_uDelimiter2 = uint32_t(field(P::kDelimiter2));

    // Data bits 5 to 9 (codes 1 to 5); a stored block outside that range reads as 8.
    int32_t bitsCode = field(P::kDataBits);
    if (bitsCode < 1 || bitsCode > 5)
        bitsCode = 4;
    const int32_t parity = field(P::kParity);
    int32_t stopCode = field(P::kStopBits);
    if (stopCode < 0 || stopCode > 2)
        stopCode = 0;
    const int32_t baud = field(P::kBaudRate);
    const uint64_t bitTime = baud > 0 ? uint64_t(1000000000000ull / uint64_t(baud)) : 0;
    // The 6 is the start bit, one stop bit and the 4 by which the data bits exceed their code. 8N1
    // has codes 4 and 0, so 0 + 4 + 0 + 6 = 10 bits; at 9600 baud that is 10 * 104166666 =
    // 1041666660 ps. Stop code 1 (1.5 bits) adds a whole bit.
    m_u64CharTime = uint64_t(stopCode + bitsCode + (parity != 0 ? 1 : 0) + 6) * bitTime;
    m_u64FrameGap = uint64_t(4.5 * double(m_u64CharTime));
    m_dCharGap = 1.5 * double(m_u64CharTime);

    for (Line &l : m_lines)
        l.record = PAReportRecord{};
    m_iCurrent = 0;
    m_bPending = false;
    // Code 4 gives (1 << 8) - 1 = 0xFF, which keeps 8 data bits.
    m_uDataMask = (1u << (bitsCode + 4)) - 1u;

    static const char *const kModes[3] = {"RTU", "RTU", "ASCII"};
    static const char *const kParity[3] = {"N", "O", "E"};
    static const char *const kStop[3] = {"1", "1.5", "2"};
    const QString modeName = QString::fromLatin1(kModes[mode >= 0 && mode < 3 ? mode : 0]);
    const QString parityName = QString::fromLatin1(kParity[parity >= 0 && parity < 3 ? parity : 0]);
    const QString stopName = QString::fromLatin1(kStop[stopCode]);
    m_labels[0] = QStringLiteral("Tx(%1 %2-8-%3)").arg(modeName, parityName, stopName);
    m_labels[1] = QStringLiteral("Rx(%1 %2-8-%3)").arg(modeName, parityName, stopName);

    for (Line &l : m_lines)
        clearLine(l);
    // Data bits divided by 4, rounded up: 8 bits give 11 / 4 = 2 digits, 9 bits give 12 / 4 = 3.
    m_iHexDigits = (bitsCode + 4 + 3) / 4;
    m_u64LastRecordTime = 0;
    const int32_t timeout = std::max<int32_t>(field(P::kTimeout), 0);
    // The parameter is in milliseconds, 10^9 ps each. With 0 no frame on a shared line can pass as
    // a response, because EmitFrame asks for a time below the limit.
    m_u64DirectionTimeout = uint64_t(timeout) * 1000000000ull;
    m_bExpectRequest = true;
    m_bOverflow = false;
    if (b[P::kPort])
        m_bSingleLine = field(P::kInterface) == 0;
    else
        m_bSingleLine = field(P::kTxChannel) == field(P::kRxChannel);
}

bool cPAMODBUS_FWData::ParseWord()
{
    const int line = int(m_w.line & 1);
    const uint32_t c = m_w.character & m_uDataMask;
    Line &l = m_lines[line];
    // A full buffer is put out before anything is stored, which keeps the index below kMaxChars.
    // m_bOverflow is set first because formatDataBytes reads it during the flush to add the note.
    if (l.count >= kMaxChars) {
        m_bOverflow = true;
        FlushFrames();
    }
    if (m_bSingleLine && line == 1)
        return true;
    if (m_w.brk)
        return true;
    const uint64_t time = Time();
    if (m_w.valid) {
        // Both times are character ends, so the 4.5 character times include the new character
        // itself, and the idle time between the two must exceed 3.5. The flush must come before
        // l.lastTime is updated below, because EmitRecord takes that as the end of the old frame.
        if (double(time) > double(l.lastTime) + double(m_u64FrameGap)) {
            if (l.count > 0)
                FlushFrames();
            else
                m_bOverflow = false;
        }
    }
    if (!m_w.valid)
        return true;
    // The rest of an overlong frame is dropped, but its times are still followed, so that only a
    // real silence on the line ends the dropping.
    if (m_bOverflow) {
        l.lastTime = time;
        return true;
    }
    const int i = l.count;
    // A character that ended before one character time passed starts at 0.
    const uint64_t start = time > m_u64CharTime ? time - m_u64CharTime : 0;
    l.starts[i] = start;
    // The pause is marked on the character before it. Starts are compared here, so a limit of 1.5
    // character times means more than half a character time of idle line.
    if (i > 0)
        l.gaps[i - 1] = double(start) - double(l.starts[i - 1]) > m_dCharGap ? 1 : 0;
    l.values[i] = uint8_t(c);
    l.errors[i] = uint8_t(m_w.error & 3);
    l.count = i + 1;
    l.lastTime = time;
    return true;
}

// A frame on one line can wait here while the other line answers, so both are put out together,
// the earlier start first. EmitFrame zeroes the count, so the last test catches the other line
// only if it has not gone out yet.
void cPAMODBUS_FWData::FlushFrames()
{
    const int L = int(m_w.line & 1), O = 1 - L;
    if (m_lines[O].count > 0 && m_lines[O].starts[0] < m_lines[L].starts[0])
        EmitFrame(O);
    if (m_lines[L].count > 0)
        EmitFrame(L);
    if (m_lines[O].count > 0)
        EmitFrame(O);
}

void cPAMODBUS_FWData::EmitFrame(int line)
{
    m_iCurrent = line & 1;
    Line &l = m_lines[m_iCurrent];
    const int n = l.count;
    // Set once per frame, before the data is split, so the rows start out with the time of the
    // frame's first character.
    l.record.m_u64Time = l.starts[0];
    // An ASCII frame that does not begin with a colon is dropped without a record, and it leaves
    // the expected direction unchanged.
    const bool skip = (m_bSingleLine && m_iCurrent == 1) || n == 0 || (m_bAscii && l.values[0] != ':');
    if (!skip) {
        int direction;
        if (m_bSingleLine) {
            const uint64_t start = l.starts[0];
            const uint64_t since = start > m_u64LastRecordTime ? start - m_u64LastRecordTime : 0;
            // On a shared line a frame is a response only if the one before was a request and this
            // one starts within the timeout after its end. With 100 ms, a start 30 ms later gives
            // a response; one 100 ms later is a new request.
            if (!m_bExpectRequest && since < m_u64DirectionTimeout) {
                direction = 1;
                m_bExpectRequest = true;
            } else {
                direction = 0;
                m_bExpectRequest = false;
            }
        } else {
            direction = m_iCurrent;
        }
        l.record.m_cells[0] = m_labels[direction];
        l.record.m_u8Flags = direction ? kRxStatus : kTxStatus;
        l.gapError = false;
        m_bPending = false;
        // The order matters: data rows may be emitted on the way, so address and function must be
        // in place for the first record, while the check joins the last one. An RTU frame of 8 has
        // its address at 0, function at 1, data at 2 to 5 and CRC at 6 and 7.
        if (!m_bAscii) {
            formatRtuField(kAddress);
            if (n >= 2)
                formatRtuField(kFunction);
            if (n >= 5)
                formatDataBytes(2, n - 2);
            if (n >= 4)
                formatRtuField(kCheck);
        } else {
            if (n >= 3)
                formatAsciiField(kAddress);
            if (n >= 5)
                formatAsciiField(kFunction);
            // For n = 17 the data is at 5 to 12 and the four closing characters at 13 to 16. With
            // n = 9 there is no data, only address, function and closing characters.
            if (n >= 10)
                formatDataBytes(5, n - 4);
            if (n >= 9)
                formatAsciiField(kCheck);
        }
        EmitRecord();
    }
    for (int k = 0; k < 8; ++k)
        l.record.m_cells[k] = QVariant();
    // ParseWord writes a mark only when a further character follows, so an old mark would
    // otherwise be read at the last character of a shorter frame.
    std::memset(l.gaps, 0, sizeof l.gaps);
    l.count = 0;
    if (m_bSingleLine)
        m_lines[0].count = m_lines[1].count = 0;
}

// The timing error is counted before AddRecord, while m_iRecord still names this record;
// afterwards it moves on to the next. Clearing the cells leaves a frame's continuation rows
// without label, address and function.
void cPAMODBUS_FWData::EmitRecord()
{
    Line &l = m_lines[m_iCurrent];
    cMODBUSStat *stat = Stat();
    if (l.gapError) {
        if (stat)
            stat->CountTimingError(m_iCurrent);
        l.gapError = false;
    }
    AddRecord(l.record);
    if (stat)
        stat->m_iRecord = int32_t(RecordCount());
    for (int k = 0; k < 8; ++k)
        l.record.m_cells[k] = QVariant();
    m_u64LastRecordTime = l.lastTime;
}

void cPAMODBUS_FWData::formatRtuField(int kind)
{
    Line &l = m_lines[m_iCurrent];
    const int n = l.count;
    cMODBUSStat *stat = Stat();
    int first = 0, count = 1;
    if (kind == kAddress) {
        if (stat)
            stat->CountAddress(l.values[0], m_iCurrent);
    } else if (kind == kFunction) {
        first = 1;
        if (stat)
            stat->CountFunction(l.values[1], m_iCurrent);
    } else {
        first = n - 2;
        count = 2;
    }
    for (QString &s : m_fieldHex)
        s.clear();
    for (int k = 0; k < count; ++k) {
        m_fieldHex[k] = hexOf(l.values[first + k], 2);
        if (l.gaps[first + k])
            l.gapError = true;
    }
    if (kind == kAddress || kind == kFunction) {
        l.record.m_cells[kind] = m_fieldHex[0];
        return;
    }
    // The check runs over the whole frame, including its two CRC bytes.
    const bool ok = CheckCrc(l.values, n);
    l.record.m_cells[5] = QStringLiteral("%1 %2 %3").arg(m_fieldHex[0], m_fieldHex[1], ok ? QString() : QStringLiteral("(Err)"));
    if (!ok && stat)
        stat->CountCheckError(m_iCurrent);
}

void cPAMODBUS_FWData::formatAsciiField(int kind)
{
    Line &l = m_lines[m_iCurrent];
    const int n = l.count;
    cMODBUSStat *stat = Stat();
    int first = 1, count = 2;
    if (kind == kAddress) {
        // The statistics count the byte the two characters stand for, as for RTU frames.
        if (stat)
            stat->CountAddress(CrcModbus::AsciiByte(l.values[1], l.values[2]), m_iCurrent);
    } else if (kind == kFunction) {
        first = 3;
        if (stat)
            stat->CountFunction(CrcModbus::AsciiByte(l.values[3], l.values[4]), m_iCurrent);
    } else {
        first = n - 4;
        count = 4;
    }
    for (QString &s : m_fieldHex)
        s.clear();
    l.ascii.clear();
    for (int k = 0; k < count; ++k) {
        m_fieldHex[k] = hexOf(l.values[first + k], 2);
        l.ascii += PrintableChar(l.values[first + k]);
        if (l.gaps[first + k])
            l.gapError = true;
    }
    if (kind == kAddress || kind == kFunction) {
        // The arguments go in with one arg call, so a percent sign among the received characters
        // is not taken for a placeholder. The characters 1 and 1 give "11 (31h 31h)".
        l.record.m_cells[kind] = QStringLiteral("%1 (%2h %3h)").arg(l.ascii, m_fieldHex[0], m_fieldHex[1]);
        l.ascii.clear();
        return;
    }
    const bool ok = CheckLrc(l.values, n);
    // CR and LF print as dots, so an LRC of F2 reads "F2.. (46h 32h 0Dh 0Ah)", followed by (Err)
    // when the check fails.
    l.record.m_cells[5] = QStringLiteral("%1 (%2h %3h %4h %5h) %6")
                              .arg(l.ascii, m_fieldHex[0], m_fieldHex[1], m_fieldHex[2], m_fieldHex[3],
                                   ok ? QString() : QStringLiteral("(Err)"));
    l.ascii.clear();
    if (!ok && stat)
        stat->CountCheckError(m_iCurrent);
}

// Must follow any commitDataRow for the row before, since the byte is counted under the current
// m_iRecord.
void cPAMODBUS_FWData::appendDataByte(uint8_t x)
{
    Line &l = m_lines[m_iCurrent];
    l.hex += hexOf(x, m_iHexDigits);
    l.hex += QLatin1Char(' ');
    l.ascii += PrintableChar(x);
    ++l.rowBytes;
    if (cMODBUSStat *stat = Stat())
        stat->CountDataByte(x, m_iCurrent);
}

// Splits the characters from first up to, but not including, end into rows. Full rows go out at
// once while more data follows; the last stays in the record's cells for the check field and
// EmitFrame's final EmitRecord.
void cPAMODBUS_FWData::formatDataBytes(int first, int end)
{
    Line &l = m_lines[m_iCurrent];
    l.hex.clear();
    l.ascii.clear();
    l.parity.clear();
    l.rowBytes = 0;
    bool gapSeen = false;
    for (int i = first; i < end; ++i) {
        const uint8_t b = l.values[i];
        const bool last = i == end - 1;
        // The number is the count of bytes already in the row, so D0 stands for an error on its
        // first byte.
        if (l.errors[i] == 1)
            l.parity += QStringLiteral("D%1 ").arg(l.rowBytes);
        if (l.gaps[i])
            gapSeen = true;
        // When more data follows, the row gathered so far goes out first and the delimiter opens
        // the next one.
        if (m_bSingleDelimiter && b == m_uDelimiter1) {
            commitDataRow(!last);
            appendDataByte(b);
        } else if (!m_bPending) {
            // A first delimiter is held back, because only the next byte shows whether a pair
            // begins here. Until then it is missing from l.rowBytes.
            if (m_bPairMode && b == m_uDelimiter1) {
                l.pending = b;
                m_bPending = true;
            } else {
                appendDataByte(b);
            }
        } else if (m_bPairMode && b == m_uDelimiter2) {
            commitDataRow(!last);
            appendDataByte(l.pending);
            appendDataByte(b);
            m_bPending = false;
        } else if (m_bPairMode) {
            appendDataByte(l.pending);
            if (l.rowBytes > m_iRowLength)
                commitDataRow(!last);
            appendDataByte(b);
            m_bPending = false;
        } else {
            appendDataByte(b);
        }
        if (l.rowBytes >= m_iRowLength)
            commitDataRow(!last);
    }
    // A first delimiter byte at the very end of the data has no partner: it stays in the row,
    // so that no received byte is left out of the records.
    if (m_bPending) {
        appendDataByte(l.pending);
        m_bPending = false;
    }
    // Held in gapSeen until the loop is over, because EmitRecord counts and clears l.gapError. A
    // pause within the data is thus counted with the frame's last record, not with a row on the
    // way.
    if (gapSeen)
        l.gapError = true;
    if (m_bOverflow)
        l.info = QStringLiteral("Over 512bytes");
    if (l.rowBytes > 0) {
        commitDataRow(false);
    } else if (!l.info.isEmpty()) {
        // The last row went out full: the note still belongs to the frame's last record.
        l.record.m_cells[7] = l.info;
        l.info.clear();
    }
}

// With emitRow false the texts stay in the record's cells and nothing is stored yet. Either way
// the row buffers start again empty.
void cPAMODBUS_FWData::commitDataRow(bool emitRow)
{
    Line &l = m_lines[m_iCurrent];
    l.record.m_cells[3] = textCell(l.hex);
    l.record.m_cells[4] = textCell(l.ascii);
    l.record.m_cells[6] = textCell(l.parity);
    l.record.m_cells[7] = textCell(l.info);
    if (emitRow)
        EmitRecord();
    l.hex.clear();
    l.ascii.clear();
    l.parity.clear();
    l.info.clear();
    l.rowBytes = 0;
}

// Frames may span calls, since the line buffers are kept in the reader and only phase 3 resets
// them. The result is 0 without a reader or a usable source, otherwise the reader's Counter().
int cPAMODBUS_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPAMODBUS_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->StartCapture(length, block && block[B::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    if (phase == 0) {
        r->Flush();
        // A frame otherwise goes out only when a later word arrives, so the last ones would stay
        // in the line buffers without this.
        r->FlushFrames();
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

QString MODBUSRecordTypeName(PAProtocolSession *, int type) { return jx::pa::TableText(jx::pa::ModbusRecordTypeNames, type); }

QString FormatModbusDetail(const PAReportRecord *record, const QByteArray &raw)
{
    QString out;
    if (record) {
        const int status = record->m_u8Flags & 0x0F;
        // The first record of a frame carries the status label; its continuation rows do not.
        if (record->m_cells[0].isValid() && !record->m_cells[0].toString().isEmpty()
            && (status == cPAMODBUS_FWData::kTxStatus || status == cPAMODBUS_FWData::kRxStatus)) {
            out += MODBUSRecordTypeName(nullptr, status) + QLatin1Char('\n');
            out += QStringLiteral("Address= %1\n").arg(record->m_cells[1].toString());
            out += QStringLiteral("Function= %1\n").arg(record->m_cells[2].toString());
        }
    }
    out += PAHexDumpText(raw, 8, 0, QStringLiteral("[Data Block]"), true, 0);
    return PAWrapCourierHtml(out);
}

void MODBUSGetCellText(PAProtocolSession *, jXListBase<PAReportRecord> *store, uint32_t, const QByteArray &data,
                       const QModelIndex &index, QString &out)
{
    out.clear();
    const int64_t row = index.row();
    // An invalid index has row -1 and gives no record, as does a row past the end; the text is
    // then the hex dump alone.
    const PAReportRecord *r = store && row >= 0 && uint64_t(row) < store->GetCount() ? store->GetAt(uint64_t(row)) : nullptr;
    out = FormatModbusDetail(r, data);
}
