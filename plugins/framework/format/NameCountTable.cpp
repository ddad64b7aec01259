/*
 * Counts items by a 16-bit key in parallel arrays, of which the first m_n slots are in use. Add
 * searches them in turn and appends an unknown key. WriteSummary first sorts them in place, even
 * without a writer, so a slot number kept for Get may name another item afterwards.
 */
#include "plugins/framework/format/NameCountTable.h"

#include "plugins/framework/report/ReportWriter.h"

#include <cstring>
#include <string>
#include <utility>

NameCountTable::NameCountTable()
{
    std::memset(m_names, 0, sizeof m_names);
    for (uint32_t i = 0; i < kSlots; ++i) {
        m_keys[i] = -1;
        m_counts[i] = 0;
    }
}

void NameCountTable::Add(int16_t key, const char *name)
{
    for (uint32_t i = 0; i < m_n; ++i) {
        if (m_keys[i] == key) {
            ++m_counts[i];
            return;
        }
    }
    // m_n stops at 256, so any further new key overwrites the spare slot 256, which neither the
    // search nor the summary reaches.
    m_keys[m_n] = key;
    std::strncpy(m_names[m_n], name ? name : "", 63);
    m_names[m_n][63] = 0;
    m_counts[m_n] = 1;
    if (m_n < 256)
        ++m_n;
}

bool NameCountTable::Get(uint32_t slot, char *name, uint32_t *count) const
{
    if (!name || slot >= m_n)
        return false;
    std::memcpy(name, m_names[slot], 64);
    if (count)
        *count = m_counts[slot];
    return true;
}

void NameCountTable::Sort()
{
    for (uint32_t i = 0; i + 1 < m_n; ++i) {
        for (uint32_t j = 0; j + 1 < m_n - i; ++j) {
            // Keys compare as unsigned, so -1 counts as 65535 and sorts behind every non-negative
            // key.
            if (uint16_t(m_keys[j]) > uint16_t(m_keys[j + 1])) {
                std::swap(m_keys[j], m_keys[j + 1]);
                std::swap(m_counts[j], m_counts[j + 1]);
                char t[64];
                std::memcpy(t, m_names[j], 64);
                std::memcpy(m_names[j], m_names[j + 1], 64);
                std::memcpy(m_names[j + 1], t, 64);
            }
        }
    }
}

void NameCountTable::WriteSummary(ReportWriter *writer, int column)
{
    Sort();
    if (!writer)
        return;
    for (uint32_t i = 0; i < m_n; ++i) {
        const std::string text = std::string(m_names[i]) + ": x" + std::to_string(m_counts[i]);
        writer->SetColumnText(column, text.c_str());
        writer->FlushLine();
    }
}
