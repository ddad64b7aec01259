/*
 * Collects the text of a generator file in one string. Callers declare the columns and append the
 * header text, then fill the pending line through the typed setters and call WriteLine, which
 * formats the cells in column order and clears them for the next line. Column types and cells are
 * parallel lists that share an index.
 */
#include "plugins/dec_rffe/PdtBuilder.h"

#include <cinttypes>
#include <cstdio>

namespace rffe {

namespace {
const char *const kUnits[6] = {"", "ns", "us", "ms", "s", ""};
}

PdtBuilder::PdtBuilder() : m_capacity(2048) { m_text.reserve(m_capacity); }

// The extra 1 keeps a spare byte: with a capacity of 2048, 2047 characters fit and 2048 double it
// to 4096.
void PdtBuilder::grow(size_t more)
{
    // The buffer doubles whenever an append would not fit.
    while (m_text.size() + more + 1 > m_capacity)
        m_capacity *= 2;
    m_text.reserve(m_capacity);
}

bool PdtBuilder::AddColumn(CellType type)
{
    if (m_types.size() >= size_t(kMaxColumns) || type < kTimestamp || type > kWithUnit)
        return false;
    m_types.push_back(type);
    m_cells.emplace_back();
    return true;
}

void PdtBuilder::Append(const std::string &text)
{
    grow(text.size());
    m_text += text;
}

// Marks the cell as set at once, so callers must check their value before asking for the cell; a
// refused value would otherwise leave a set but empty cell.
bool PdtBuilder::cell(int column, CellType type, Cell **out)
{
    if (column < 0 || size_t(column) >= m_types.size() || m_types[size_t(column)] != type)
        return false;
    *out = &m_cells[size_t(column)];
    (*out)->set = true;
    return true;
}

bool PdtBuilder::SetTimestamp(int column, int64_t samples)
{
    Cell *c;
    if (!cell(column, kTimestamp, &c))
        return false;
    c->wide = samples;
    return true;
}

bool PdtBuilder::SetHex(int column, uint32_t value)
{
    Cell *c;
    if (!cell(column, kHex, &c))
        return false;
    // Stored signed and cast back when printed, so 0xFFFFFFFF keeps all its digits.
    c->narrow = int32_t(value);
    return true;
}

bool PdtBuilder::SetDecimal(int column, int32_t value)
{
    Cell *c;
    if (!cell(column, kDecimal, &c))
        return false;
    c->narrow = value;
    return true;
}

bool PdtBuilder::SetText(int column, const std::string &text)
{
    if (text.size() > kMaxText || text.find(',') != std::string::npos)
        return false;
    Cell *c;
    if (!cell(column, kText, &c))
        return false;
    c->text = text;
    return true;
}

bool PdtBuilder::SetWithUnit(int column, int64_t value, Unit unit)
{
    // Keeps the index inside the six entries of kUnits.
    if (unit < kNoUnit || unit > 5)
        return false;
    Cell *c;
    if (!cell(column, kWithUnit, &c))
        return false;
    c->wide = value;
    c->unit = unit;
    return true;
}

void PdtBuilder::ClearLine()
{
    for (Cell &c : m_cells)
        c = Cell();
}

void PdtBuilder::WriteLine()
{
    bool any = false;
    for (const Cell &c : m_cells)
        any |= c.set;
    if (!any)
        return;
    std::string line;
    char t[64];
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const Cell &c = m_cells[i];
        if (!c.set) {
            // An unset cell still takes its comma, so later cells stay in their columns: 5, unset
            // and hex 1A give 5,,'1A.
            line += ",";
            continue;
        }
        switch (m_types[i]) {
        case kTimestamp: std::snprintf(t, sizeof t, "%" PRId64 ",", c.wide); line += t; break;
        // Text bypasses the small buffer t, as it may hold up to 4799 characters.
        case kText: line += c.text; line += ","; break;
        case kHex: std::snprintf(t, sizeof t, "'%X,", uint32_t(c.narrow)); line += t; break;
        case kDecimal: std::snprintf(t, sizeof t, "%d,", c.narrow); line += t; break;
        case kWithUnit: std::snprintf(t, sizeof t, "%" PRId64 "%s,", c.wide, kUnits[c.unit]); line += t; break;
        }
    }
    if (!line.empty())
        line.back() = '\n';
    Append(line);
    ClearLine();
}

} // namespace rffe
