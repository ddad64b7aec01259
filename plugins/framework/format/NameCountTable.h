#pragma once
// Counts named items by key (memory-bus decoders count their commands) and writes the summary
// lines at the end of a report.

#include <cstdint>

class ReportWriter;

class NameCountTable
{
public:
    static constexpr uint32_t kSlots = 257;
    NameCountTable();
    void Add(int16_t key, const char *name);
    bool Get(uint32_t slot, char *name, uint32_t *count) const;
    void Sort();
    void WriteSummary(ReportWriter *writer, int column);
    uint32_t Size() const { return m_n; }

private:
    char m_names[kSlots][64];
    int16_t m_keys[kSlots];
    uint32_t m_counts[kSlots];
    uint32_t m_n = 0;
};
