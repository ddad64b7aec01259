/*
 * Steps through a capture and reports just the entries where one of the watched channels changes.
 * Init merges the channels of all given labels into one bit mask and loads entry 0; Next then
 * compares masked samples until one differs from the last. Clock and Value refer to the entry
 * reached, and LastValue repeats the text Value last produced for a column. The capture and label
 * table are held by pointer and must outlive the walk.
 */
#include "apps/mixscope/reports/custom/LabelValueCursor.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/BusValueFormat.h"
#include "apps/mixscope/widgets/WideValue.h"

#include <cstring>

void LabelValueCursor::Init(const CaptureLists *lists, const CHINFO *table, int32_t count,
                            const QVector<int32_t> &labels, uint64_t divisor)
{
    m_pLists = lists;
    m_pTable = table;
    m_iCount = count;
    m_labels = labels;
    m_u64Index = 0;
    m_u64Divisor = divisor ? divisor : 1;
    m_names.clear();
    m_values.clear();
    const size_t bytes = lists ? lists->m_u16SampleBytes : 0;
    m_mask.assign(bytes, 0);
    m_current.assign(bytes, 0);
    m_previous.assign(bytes, 0);
    const uint32_t bits = uint32_t(bytes * 8);
    for (int32_t g : labels) {
        if (table && g >= 0 && g < count) {
            const CHINFO &label = table[g];
            m_names << QString::fromUtf8(label.szName, int(strnlen(label.szName, sizeof label.szName)));
            for (int32_t k = 0; label.piChannel && k < label.iChCount; ++k) {
                const int32_t c = label.piChannel[k];
                // Channel 10 sets bit 2 of byte 1. Channels outside the sample width are left out,
                // which keeps the write inside the mask.
                if (c >= 0 && uint32_t(c) < bits)
                    m_mask[size_t(c) / 8] = uint8_t(m_mask[size_t(c) / 8] | (1u << (c % 8)));
            }
        }
        m_values << QString();
    }
    // Entry 0 is the starting position, so its values can be read before any Next(), and the first
    // change is measured against it.
    if (lists && lists->EntryCount() > 0) {
        readMasked(0, m_current);
        m_previous = m_current;
    }
}

void LabelValueCursor::readMasked(uint64_t i, std::vector<uint8_t> &out) const
{
    // Works on a copy because the AND is done in place. The caller ensures that the entry exists.
    std::memcpy(out.data(), m_pLists->Sample(i), out.size());
    WideValue(out.data(), out.size()).AndWith(WideValue(const_cast<uint8_t *>(m_mask.data()), m_mask.size()));
}

uint64_t LabelValueCursor::Clock() const
{
    // Whole division drops the rest: time 1005 with divisor 10 gives 100. There is no range check,
    // so ask AtEnd() first.
    return m_pLists->TimeStamp(m_u64Index) / m_u64Divisor;
}

bool LabelValueCursor::AtEnd() const
{
    return !m_pLists || m_u64Index >= m_pLists->EntryCount();
}

bool LabelValueCursor::Next()
{
    if (!m_pLists)
        return false;
    const uint64_t n = m_pLists->EntryCount();
    // One call may scan the whole rest of the capture, and always does when no channel is watched.
    // On false the index has passed the last entry, which makes AtEnd() true.
    for (++m_u64Index; m_u64Index < n; ++m_u64Index) {
        readMasked(m_u64Index, m_current);
        if (m_current != m_previous) {
            m_previous = m_current;
            return true;
        }
    }
    return false;
}

QString LabelValueCursor::Value(int column)
{
    if (column < 0 || column >= m_labels.size())
        return QString();
    const int32_t g = m_labels[column];
    if (!m_pTable || g < 0 || g >= m_iCount)
        return QString();
    const CHINFO &label = m_pTable[g];
    if (!label.piChannel || (label.iType != kLabelSignal && label.iType != kLabelGroup) || label.iChCount <= 0)
        return QString();
    // Bit i of the value is the label's channel i (the first channel is the least significant).
    const int bits = label.iChCount;
    // Rounded up to whole bytes, so 9 channels take 2. A channel outside the sample leaves its bit
    // at 0 without shifting the others.
    std::vector<uint8_t> value(size_t((bits + 7) / 8), 0);
    const uint32_t width = uint32_t(m_current.size() * 8);
    for (int i = 0; i < bits; ++i) {
        const int32_t c = label.piChannel[i];
        if (c >= 0 && uint32_t(c) < width && (m_current[size_t(c) / 8] >> (c % 8)) & 1)
            value[size_t(i) / 8] = uint8_t(value[size_t(i) / 8] | (1u << (i % 8)));
    }
    const QString text =
        jx::files::FormatBusValue({value.data(), int(value.size()), bits}, int(label.uiValueType));
    // Remembered for LastValue; the early returns above leave the earlier text in place.
    m_values[column] = text;
    return text;
}

QString LabelValueCursor::LastValue(int column) const
{
    return column >= 0 && column < m_values.size() ? m_values[column] : QString();
}
