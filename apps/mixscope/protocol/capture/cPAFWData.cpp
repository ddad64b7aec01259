/*
 * Turns blocks of captured words into timed words for a protocol module and collects the records
 * and trigger marks that result. Prepare sets the period and builds the converter, SetSource hands
 * over a block, and NextWord is then called until it returns kEnd; Flush closes the capture and
 * drops the converter. SetOutputs has to come before Prepare, which takes the wave lists from the
 * sink. With a record cursor set, NextWord steps through the block itself instead of asking the
 * converter.
 */
#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include "apps/mixscope/protocol/capture/PAWaveSink.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/services/trace/KX7QTrWaveConverter.h"
#include "common/triggers/RoundSampleRate.h"

#include <QFile>

#include <cstring>

namespace W = PACaptureWord;
namespace B = PAParamBlock;

namespace {

uint32_t load32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The stored reading of a 12-bit voltage code, in tens of millivolts (0xFFF gives 400).
uint16_t voltageOf(uint64_t code) { return uint16_t((((code & 0xFFF) + 1) * 4000 / 4096) / 10); }

} // namespace

cPAFWData::cPAFWData(PAProtocolSession *session) : m_pSession(session) {}

// The trace file is temporary. Its path is saved first because the QFile is destroyed, and thereby
// closed, before the file is removed.
cPAFWData::~cPAFWData()
{
    if (m_pTraceFile) {
        const QString path = m_pTraceFile->fileName();
        m_pTraceFile.reset();
        if (!path.isEmpty() && QFile::exists(path))
            QFile::remove(path);
    }
}

std::unique_ptr<KX7QTrWaveConverter> cPAFWData::NewConverter() { return std::make_unique<KX7QTrWaveConverter>(); }

// Takes entries up to the first null target. A field with msb 15 and width 8 gets mask 0xFFFF and
// shift 8, so it yields bits 15 to 8. The mask is built from the top bit because a shift by 64 for
// msb 63 would be undefined.
void cPAFWData::SetWordLayout(const CaptureWordField *list)
{
    m_layout.clear();
    for (const CaptureWordField *f = list; f && f->target; ++f) {
        // A field outside the 64 data bits or wider than its 32-bit target is not compiled.
        if (f->msb < 0 || f->msb > 63 || f->width < 1 || f->width > 32 || f->width > f->msb + 1)
            continue;
        CaptureWordField c = *f;
        const uint64_t top = uint64_t(1) << f->msb;
        c.mask = top | (top - 1);
        c.shift = f->msb - f->width + 1;
        m_layout.push_back(c);
    }
}

// A set cursor switches NextWord to fixed-size records. The size has to be a multiple of 4 since
// positions count 32-bit words; a refused call leaves the earlier cursor in place.
bool cPAFWData::SetRecordCursor(const uint8_t **current, int recordSize, uint64_t *processed)
{
    if (!current || !processed || recordSize < 4 || recordSize % 4 != 0)
        return false;
    m_ppCursor = current;
    m_iRecordSize = recordSize;
    m_pProcessed = processed;
    return true;
}

void cPAFWData::SetOutputs(void *a, void *b, PAWaveSink *sink, void *d)
{
    m_pOutputs[0] = a;
    m_pOutputs[1] = b;
    m_pOutputs[2] = sink;
    m_pOutputs[3] = d;
}

void cPAFWData::SetRecordLists(QMutex *lock1, QMutex *lock2, PARecordStore *list1, PARecordStore *list2)
{
    m_pLocks[0] = lock1;
    m_pLocks[1] = lock2;
    m_pLists[0] = list1;
    m_pLists[1] = list2;
}

uint8_t *cPAFWData::paramBlock() const { return m_pSession ? m_pSession->GetParamData() : nullptr; }

void cPAFWData::Prepare(int64_t blockBytes, bool rawMode, int channelCount, bool flag)
{
    const uint8_t *block = paramBlock();
    const uint64_t rate = block ? B::Get<uint64_t>(block, B::kSampleRate) : 0;
    m_u64SampleRate = rate;
    // The period is in picoseconds, cut to a whole number: 100 MHz gives 10000. From 200 MHz
    // upwards it comes from the rounded rate, not from the rate itself.
    const uint64_t rounded = uint64_t(jx::triggers::RoundSampleRate(int64_t(rate)));
    // Rate 0 (the header default) takes the period of the trigger clock's fallback rate.
    m_u64Period = rate != 0 && rate < 200000000 ? 1000000000000ull / rate : 1000000000000ull / rounded;
    m_u64Time = 0;
    m_u64Time2 = 0;
    // One record-buffer entry per capture word of the block. The entries are zeroed when a module
    // first asks for one: most never do, and clearing them for every block cost more than the
    // decode itself (and a buffer many times the block's size).
    const int64_t words = blockBytes > 0 ? blockBytes / 4 : 0;
    m_scratch.clear();
    m_scratch.shrink_to_fit();
    m_i64ScratchCapacity = words;
    m_u8Raw = rawMode ? 1 : 0;
    m_uRecordCounter = 0;
    m_u8Pending = 1;
    {
        QMutexLocker lock(&m_markLock);
        m_marks[0].clear();
        m_marks[1].clear();
    }
    m_u16Voltage[0] = m_u16Voltage[1] = 0;
    int divider = 1;
    if (block && block[B::kLaSideCapture] && rate >= 500000000)
        divider = int(rate / rounded);
    m_pConverter = NewConverter();
    m_traceBuffer.clear();
    m_iChannelCount = channelCount;
    // In raw mode the converter writes the words' channel levels into the sink's sample lists
    // as it yields the records (a sink without lists is reached through the wave hook only).
    m_pWaveLists = rawMode && m_pOutputs[2] ? static_cast<PAWaveSink *>(m_pOutputs[2])->Lists() : nullptr;
    m_pConverter->setup(divider, channelCount, m_pWaveLists, rounded, -1, flag);
    ResetState();
}

void cPAFWData::ResetState()
{
    m_i16Info[0] = m_i16Info[1] = -1;
    m_u8VoltageValid[0] = m_u8VoltageValid[1] = 0;
    QMutexLocker lock(&m_markLock);
    m_marks[0].clear();
    m_marks[1].clear();
}

void cPAFWData::ClearBlockState()
{
    m_u64Delta = 0;
    std::memset(m_u8BlockState, 0, sizeof m_u8BlockState);
}

// The length is in bytes, the position and count in 32-bit words, so 10 bytes count as 2 words.
// The block is not copied and has to stay valid while NextWord reads it. Fewer than 4 bytes give
// false.
bool cPAFWData::SetSource(const uint8_t *block, int64_t length)
{
    m_pSource = nullptr;
    m_i64Position = 0;
    m_i64Count = 0;
    if (!block || length <= 0)
        return false;
    m_pSource = block;
    m_i64Count = length / 4;
    if (m_pConverter)
        m_pConverter->setInput(block, uint64_t(length));
    return m_i64Count > 0;
}

void cPAFWData::takeCommon(uint32_t kind, uint64_t value, bool recordMode)
{
    switch (kind) {
    // In record mode the two entries are the low and high 16 bits. Otherwise bit 11 is split off:
    // 0x0A05 gives 0x0205 and 0x0800.
    case W::kInformation:
        if (recordMode) {
            m_i16Info[0] = int16_t(value & 0xFFFF);
            m_i16Info[1] = int16_t((value >> 16) & 0xFFFF);
        } else {
            m_i16Info[0] = int16_t(value & 0xF7FF);
            m_i16Info[1] = int16_t(value & 0x0800);
        }
        break;
    case W::kVoltage1:
    case W::kVoltage2: {
        const int i = kind == W::kVoltage1 ? 0 : 1;
        // Outside record mode, a value above 0xFFFFFF carries the code in its upper 32 bits. The
        // conversion keeps the low 12 bits: code 0x7FF gives 2048 * 4000 / 4096 = 2000, stored as
        // 200.
        const uint64_t code = !recordMode && value > 0xFFFFFF ? value >> 32 : value;
        m_u16Voltage[i] = voltageOf(code);
        m_u8VoltageValid[i] = 1;
        break;
    }
    // The larger byte minus the smaller, so the unsigned result cannot wrap: 0x3010 gives A =
    // 0x10, B = 0x30 and a difference of 32, which is also written to the parameter block.
    case W::kDifference: {
        m_u16DiffA = uint16_t(value & 0xFF);
        m_u16DiffB = uint16_t((value >> 8) & 0xFF);
        m_uDifference = m_u16DiffA > m_u16DiffB ? m_u16DiffA - m_u16DiffB : m_u16DiffB - m_u16DiffA;
        if (uint8_t *block = paramBlock())
            B::Put<int32_t>(block, B::kDifference, int32_t(m_uDifference));
        break;
    }
    default:
        break;
    }
}

// Gives kCommon for the kinds takeCommon handles, kData for a word to decode, kEmptyData for a
// converter word whose data is 0, and kEnd when the block is used up. In record mode the cursor
// points into the block, not at a copy.
uint32_t cPAFWData::NextWord()
{
    uint32_t header = 0;
    if (m_ppCursor) {
        if (!m_pSource || m_i64Position >= m_i64Count)
            return W::kEnd;
        if (m_u8Raw) {
            m_i64Position = m_i64Count;
            return W::kEnd;
        }
        const int64_t recordWords = m_iRecordSize / 4;
        // A partial record at the end of the block is not read.
        if (m_i64Count - m_i64Position < recordWords)
            return W::kEnd;
        const uint8_t *record = m_pSource + m_i64Position * 4;
        *m_ppCursor = record;
        m_i64Position += recordWords;
        *m_pProcessed += uint64_t(m_iRecordSize);
        header = load32(record);
        if (m_u8Pending) {
            m_u8Pending = 0;
            m_u8Trigger = 0;
        }
        m_u8Trigger = (header & W::kTriggerMark) ? 1 : 0;
        m_uKind = header & W::kKindMask;
        // Time advances before the kinds are told apart, so the deltas of common words count too;
        // skipping them would shift each later word.
        m_u64Delta = uint64_t(header & W::kDeltaMask) * m_u64Period;
        m_u64Time += m_u64Delta;
        if (m_uKind >= W::kInformation && m_uKind <= W::kDifference) {
            const uint64_t value = m_iRecordSize >= 32 ? load32(record + 28) : 0;
            takeCommon(m_uKind, value, true);
            return W::kCommon;
        }
        return W::kData;
    }
    uint64_t data = 0;
    if (!m_pConverter || !m_pConverter->nextRecord(header, data))
        return W::kEnd;
    m_u64Data = data;
    // Pending is set by a data word and makes the next word clear the trigger flag. A trigger mark
    // on a common or empty word therefore lasts until the next data word has been delivered, even
    // if that word has no mark itself.
    if (m_u8Pending) {
        m_u8Pending = 0;
        m_u8Trigger = 0;
    }
    if (header & W::kTriggerMark)
        m_u8Trigger = 1;
    m_uKind = header & W::kKindMask;
    m_u64Delta = uint64_t(header & W::kDeltaMask) * m_u64Period;
    m_u64Time += m_u64Delta;
    if (m_uKind >= W::kInformation && m_uKind <= W::kDifference) {
        takeCommon(m_uKind, data, false);
        return W::kCommon;
    }
    // Returns before the layout is applied, so the field targets keep the values of the last data
    // word.
    if (data == 0)
        return W::kEmptyData;
    for (const CaptureWordField &f : m_layout)
        *f.target = uint32_t((data & f.mask) >> f.shift);
    m_u8Pending = 1;
    return W::kData;
}

// The wave lists are finished while the converter still exists. Afterwards NextWord has no
// converter to read from until Prepare builds a new one. The trace file is closed here but stays
// on disk until the destructor.
void cPAFWData::Flush()
{
    if (!m_traceBuffer.empty() || (m_pTraceFile && m_pTraceFile->isOpen())) {
        if (m_pTraceFile && m_pTraceFile->isOpen()) {
            m_pTraceFile->seek(0);
            m_pTraceFile->close();
        }
        m_traceBuffer.clear();
        m_traceBuffer.shrink_to_fit();
    }
    // The last level lasts up to the end of the captured time.
    if (m_pConverter && m_pWaveLists)
        m_pConverter->finish(*m_pWaveLists);
    m_pWaveLists = nullptr;
    m_pConverter.reset();
}

bool cPAFWData::LastWordWasGap() const { return m_pConverter && m_pConverter->lastWasGap(); }

void cPAFWData::SetTraceFile(const QString &path)
{
    m_pTraceFile = std::make_unique<QFile>(path);
    m_pTraceFile->open(QIODevice::ReadWrite);
}

// Without a list the record is dropped silently. The table number is written into the caller's
// record, so it is changed by the call; AddRecord2 does the same with 1.
void cPAFWData::AddRecord(PAReportRecord &record)
{
    if (!m_pLists[0])
        return;
    QMutexLocker lock(m_pLocks[0]);
    record.m_u8Table = 0;
    m_pLists[0]->Append(&record);
}

void cPAFWData::AddRecord2(PAReportRecord &record)
{
    if (!m_pLists[1])
        return;
    QMutexLocker lock(m_pLocks[1]);
    record.m_u8Table = 1;
    m_pLists[1]->Append(&record);
}

uint64_t cPAFWData::RecordCount() const { return m_pLists[0] ? m_pLists[0]->GetCount() : 0; }

uint64_t cPAFWData::RecordCount2() const { return m_pLists[1] ? m_pLists[1]->GetCount() : 0; }

void cPAFWData::AddTriggerMark(uint32_t record)
{
    QMutexLocker lock(&m_markLock);
    m_marks[0].append(record);
}

int cPAFWData::TriggerMarkCount() const
{
    QMutexLocker lock(&m_markLock);
    return m_marks[0].size();
}

// An index out of range gives 0, which can also be a real mark, so callers have to check
// TriggerMarkCount.
uint32_t cPAFWData::TriggerMarkAt(int k) const
{
    QMutexLocker lock(&m_markLock);
    return k >= 0 && k < m_marks[0].size() ? m_marks[0].at(k) : 0;
}

// Both lists are copied under one lock, so they belong together; with out false the stored marks
// are replaced, not extended.
void cPAFWData::ExchangeMarks(QList<uint32_t> (&marks)[2], bool out)
{
    QMutexLocker lock(&m_markLock);
    for (int i = 0; i < 2; ++i) {
        if (out)
            marks[i] = m_marks[i];
        else
            m_marks[i] = marks[i];
    }
}

void cPAFWData::WaveHook()
{
    if (m_u8Raw && m_pOutputs[2])
        static_cast<PAWaveSink *>(m_pOutputs[2])->Advance(m_u64Time, &m_uSampleValue, 4);
}

// The first valid request allocates all entries at once, so pointers handed out stay valid until
// the next Prepare. A 4 MiB block allows indexes 0 to 1048575; others give null.
uint8_t *cPAFWData::Scratch(int64_t i)
{
    if (i < 0 || i >= m_i64ScratchCapacity)
        return nullptr;
    if (m_scratch.empty())
        m_scratch.assign(size_t(m_i64ScratchCapacity) * kScratchEntryBytes, 0);
    return m_scratch.data() + i * kScratchEntryBytes;
}
