/*
 * Turns one indexed value of a transfer into report lines by walking tables of described bit
 * fields. Walk looks up the rows that can apply to the index and hands them in table order to
 * visitRow, which runs the row's handler, updates the state and formats the line. The state
 * belongs to the caller, who passes it in and gets the new one back, while m_pending lives in the
 * object and overrides that state until a matching row has used it.
 */
#include "plugins/dec_smbus/interp/I2CBasedRptDetail.h"

#include <cstdio>

namespace SMBus {

// The bounds may come in either order, and a negative one gives -1. Bits 5 to 2 of 0xB6 are (0xB6
// >> 2) & 0xF = 0xD.
int ExtractField(int value, int high, int low)
{
    if (high > 30 && low == 0)
        return value;
    if (high < 0 || low < 0)
        return -1;
    if (low > high) {
        const int t = low;
        low = high;
        high = t;
    }
    const int width = high - low + 1;
    // Shifting a 32-bit one by 32 is undefined, so the full width has its own mask.
    const uint32_t mask = width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1);
    return int((uint32_t(value) >> low) & mask);
}

std::string cI2CBasedRptDetail::Body(const DescRow &row, int field, int table) const
{
    (void)table;
    char text[kRowText + 64]; // the walk cuts the whole line to its limit
    std::snprintf(text, sizeof text, "%s = %X %s", row.name, unsigned(field), row.text);
    return text;
}

// The cached index is known by the table array, its length and its first and last table. Changing
// a row's key or range bit in place does not rebuild it.
const cI2CBasedRptDetail::RowIndex &cI2CBasedRptDetail::rowIndex(DescRow *const *tables, int tableCount)
{
    RowIndex &x = m_index;
    if (x.tables == tables && x.tableCount == tableCount && tableCount > 0 && x.firstTable == tables[0] &&
        x.lastTable == tables[tableCount - 1])
        return x;
    x.tables = tables;
    x.tableCount = tableCount;
    x.firstTable = tableCount > 0 ? tables[0] : nullptr;
    x.lastTable = tableCount > 0 ? tables[tableCount - 1] : nullptr;
    x.begin.assign(size_t(kBytes) + 1, 0);
    x.rows.clear();
    x.lastRow = {-1, -1};
    for (int i = 0; i < kBytes; ++i) {
        x.begin[size_t(i)] = int32_t(x.rows.size());
        for (int t = 0; t < tableCount; ++t) {
            const DescRow *rows = tables[t];
            if (!rows || rows[0].key < 0)
                continue;
            for (int r = 0; rows[r].key != -1; ++r) {
                if (i == 0)
                    x.lastRow = {t, r};
                // A range row is listed for its own byte and the later ones: key 4 appears from
                // byte 4 up to kBytes - 1.
                if (rows[r].key == i || (rows[r].key <= i && (rows[r].state & kRangeState)))
                    x.rows.emplace_back(t, r);
            }
        }
    }
    x.begin[size_t(kBytes)] = int32_t(x.rows.size());
    return x;
}

// Returns true to end the walk. The state s is the walk's own, so a handler's result lasts even
// when the row prints nothing.
bool cI2CBasedRptDetail::visitRow(DescRow &row, int r, int t, const InterpretCall &call, int &s,
                                  std::vector<std::string> &lines)
{
    const int i = call.index, v = call.value;
    if (m_pending)
        s = m_pending;
    const bool range = row.key <= i && (s & kRangeState) && (row.state & kRangeState);
    if (row.key != i && !range)
        return false;
    const int saved = s;
    if (m_pending)
        s = m_pending;
    else if (row.handler)
        s = row.handler(*this, ExtractField(v, row.high, row.low), r, t);
    if (EndsOnNegative() && s < 0)
        return true;
    // The state falls to 0 only on a row whose own state is 0, and otherwise never drops: from 5,
    // a handler's 3 leaves 5.
    if (s == 0 && s != row.state)
        s = saved;
    else if (s != 0 && saved > s)
        s = saved;
    if (!Accepts(t))
        return false;
    if (row.detail >= call.detail && call.countLimit >= row.countThreshold && (s == row.state || range)) {
        const int x = ExtractField(v, row.high, row.low);
        char prefix[48] = "";
        if (row.showBits) {
            if (row.high == row.low)
                std::snprintf(prefix, sizeof prefix, "%02d [%d] ", i, row.high);
            else
                std::snprintf(prefix, sizeof prefix, "%02d [%d:%d] ", i, row.high, row.low);
        }
        std::string body;
        if (row.values) {
            // The list ends at value -1; if that entry has a text, it names the values not listed.
            const ValueName *pair = row.values;
            while (pair->value != -1 && pair->value != x)
                ++pair;
            char text[kLineChars + kRowText + 64]; // the line is cut to kLineChars below
            if (!pair->text)
                std::snprintf(text, sizeof text, "%s = %X %s", row.name, unsigned(x), row.text);
            else
                std::snprintf(text, sizeof text, "%s = %s(%X) %s", row.name, pair->text, unsigned(x), row.text);
            body = text;
        } else {
            body = Body(row, x, t);
        }
        std::string line = prefix + body;
        if (line.size() > kLineChars)
            line.resize(kLineChars); // the line's length limit; none of the tables reach it
        // A '*' drops what stands before it, prefix included. SplitMarkedLine adds nothing when it
        // returns false, so the line can then be pushed whole.
        if (row.pushed) {
            const size_t star = line.find('*');
            if (star == std::string::npos || !Splits() || !SplitMarkedLine(line.substr(star + 1), lines))
                lines.push_back(star == std::string::npos ? line : line.substr(star + 1));
        }
        if (m_pending == s)
            m_pending = 0;
        // A printed field that reaches bit 0 ends the walk, so a byte's rows must be listed from
        // the high bits down.
        if (row.low == 0)
            return true;
    }
    return false;
}

int cI2CBasedRptDetail::Walk(DescRow *const *tables, int tableCount, const InterpretCall &call, int state,
                             std::vector<std::string> &lines)
{
    m_runFlag = call.runFlag;
    m_pecFlag = call.pec ? 1 : 0;
    m_count = call.count;
    m_lastIndex = call.index;
    const int i = call.index;
    int s = state;
    if (EndsOnNegative() && s < 0)
        return s;
    if (i < 0 || i >= kBytes) {
        // Past the indexed bytes: every row in turn.
        for (int t = 0; t < tableCount; ++t) {
            DescRow *rows = tables[t];
            if (!rows || rows[0].key < 0)
                continue;
            for (int r = 0; rows[r].key != -1; ++r)
                if (visitRow(rows[r], r, t, call, s, lines))
                    return s;
        }
        return s;
    }
    const RowIndex &x = rowIndex(tables, tableCount);
    // When no row applies this stays {-1, -1}, which still differs from lastRow unless the tables
    // are empty, so a pending state is taken even then.
    std::pair<int32_t, int32_t> at{-1, -1};
    for (int32_t k = x.begin[size_t(i)]; k < x.begin[size_t(i) + 1]; ++k) {
        at = x.rows[size_t(k)];
        if (visitRow(tables[at.first][at.second], at.second, at.first, call, s, lines))
            return s;
    }
    // Each row the walk passes over without a match still takes the pending state: so does the
    // walk's end when rows follow the last match.
    if (at != x.lastRow && m_pending)
        s = m_pending;
    return s;
}

// Cuts at each '#', also dropping the two characters before the first: "Caps: #A#B" gives "Caps",
// "A" and "B".
bool SplitMarkedLine(const std::string &text, std::vector<std::string> &lines)
{
    size_t hash = text.find('#');
    if (hash == std::string::npos)
        return false;
    const std::string head = hash >= 2 ? text.substr(0, hash - 2) : std::string();
    if (head.size() >= 256)
        return false;
    lines.push_back(head);
    int pieces = 0;
    for (;;) {
        const size_t next = text.find('#', hash + 1);
        if (next == std::string::npos)
            break;
        const std::string piece = text.substr(hash + 1, next - hash - 1);
        // Pieces past the 64th, or of 1024 characters and more, are left out; the text after the
        // last '#' is added whatever its length.
        if (pieces < 64 && piece.size() < 1024) {
            lines.push_back(piece);
            ++pieces;
        }
        hash = next;
    }
    lines.push_back(text.substr(hash + 1));
    return true;
}

} // namespace SMBus
