/*
 * Turns capture words into records of BiSS-C control frames. RunProtocolDecode feeds the data
 * words to ParseWord, which gathers the CDM and CDS bits of strobed words in m_uA and m_uB.
 * headerStage and then dataStage cut out fields by bit count and store them as entries, a tag with
 * a value, and EmitRecord builds a record from the entries by a table. The statistics hear of
 * addresses and data bytes as they are read. The frame's state lives in members, so a frame may
 * run on from one block of data into the next.
 */
#include "apps/mixscope/protocol/modules/bissc/cPABissC_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace T = BissCTag;
using jx::pa::BissCOp;
using jx::pa::BissCWordField;

static_assert(std::size(jx::pa::BissCWordFields) == 14, "the entry table has 14 rows");

namespace {

// The list is one per thread and is refilled by the next call on that thread; its rows point at
// the fields of the reader that asked.
const CaptureWordField *bisscLayoutOf(BissCWordFields &f, uint32_t &level)
{
    static thread_local CaptureWordField list[7];
    list[0] = {&f.reservedA, 2, 1, 0, 0};
    list[1] = {&f.reservedB, 3, 1, 0, 0};
    list[2] = {&f.lines, 1, 2, 0, 0};
    list[3] = {&f.strobe, 4, 1, 0, 0};
    list[4] = {&level, 27, 16, 0, 0};
    list[5] = {&f.error, 7, 3, 0, 0};
    list[6] = {};
    return list;
}

// The entry table's row for an entry: the first row whose tag bit the entry has.
const BissCWordField *rowOf(uint32_t entry)
{
    for (const BissCWordField &row : jx::pa::BissCWordFields)
        if (entry & row.mask)
            return &row;
    return nullptr;
}

} // namespace

QString cPABissC_FWData::ErrorText(int code) { return jx::pa::TableText(jx::pa::BissCErrorTexts, code); }

cPABissC_FWData::cPABissC_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(bisscLayoutOf(m_w, m_uLevel));
}

cPABissC_FWData::~cPABissC_FWData() = default;

// Looked up at each use, because bisscCreate makes the reader before the statistics; callers must
// allow for null.
cBissCStat *cPABissC_FWData::Stat() const
{
    return Session() ? static_cast<cBissCStat *>(Session()->m_pStat.get()) : nullptr;
}

// Setting the counts to 0 is enough to leave old entries unread. The error text is not touched:
// startFrame clears it, and so does ParseWord after a finished frame.
void cPABissC_FWData::clearFrame()
{
    m_bInFrame = m_bEnd = false;
    m_iStage = 0;
    m_iCts = -1;
    m_bRead = false;
    m_uA = m_uB = 0;
    m_iCountA = m_iCountB = 0;
    m_bSkip = m_bContinue = false;
    m_iEntryCount = 0;
    m_iByteCount = 0;
}

void cPABissC_FWData::BeginDecode(int64_t length, bool flag)
{
    Prepare(length, flag, 8, true);
    if (cBissCStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    clearFrame();
    m_uErrorCode = 0;
    m_errorText.clear();
    std::fill(std::begin(m_entries), std::end(m_entries), 0u);
    std::fill(std::begin(m_bytes), std::end(m_bytes), uint8_t(0));
}

// Phase 3 resets the reader and phase 0 closes the capture; both then go on to parse the data
// passed with the call, which is all that other phases do.
int cPABissC_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPABissC_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->BeginDecode(length, block && block[PAParamBlock::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    if (phase == 0) {
        r->Flush();
        // A capture that stops inside a control frame still lists what it saw of it (once).
        if (r->m_iEntryCount > 0) {
            r->EmitRecord();
            r->clearFrame();
        }
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    }
    if (!r->SetSource(data, length))
        return 0;
    // Codes other than data and end are passed over. ParseWord's result is not used, so a dropped
    // frame does not stop the block.
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

void cPABissC_FWData::store(uint32_t entry)
{
    if (m_iEntryCount < kMaxEntries)
        m_entries[m_iEntryCount++] = entry;
}

void cPABissC_FWData::replaceLast(uint32_t entry)
{
    if (m_iEntryCount > 0)
        m_entries[m_iEntryCount - 1] = entry;
    else
        store(entry);
}

// Called on the start bit, which is not shifted in: the next bit taken is number 1, the CTS.
void cPABissC_FWData::startFrame()
{
    m_bInFrame = true;
    m_bEnd = false;
    m_iCountA = m_iCountB = 0;
    m_uA = m_uB = 0;
    m_iCts = -1;
    m_u64FrameTime = Time();
    m_errorText.clear();
    m_iEntryCount = 0;
    m_iByteCount = 0;
    m_iStage = 0;
}

void cPABissC_FWData::shift(int cdm, int cds)
{
    m_bSkip = m_bContinue = false;
    ++m_iCountA;
    m_uA = m_uA << 1 | uint32_t(cdm);
    ++m_iCountB;
    m_uB = m_uB << 1 | uint32_t(cds);
}

void cPABissC_FWData::headerStage(int cdm, int cds)
{
    if (m_iCountA == 1) {
        m_iCts = cdm;
        store(T::kCts | uint32_t(m_iCts));
    } else if (m_iCts == 1) {
        // Register access, counted in CDM bits after the start bit: ID in 2 to 4, address in 5 to
        // 11, CRC in 12 to 15, then read and write. Each mask keeps the newest bits, so address
        // bits 0100101 give 0x25.
        switch (m_iCountA) {
        case 4: store(T::kId | (m_uA & 7)); break;
        case 11:
            store(T::kAddress | (m_uA & 0x7F));
            if (cBissCStat *stat = Stat())
                stat->CountAddress(m_uA & 0x7F);
            break;
        case 15: store(T::kCrc | (m_uA & 0xF)); break;
        case 16: store(T::kRead | (m_uA & 1)); break;
        case 17: store(T::kWrite | (m_uA & 1)); break;
        default: break;
        }
    } else if (m_iCts == 0) {
        // Command: eight ID bits in 2 to 9, two command bits, four CRC bits; the bits after these
        // belong to dataStage.
        switch (m_iCountA) {
        case 9: store(T::kCommandId | (m_uA & 0xFF)); break;
        case 11: store(T::kCommand | (m_uA & 3)); break;
        case 15:
            store(T::kCrc | (m_uA & 0xF));
            m_iStage = 1;
            break;
        default: break;
        }
    }
    if (m_iCountB == 8) {
        store(T::kIdl | (m_uB & 0xFF));
    } else if (m_iCountB == 9 && cds) {
        // The ninth CDS bit makes the slave's IDL a long one: it takes the place of the entry
        // stored last (a command's ID, or the short IDL of a register access).
        replaceLast(T::kIdlLong | (m_uB & 0x1FF));
    } else if (m_iCts == 1 && m_iCountB == 17) {
        store(T::kStatusHigh | (m_uB & 1));
    } else if (m_iCts == 1 && m_iCountB == 18) {
        store(T::kStatusLow | (m_uB & 1));
        // CDS bits 17 and 18 together: 01 is a write and 10 a read, while 00 or 11 ends the frame
        // without data.
        const uint32_t status = m_uB & 3;
        if (status == 1 || status == 2) {
            m_iStage = 1;
            // The present CDM bit already counts as bit 1 of the data stage, while the CDS count
            // starts again from 0.
            m_iCountA = 1;
            m_bSkip = true;
            m_bRead = status == 2;
            m_iCountB = 0;
            m_uB = 0;
            m_uA = uint32_t(cdm);
        } else {
            m_bEnd = true;
        }
    }
}

void cPABissC_FWData::dataStage(int cdm)
{
    if (m_iCts == 0) {
        // The count runs on from the header's 15 bits, so this tests bits 16 and 17.
        if (m_iCountA == 17 && (m_uA & 3) == 3) {
            store(T::kBroadcast);
            m_bEnd = true;
        } else if (m_iCountA == 25 && (m_uA & 0x3FF) == 0x201) {
            store(T::kAddressed);
            // The pattern 0x201 is a one, eight zeros and a one in CDM bits 16 to 25. The value
            // stored is CDS bits 17 to 24; the shift drops bit 25.
            store(T::kIda | (m_uB & 0x1FE) >> 1);
            m_bEnd = true;
        }
        return;
    }
    if (m_iCts != 1)
        return;
    // The fourteenth CDS bit closes a data byte, and the CDM bit beside it tells whether another
    // byte follows (1) or the access ends (0).
    if (m_iCountB == 14) {
        m_iCountA = m_iCountB = 0;
        m_uA = m_uB = 0;
        if (cdm)
            m_bContinue = true;
        else
            m_bEnd = true;
        return;
    }
    // 0 means that no byte is due. A data byte of 0x00 is still stored, because its entry carries
    // a tag bit.
    uint32_t entry = 0;
    if (m_bRead && m_iCountB == 9)
        entry = T::kReadByte | (m_uB & 0xFF);
    else if (!m_bRead && m_iCountA == 9)
        entry = T::kWrittenByte | (m_uA & 0xFF);
    if (entry) {
        store(entry);
        if (cBissCStat *stat = Stat())
            stat->CountDataByte(entry);
    }
}

bool cPABissC_FWData::ParseWord()
{
    const int cdm = int(m_w.lines >> 1 & 1), cds = int(m_w.lines & 1);
    if (m_w.strobe) {
        if (!m_bInFrame) {
            if (cdm) {
                if (m_iEntryCount > 0) {
                    if (cBissCStat *stat = Stat())
                        stat->CountLength();
                    EmitRecord();
                }
                startFrame();
            }
        } else {
            // Waiting bits, with CDM high and CDS low, are not counted, so a pause before a data
            // byte does not shift the bit positions. The first other bit is taken in and ends the
            // wait.
            const bool skipped = (m_bSkip && m_iCountA == 1 && cdm && !cds) || (m_bContinue && m_iCountA == 0 && cdm && !cds);
            if (!skipped)
                shift(cdm, cds);
            if (m_iStage == 0)
                headerStage(cdm, cds);
            else if (!m_bSkip)
                dataStage(cdm);
        }
    }
    // Errors are read from unstrobed words too. The first text stays until it is cleared, and
    // codes from 5 up bring no text.
    if (m_w.error != 0) {
        m_uErrorCode = m_w.error;
        if (m_w.error < 5 && m_errorText.isEmpty())
            m_errorText = ErrorText(int(m_w.error));
    }
    // A frame that fills the list is dropped without a record, and the reader waits for a new
    // start bit.
    if (m_iEntryCount >= kMaxEntries) {
        clearFrame();
        return false;
    }
    if (m_bEnd) {
        // The record needs the entries and the test below needs m_iCts, so both come before
        // clearFrame, which resets them. A command, with CTS 0, has no data length to count.
        EmitRecord();
        if (m_iCts != 0)
            if (cBissCStat *stat = Stat())
                stat->CountLength();
        clearFrame();
        m_errorText.clear();
    }
    return true;
}

void cPABissC_FWData::EmitRecord()
{
    if (m_iEntryCount == 0)
        return;
    PAReportRecord r;
    r.m_u64Time = m_u64FrameTime;
    r.m_u8Flags = kComplete;
    char info[256] = {};
    int used = 0;
    uint32_t held = 0;
    m_iByteCount = 0;
    for (int i = 0; i < m_iEntryCount; ++i) {
        const uint32_t entry = m_entries[i];
        const BissCWordField *row = rowOf(entry);
        if (!row)
            continue;
        // Nine bits are kept, as many as the long IDL has.
        const uint32_t value = entry & ~row->mask & 0x1FF;
        if (row->text) {
            if (used < 255) {
                // snprintf returns the length the whole text would have, so the sum is held at 255
                // to stay inside info.
                const int n = std::snprintf(info + used, size_t(256 - used), row->text, unsigned(value));
                if (n > 0)
                    used = std::min(255, used + n);
            }
        } else if (row->operation == BissCOp::BissCData) {
            if (m_iByteCount >= kMaxBytes) {
                // A frame with more than kMaxBytes data bytes gets no record.
                m_iByteCount = 0;
                return;
            }
            m_bytes[m_iByteCount] = uint8_t(value);
            m_zeros[m_iByteCount] = 0;
            ++m_iByteCount;
        } else if (row->cell < 0) {
            // The high status bit waits here for the low one, which headerStage stores after it:
            // high 1 and low 0 give 2, a read.
            held = value << 1;
        } else if (row->cell == 3) {
            r.m_cells[3] = uint((held | value) & 0xFF);
        } else if (row->cell >= 0 && row->cell < 3) {
            r.m_cells[row->cell] = uint(value & 0xFF);
        }
    }
    if (m_iByteCount > 0)
        r.m_cells[4] = PAMakeDataCell2(m_bytes, m_zeros, uint16_t(m_iByteCount));
    m_iByteCount = 0;
    // The last character is left off, so a text in the table must end in one that can be spared.
    if (used > 0)
        r.m_cells[6] = QString::fromLatin1(info, used - 1);
    r.m_cells[5] = m_errorText;
    if (!m_errorText.isEmpty())
        r.m_u8Flags = kFlagged;
    AddRecord(r);
    // Keeps the record number used by the statistics in step with the records added.
    if (cBissCStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}
