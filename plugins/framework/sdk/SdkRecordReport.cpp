/*
 * Keeps records of fixed-size fields back to back in one byte buffer, with their time stamps in a
 * parallel vector. PutField fills a pending record, Commit appends it, and ReadData finds a field
 * by arithmetic on the field sizes. No layout is stored per line, so the fields have to be defined
 * before the first Commit: a later size change would move where earlier lines are read.
 */
#include "plugins/framework/sdk/SdkRecordReport.h"

#include <algorithm>
#include <cstring>

SdkRecordReport::SdkRecordReport() : m_pending(kPendingSize, 0) {}

const SdkRecordReport::Field *SdkRecordReport::FieldAt(int index) const
{
    return index >= 0 && index < m_fieldCount ? &m_fields[index] : nullptr;
}

bool SdkRecordReport::SetField(int index, const char *name, uint8_t id, uint8_t dataSize)
{
    if (index < 0 || index >= kFields || !name)
        return false;
    Field &f = m_fields[index];
    std::memset(f.name, 0, sizeof f.name);
    std::strncpy(f.name, name, kNameSize - 1);
    f.id = id;
    f.dataSize = dataSize;
    m_fieldCount = std::max(m_fieldCount, index + 1);
    // Defining a field is enough to count as holding a report, even with no line committed yet.
    if (m_mark < 0)
        m_mark = 0;
    return true;
}

int SdkRecordReport::fieldOffset(int index) const
{
    int offset = 0;
    for (int i = 0; i < index; ++i)
        offset += m_fields[i].dataSize;
    return offset;
}

int SdkRecordReport::recordSize() const { return fieldOffset(m_fieldCount); }

bool SdkRecordReport::PutField(int index, const void *data, int size)
{
    const Field *f = FieldAt(index);
    if (!f || !data || size < 0)
        return false;
    const int offset = fieldOffset(index);
    const int n = std::min<int>(size, f->dataSize);
    if (offset + f->dataSize > kPendingSize)
        return false;
    // Clearing the whole field first leaves zeros behind data shorter than dataSize.
    std::memset(&m_pending[size_t(offset)], 0, f->dataSize);
    std::memcpy(&m_pending[size_t(offset)], data, size_t(n));
    return true;
}

void SdkRecordReport::Commit(int64_t timestamp)
{
    // 48 fields of at most 255 bytes come to 12240, below kPendingSize, so each line takes exactly
    // recordSize() bytes.
    const int size = std::min(recordSize(), kPendingSize);
    m_records.insert(m_records.end(), m_pending.begin(), m_pending.begin() + size);
    std::fill(m_pending.begin(), m_pending.begin() + size, 0);
    m_stamps.push_back(timestamp);
    m_mark = int64_t(m_stamps.size());
}

int SdkRecordReport::ReadData(int64_t line, int field, void *out, int size) const
{
    const Field *f = FieldAt(field);
    if (!f || !out || line < 0 || line >= LineCount())
        return -1;
    const int n = std::min<int>(size, f->dataSize);
    if (n < 0)
        return -1;
    const size_t at = size_t(line) * size_t(recordSize()) + size_t(fieldOffset(field));
    std::memcpy(out, &m_records[at], size_t(n));
    return n;
}

int64_t SdkRecordReport::Timestamp(int64_t line) const
{
    return line >= 0 && line < LineCount() ? m_stamps[size_t(line)] : -1;
}
