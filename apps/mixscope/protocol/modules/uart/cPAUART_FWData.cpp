/*
 * Turns the receivers' capture words into table records, one line's characters at a time.
 * RunProtocolDecode is the entry: phase 3 prepares a capture, the data words go through ParseWord,
 * and phase 0 writes out what is still pending. ParseWord collects characters in the state of
 * their line, EmitRecord chooses which lines to close and in what order, and BuildRecord stores a
 * record and empties the line. The line state lives on between calls, so a record may span several
 * data blocks, and a capture has to start with phase 3.
 */
#include "apps/mixscope/protocol/modules/uart/cPAUART_FWData.h"

#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/capture/CaptureWordField.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/modules/uart/cUARTStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <algorithm>
#include <iterator>

namespace B = PAParamBlock;
namespace P = UARTParamBlock;

// UARTCharText looks up values up to 511 in this table, while characters can be up to 16 bits
// wide.
static_assert(std::size(jx::pa::UartCharTexts) == 512, "the character texts cover nine bits");

QString UARTRecordTypeName(int type) { return jx::pa::TableText(jx::pa::UartRecordTypeNames, type); }

QString UARTCharText(uint32_t value)
{
    // Values of ten bits and more have no text of their own.
    return value < 512 ? jx::pa::TableText(jx::pa::UartCharTexts, value) : QStringLiteral(".");
}

cPAUART_FWData::cPAUART_FWData(PAProtocolSession *session, int columnCount) : cPAFWData(session), m_iColumns(columnCount)
{
    // Each entry names a field, its highest bit and its width: the error is {20, 2}, bits 19 and
    // 20, which matches the shift by 19 in UARTWord::Char. The null entry closes the list.
    const CaptureWordField layout[] = {{&m_value, 15, 16, 0, 0}, {&m_valid, 16, 1, 0, 0},  {&m_unused17, 17, 1, 0, 0},
                                       {&m_idle, 18, 1, 0, 0},   {&m_error, 20, 2, 0, 0},  {&m_line, 21, 1, 0, 0},
                                       {&m_common, 27, 6, 0, 0}, {nullptr, 0, 0, 0, 0}};
    SetWordLayout(layout);
}

cPAUART_FWData::~cPAUART_FWData() = default;

// uartCreate makes this reader before the parameters and the statistics, so both are looked up
// when they are used and not in the constructor.
cUARTParam *cPAUART_FWData::Param() const
{
    return Session() ? static_cast<cUARTParam *>(Session()->m_pParam.get()) : nullptr;
}

cUARTStat *cPAUART_FWData::Stat() const
{
    return Session() ? static_cast<cUARTStat *>(Session()->m_pStat.get()) : nullptr;
}

// Leaves the held character alone, so that a first pattern byte still waiting for its second
// survives the end of a record. The old values may stay too, since they are read only up to count.
void cPAUART_FWData::clearLine(Line &l)
{
    l.hex.clear();
    l.ascii.clear();
    l.count = 0;
    std::fill(std::begin(l.errors), std::end(l.errors), 0);
}

void cPAUART_FWData::PrepareCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 22, true);
    cUARTStat *stat = Stat();
    if (stat)
        stat->m_iRecordNumber = int32_t(RecordCount());
    int index = 4;
    uint32_t baud = P::kDefaultBaud;
    if (cUARTParam *p = Param()) {
        p->EnsureExtension();
        // A stored block may hold any wrap: the per-line arrays take 128 characters and a held one.
        m_iWrap = std::clamp(p->Field(P::kWrap), 1, 128);
        const uint8_t *b = p->Block();
        m_bIdleOption = b[P::kIdleOption] != 0;
        // The second pattern counts only while the first is on; by itself it leaves the mode at 0.
        m_iPatternMode = b[P::kPatternOn] ? (b[P::kPattern2On] ? 2 : 1) : 0;
        m_uP1 = uint32_t(p->Field(P::kPattern1));
        m_uP2 = uint32_t(p->Field(P::kPattern2));
        index = p->DataIndex();
        const int32_t stored = p->Field(P::kBaudRate);
        // Falling back to the default for 0 and negative rates also keeps the division below from
        // dividing by zero.
        baud = stored > 0 ? uint32_t(stored) : P::kDefaultBaud;
    }
    // A bit time in units of 1/10^12 s, times the data width less two. At 9600 bit/s and 8 bits
    // (index 4) this is 104166666 * 6 = 624999996.
    m_u64Gap = (1000000000000ull / baud) * uint64_t(index + 2);
    for (Line &l : m_lines) {
        // clearLine does not reset the held character's flag, the times or the values, so a new
        // capture has to do it here.
        l.holding = false;
        l.start = l.last = 0;
        std::fill(std::begin(l.values), std::end(l.values), uint16_t(0));
        clearLine(l);
    }
    // Index 4 stands for 8 bits and gives the mask FFh and two hex digits; index 5, 9 bits, gives
    // 1FFh and three digits.
    m_uMask = (1u << (index + 4)) - 1;
    m_iDigits = (index + 4 + 3) / 4;
    if (stat)
        stat->m_uMask = m_uMask;
}

// Adds one character to the values and to both texts, which keeps them in step: 5 with two digits
// adds "05 " to the hex text. Pending tests that text, so a line is pending as soon as one
// character has been appended. Characters beyond kPositions are dropped.
void cPAUART_FWData::append(Line &l, uint32_t v)
{
    if (l.count >= kPositions)
        return;
    l.values[l.count] = uint16_t(v);
    l.hex += QString::number(v, 16).toUpper().rightJustified(m_iDigits, QLatin1Char('0'));
    l.hex += QLatin1Char(' ');
    l.ascii += UARTCharText(v);
    ++l.count;
}

bool cPAUART_FWData::ParseWord()
{
    const int L = m_line ? 1 : 0;
    Line &l = m_lines[L];
    const uint32_t v = m_value & m_uMask;
    const uint64_t t = Time();
    if (m_bIdleOption && m_idle)
        EmitRecord();
    // A silence of more than two gap units since the line's last character also closes the record,
    // above 1249999992 in the 9600 bit/s example. The test runs before the new character is
    // stored, so that this character opens the next record.
    if (m_bIdleOption && l.count > 0 && double(t) > double(l.last) + 2.0 * double(m_u64Gap))
        EmitRecord();
    if (!m_valid || m_idle)
        return true;
    // With no pattern set, count is the position this character is about to take, so the error has
    // to be noted before append raises the count and after the gap test, which may have set it
    // back to 0.
    if (m_error != 0 && l.count < kPositions)
        l.errors[l.count] = int32_t(m_error);
    if (l.count == 0)
        l.start = t;
    l.last = t;
    // The pattern character opens a record: with the pattern 55h and a wrap of 8, the characters
    // 01 02 55 03 give "01 02 " and "55 03 ".
    if (m_iPatternMode == 1 && v == m_uP1) {
        EmitRecord();
        // A first pattern byte is held back until the next character shows where it belongs. With
        // the patterns 0Dh and 0Ah, 41 0D 0A 42 gives "41 " and "0D 0A 42 ".
        append(l, v);
    } else if (m_iPatternMode == 2 && !l.holding && v == m_uP1) {
        l.held = uint16_t(v);
        l.holding = true;
    } else if (m_iPatternMode == 2 && l.holding && v == m_uP2) {
        EmitRecord();
        append(l, l.held);
        append(l, v);
        l.holding = false;
    } else if (m_iPatternMode == 2 && l.holding) {
        // The pair was not completed, so the held character goes in ahead of the new one to keep
        // their order. With a wrap of 8 and 7 characters stored, the held one makes 8, which the
        // test lets pass, and the new one makes 9 before the wrap check below closes the record.
        append(l, l.held);
        if (l.count > m_iWrap)
            EmitRecord();
        append(l, v);
        l.holding = false;
    } else {
        append(l, v);
    }
    if (l.count >= m_iWrap)
        EmitRecord();
    return true;
}

void cPAUART_FWData::EmitRecord()
{
    const uint64_t s0 = m_lines[0].start, s1 = m_lines[1].start;
    if (s1 < s0 && Pending(1))
        BuildRecord(1);
    if (s0 < m_lines[1].start && Pending(0))
        BuildRecord(0);
    const int L = m_line ? 1 : 0;
    // Closes the line of the current word if the steps above have not. A line already written is
    // no longer pending, so it is not written twice.
    if (Pending(L))
        BuildRecord(L);
}

// Cell 0 carries the line number that cUARTFilter tests. The error cells list positions counted
// from 0, so a parity error in the fourth character reads "D3 ". The characters are counted in the
// statistics before clearLine sets the count to 0, and the start moves to the current time for the
// comparisons in EmitRecord.
void cPAUART_FWData::BuildRecord(int line)
{
    Line &l = m_lines[line & 1];
    PAReportRecord r;
    r.m_u64Time = l.start;
    r.m_cells[0] = uint32_t(line & 1);
    r.m_u8Flags = uint8_t(2 + (line & 1));
    r.m_cells[1] = l.hex;
    r.m_cells[2] = l.ascii;
    QString parity, stop;
    for (int i = 0; i < kPositions; ++i) {
        if (l.errors[i] == 1)
            parity += QStringLiteral("D%1 ").arg(i);
        else if (l.errors[i] == 2)
            stop += QStringLiteral("D%1 ").arg(i);
    }
    r.m_cells[3] = parity;
    r.m_cells[4] = stop;
    cUARTStat *stat = Stat();
    if (stat)
        for (int i = 0; i < l.count; ++i)
            stat->CountCharacter(l.values[i], line & 1);
    AddRecord(r);
    ++Counter();
    if (stat)
        stat->m_iRecordNumber = int32_t(RecordCount());
    clearLine(l);
    l.start = Time();
}

void cPAUART_FWData::FlushPending()
{
    Flush();
    const uint64_t s0 = m_lines[0].start, s1 = m_lines[1].start;
    // A start of 0 belongs to a line that has had no character yet, so the other line need not
    // wait for it. Pending is asked before each write, so the blocks below can overlap without
    // writing a record twice.
    if (s0 < s1 || s1 == 0) {
        if (Pending(0))
            BuildRecord(0);
        if (Pending(1))
            BuildRecord(1);
    }
    if (s1 < s0 || s0 == 0) {
        if (Pending(1))
            BuildRecord(1);
        if (Pending(0))
            BuildRecord(0);
    }
    // Records of both lines starting at the same time are not lost either: Tx first.
    if (Pending(0))
        BuildRecord(0);
    if (Pending(1))
        BuildRecord(1);
}

int cPAUART_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPAUART_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    // The waveform flag comes from the parameter block and is false without one. Phases other than
    // 3 and 0 only decode.
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->PrepareCapture(length, block && block[B::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    if (phase == 0)
        r->FlushPending();
    if (!r->SetSource(data, length))
        return 0;
    // Only data words reach ParseWord; other codes are passed over until the end code.
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}
