/*
 * Keeps one raw trigger record per trigger type in a fixed array indexed by the type. Records
 * enter and leave by whole-record memcpy, and the stored form is those same bytes, so a change to
 * the record's layout also changes what saved files mean. Both Load overloads run the same
 * template, which clears the table before it reads.
 */
#include "apps/mixscope/records/capture/TrigSettingTable.h"

#include "common/stream/jXDataStream.h"

#include <QDataStream>

#include <cstring>

using jx::triggers::ClauseTrigRecord;
using jx::triggers::kClauseTrigRecordSize;

namespace {

constexpr uint32_t kCaptureFlagMask = 0xE;   // bit 1 is the transitional-storage switch

bool ValidType(int type)
{
    return type >= 0 && type < TrigSettingTable::kEntryCount;
}

// One overload per stream class, because each has its own status enumeration; LoadFrom picks the
// right one by its stream type.
bool ReadCount(QDataStream &s, qint32 &n)
{
    s >> n;
    return s.status() == QDataStream::Ok;
}

bool ReadCount(jXDataStream &s, qint32 &n)
{
    s >> n;
    return s.status() == jXDataStream::Ok;
}

} // namespace

TrigSettingTable::TrigSettingTable() : m_pRecords(new ClauseTrigRecord[kEntryCount])
{
    // A type that was never set must read as an all-zero record, and array new alone does not
    // promise that for plain members.
    std::memset(static_cast<void *>(m_pRecords.get()), 0, sizeof(ClauseTrigRecord) * kEntryCount);
}

TrigSettingTable::~TrigSettingTable() = default;

void TrigSettingTable::SetRecord(int iTrigType, const ClauseTrigRecord *pRec)
{
    if (!ValidType(iTrigType) || !pRec)
        return;
    std::memcpy(static_cast<void *>(&m_pRecords[iTrigType]), pRec, sizeof(ClauseTrigRecord));
}

void TrigSettingTable::GetRecord(int iTrigType, ClauseTrigRecord *pRec) const
{
    if (!ValidType(iTrigType) || !pRec)
        return;
    // Both values are taken out first because the memcpy below overwrites the whole of pRec.
    const uint64_t rate = pRec->sampleRate;
    const uint32_t kept = pRec->captureFlags & kCaptureFlagMask;
    std::memcpy(static_cast<void *>(pRec), &m_pRecords[iTrigType], sizeof(ClauseTrigRecord));
    pRec->sampleRate = rate;
    // Bits 1 to 3 come from the caller and the rest from the table: stored flags 0x9 with a kept
    // 0x2 give 0x1 | 0x2 = 0x3.
    pRec->captureFlags = (pRec->captureFlags & ~kCaptureFlagMask) | kept;
}

void TrigSettingTable::Save(QDataStream &s) const
{
    // The count passes through the stream's byte order, while writeRawData puts the records out as
    // they lie in memory.
    s << qint32(m_iCount);
    for (int i = 0; i < m_iCount; ++i)
        s.writeRawData(reinterpret_cast<const char *>(&m_pRecords[i]), int(kClauseTrigRecordSize));
}

template <class Stream>
void TrigSettingTable::LoadFrom(Stream &s)
{
    // Clearing comes before the count is read, so a failed or short load leaves zeros and not the
    // previous table's records.
    std::memset(static_cast<void *>(m_pRecords.get()), 0, sizeof(ClauseTrigRecord) * kEntryCount);
    qint32 n = 0;
    if (!ReadCount(s, n))
        return;
    // Takes the records beyond the table's end, so that the stream still moves past them: a count
    // of 60 sends the last 7 here. A negative count reads no record at all.
    ClauseTrigRecord scratch;
    for (qint32 i = 0; i < n; ++i) {
        char *to = reinterpret_cast<char *>(i < kEntryCount ? &m_pRecords[i] : &scratch);
        // A record cut short keeps what was there; a stored count near 2^31 ends with the stream.
        if (s.readRawData(to, int(kClauseTrigRecordSize)) < int(kClauseTrigRecordSize))
            return;
    }
}

void TrigSettingTable::Load(jXDataStream &s)
{
    LoadFrom(s);
}

void TrigSettingTable::Load(QDataStream &s)
{
    LoadFrom(s);
}

void TrigSettingTable::CopyFrom(const TrigSettingTable &other)
{
    std::memcpy(static_cast<void *>(m_pRecords.get()), other.m_pRecords.get(), sizeof(ClauseTrigRecord) * kEntryCount);
}
