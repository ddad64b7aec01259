#pragma once
// How often each command of a decode was seen, written at the end of a report as "<text>: x<n>"
// lines ordered by command key. The memory and storage decoders keep one per report run.

#include <cstdint>
#include <string>
#include <vector>

class ReportWriter;

class CommandCountTable
{
public:
    // Distinct keys kept; a new key beyond them takes over the last entry.
    static constexpr int kRoom = 256;
    static constexpr int kTextLength = 63;

    struct Entry {
        std::string text;  // the text of the key's first sighting, cut to kTextLength
        uint16_t key = 0;
        int32_t count = 0;
    };

    // Counts one sighting of key; the first sighting's text names it.
    void Add(uint16_t key, const char *text);
    // Orders the entries by unsigned key (stable for equal keys).
    void Sort();
    // Sort, then one line "%s: x%d" per entry in `column`; the writer's clock is left as it is.
    void WriteSummary(ReportWriter &writer, int column);

    const std::vector<Entry> &Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};
