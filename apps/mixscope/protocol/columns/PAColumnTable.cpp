/*
 * Keeps a list of column descriptors and two process-wide slots holding the current table. The
 * constructor normalises each descriptor so that tables can later be compared as raw bytes, and
 * installing a table relies on that comparison to leave an equal one in place.
 */
#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <cstring>
#include <memory>

PAColumnTable::PAColumnTable(const PAColumnDesc *list)
{
    for (const PAColumnDesc *d = list; d && d->iValueType != 0; ++d) {
        PAColumnDesc c = *d;
        c.szTitle[sizeof c.szTitle - 1] = '\0';
        std::memset(c.u8Pad, 0, sizeof c.u8Pad);
        m_columns.push_back(c);
    }
}

bool PAColumnTable::Equals(const PAColumnTable &other) const
{
    return m_columns.size() == other.m_columns.size()
           && (m_columns.empty()
               || std::memcmp(m_columns.data(), other.m_columns.data(), m_columns.size() * sizeof(PAColumnDesc)) == 0);
}

PAColumnDesc PAColumnTable::Descriptor(int i) const
{
    // An index outside the table gives a zeroed descriptor, so the accessors built on this need no
    // range check.
    PAColumnDesc d{};
    if (i >= 0 && i < Count())
        d = m_columns[size_t(i)];
    return d;
}

int32_t PAColumnTable::CellValueType(int i) const { return Descriptor(i + 1).iValueType; }

int32_t PAColumnTable::CellFormat(int i) const { return Descriptor(i + 1).iFormat; }

bool PAColumnTable::Title(int i, char *buffer) const
{
    const PAColumnDesc d = Descriptor(i);
    std::memcpy(buffer, d.szTitle, sizeof d.szTitle);
    return true;
}

namespace {
std::unique_ptr<PAColumnTable> g_current[2];
}

void PASetColumnTable(const PAColumnTable *table, int index)
{
    if (!table || index < 0 || index > 1)
        return;
    if (g_current[index] && g_current[index]->Equals(*table))
        return;
    // Replacing frees the old table, so pointers obtained earlier from PACurrentColumnTable for
    // this slot dangle; an equal table keeps them valid.
    g_current[index] = std::make_unique<PAColumnTable>(*table);
}

const PAColumnTable *PACurrentColumnTable(int index)
{
    return index >= 0 && index <= 1 ? g_current[index].get() : nullptr;
}
