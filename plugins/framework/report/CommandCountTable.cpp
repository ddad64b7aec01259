/*
 * Tallies command sightings by key in a vector searched from the front, then writes one line per
 * key. WriteSummary sorts the entries in place, so their order of arrival is gone afterwards.
 */
#include "plugins/framework/report/CommandCountTable.h"

#include "plugins/framework/report/ReportWriter.h"

#include <algorithm>
#include <cstdio>

void CommandCountTable::Add(uint16_t key, const char *text)
{
    for (Entry &e : m_entries)
        if (e.key == key) {
            ++e.count;
            return;
        }
    Entry fresh;
    fresh.key = key;
    fresh.count = 1;
    if (text)
        fresh.text.assign(text, std::min<size_t>(std::char_traits<char>::length(text), kTextLength));
    // Taking the last place discards the count of the key that held it.
    if (int(m_entries.size()) < kRoom)
        m_entries.push_back(std::move(fresh));
    else
        m_entries.back() = std::move(fresh); // no room: the newest key takes the last place
}

void CommandCountTable::Sort()
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &a, const Entry &b) { return a.key < b.key; });
}

void CommandCountTable::WriteSummary(ReportWriter &writer, int column)
{
    Sort();
    for (const Entry &e : m_entries) {
        // The longest line fits: 63 text bytes, 3 for the separator, up to 11 for the count and
        // the NUL make 78.
        char line[96];
        std::snprintf(line, sizeof line, "%s: x%d", e.text.c_str(), int(e.count));
        writer.SetColumnText(column, line);
        writer.FlushLine();
    }
}
