/*
 * Turns records into byte images and back, and matches them against search patterns. ImageBytes
 * and WriteImage choose cells, types and bytes through the same helpers, so a buffer sized by the
 * first fits the second. ReadImage needs no column table, because the image carries the type and
 * index of its items. Matches selects the cells to try and leaves the comparison with the
 * displayed text to CellMatches.
 */
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include "apps/mixscope/protocol/records/PACellText.h"

#include <algorithm>
#include <cstring>

namespace {

// The form of an item after its type and index bytes: Bytes and Text have a 4-byte count and then
// their bytes, Short has 2 bytes, Long has 8. None marks a type the reader refuses.
enum class Item { None, Bytes, Short, Long, Text };

// A text in a column of numbers (a marker row's "*** Capture Started") is kept as text, as the
// memory store keeps it, rather than as the number 0; no column has this value type.
constexpr int kTextItem = 16;

Item itemOf(int v)
{
    switch (v) {
    case kTextItem: return Item::Text;
    case 2:
    case 3:
    case 12: return Item::Bytes;
    case 6:
    case 13: return Item::Short;
    case 1:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 14: return Item::Long;
    default: return Item::None;
    }
}

bool holdsBytes(const QVariant &cell)
{
    const int t = cell.userType();
    return t == QMetaType::QByteArray || t == QMetaType::QString;
}

// The value type a cell is written with: its column's, or, for a column without a known type
// (or no column table at all), one by what the cell holds, so that no cell is lost and the
// reader, which goes by the type in the image, still agrees.
int itemType(const QVariant &cell, int i, const PAColumnTable *table)
{
    const int v = table ? table->CellValueType(i) : 0;
    const Item item = itemOf(v);
    if ((item == Item::Short || item == Item::Long) && cell.userType() == QMetaType::QString)
        return kTextItem;
    if (item != Item::None)
        return v;
    // Without a column type, a text is written as type 12 and so comes back as a byte array, and a
    // number is written in 8 bytes.
    return holdsBytes(cell) ? 12 : 1;
}

QByteArray cellBytes(const QVariant &cell)
{
    return cell.userType() == QMetaType::QString ? cell.toString().toUtf8() : cell.toByteArray();
}

int cellLimit(const PAColumnTable *table)
{
    if (!table)
        return PAReportRecord::kCells;
    // One less than the column count, held between 0 and 20: a count of 6 gives 5 cells, 0 gives
    // none and 30 gives 20.
    const int c = table->Count() - 1;
    return c < 0 ? 0 : (c > PAReportRecord::kCells ? PAReportRecord::kCells : c);
}

void putBE(char *&p, uint64_t v, int bytes)
{
    // Highest byte first, moving the caller's pointer on; bits above the given width are dropped.
    for (int k = bytes - 1; k >= 0; --k)
        *p++ = char(uint8_t(v >> (8 * k)));
}

uint64_t getBE(const uint8_t *p, int bytes)
{
    uint64_t v = 0;
    for (int k = 0; k < bytes; ++k)
        v = (v << 8) | p[k];
    return v;
}

} // namespace

void PAReportRecord::ClearCells()
{
    for (QVariant &c : m_cells)
        c = QVariant();
}

int64_t PAReportRecord::ImageBytes(const PAColumnTable *table) const
{
    // Length, time, flags, table and end byte: 15 bytes for a record without cells.
    int64_t n = 4 + 8 + 1 + 1 + 1;
    const int limit = cellLimit(table);
    for (int i = 0; i < limit; ++i) {
        const QVariant &cell = m_cells[i];
        if (!cell.isValid())
            continue;
        switch (itemOf(itemType(cell, i, table))) {
        case Item::Bytes:
        case Item::Text: n += 2 + 4 + cellBytes(cell).size(); break;
        case Item::Short: n += 2 + 2; break;
        default: n += 2 + 8; break;
        }
    }
    return n;
}

int PAReportRecord::WriteImage(char *buffer, const PAColumnTable *table) const
{
    char *p = buffer + 4;
    putBE(p, m_u64Time, 8);
    *p++ = char(m_u8Flags);
    *p++ = char(m_u8Table);
    const int limit = cellLimit(table);
    for (int i = 0; i < limit; ++i) {
        const QVariant &cell = m_cells[i];
        if (!cell.isValid())
            continue;
        const int v = itemType(cell, i, table);
        *p++ = char(v);
        *p++ = char(i);
        switch (itemOf(v)) {
        case Item::Bytes:
        case Item::Text: {
            const QByteArray bytes = cellBytes(cell);
            putBE(p, uint32_t(bytes.size()), 4);
            std::memcpy(p, bytes.constData(), size_t(bytes.size()));
            p += bytes.size();
            break;
        }
        // The low 16 bits are kept, so 70000 would be stored as 4464.
        case Item::Short: putBE(p, cell.toULongLong() & 0xFFFF, 2); break;
        default: putBE(p, cell.toULongLong(), 8); break;
        }
    }
    *p++ = char(0xFF);
    // The length leaves out its own four bytes, which the return value adds again.
    const uint32_t n = uint32_t(p - buffer - 4);
    for (int k = 0; k < 4; ++k)
        buffer[k] = char(uint8_t(n >> (8 * k)));
    return int(n) + 4;
}

int PAReportRecord::ReadImage(const char *buffer)
{
    const uint8_t *b = reinterpret_cast<const uint8_t *>(buffer);
    const uint32_t n = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    ClearCells();
    // Time, flags, table and end byte take 11 bytes. A shorter image leaves the record's time,
    // flags and table as they were, while a refusal further on has already replaced them.
    if (n < 11)
        return 0;
    const uint8_t *p = b + 4, *end = p + n;
    m_u64Time = getBE(p, 8);
    m_u8Flags = p[8];
    m_u8Table = p[9];
    p += 10;
    // Success leaves from inside the loop at the end byte; every break falls through to the
    // clearing below, so no half-read cells remain.
    for (int read = 0;; ++read) {
        if (p >= end)
            break;
        // Tested before the item limit, so that a record with all 20 cells filled still gets to
        // its end byte.
        if (*p == 0xFF)
            return int(n) + 4;
        if (read >= kCells || end - p < 2)
            break;
        const int v = p[0], i = p[1];
        p += 2;
        if (i >= kCells)
            break;
        const Item kind = itemOf(v);
        if (kind == Item::Bytes || kind == Item::Text) {
            if (end - p < 4)
                break;
            const uint64_t count = getBE(p, 4);
            p += 4;
            // The count is compared with the bytes left before the pointer moves, so a huge count
            // cannot carry it past the image.
            if (count > uint64_t(end - p))
                break;
            // An empty text comes back as a valid empty string, whereas a byte item with count 0
            // leaves its cell invalid.
            if (kind == Item::Text)
                m_cells[i] = QString::fromUtf8(reinterpret_cast<const char *>(p), int(count));
            else if (count > 0)
                m_cells[i] = QByteArray(reinterpret_cast<const char *>(p), int(count));
            p += count;
        } else if (kind == Item::Short) {
            if (end - p < 2)
                break;
            m_cells[i] = uint(getBE(p, 2));
            p += 2;
        } else if (kind == Item::Long) {
            if (end - p < 8)
                break;
            m_cells[i] = qulonglong(getBE(p, 8));
            p += 8;
        } else {
            break;
        }
    }
    ClearCells();
    return 0;
}

bool PAReportRecord::IsHexPatternText(const QString &text)
{
    // Longer texts need a space to pass: "4F" and "4F 20" do, "4F20" does not. An empty text
    // passes too.
    if (text.size() > 2 && !text.contains(QLatin1Char(' ')))
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || u == ' '))
            return false;
    }
    return true;
}

bool PAReportRecord::Matches(const PAReportRecord &pattern, const PARecordContext &context) const
{
    const int c = pattern.m_u8Flags;
    if (c == 0) {
        const QString t = pattern.m_cells[0].toString();
        const PAColumnTable *table = context.Table(m_u8Table);
        if (t.isEmpty() || !table)
            return false;
        // CellMatches takes the text from the pattern cell with the same index as the tested one,
        // so the copy receives the text there before each try.
        PAReportRecord copy = pattern;
        // The last cell that has a column: a count of 6 gives cell 4, the same range the image
        // writer covers.
        const int last = std::min(table->Count() - 2, kCells - 1);
        for (int i = 0; i <= last; ++i) {
            if (!m_cells[i].isValid())
                continue;
            copy.m_cells[i] = t;
            if (CellMatches(i, copy, context))
                return true;
        }
        return false;
    }
    if (c > kCells)
        return false;
    // Here the flags count cells from 1, so 3 tests cell 2 against the text in the pattern's cell
    // 2.
    return pattern.m_cells[c - 1].isValid() && m_cells[c - 1].isValid() && CellMatches(c - 1, pattern, context);
}

bool PAReportRecord::CellMatches(int i, const PAReportRecord &pattern, const PARecordContext &context) const
{
    if (i < 0 || i >= kCells || !m_cells[i].isValid())
        return false;
    const PAColumnTable *table = context.Table(m_u8Table);
    if (!table)
        return false;
    const int32_t format = table->CellFormat(i);
    const QString needle = pattern.m_cells[i].toString();
    if (format == 4) {
        const PACellBytes bytes = PASplitCellBytes(m_cells[i].toByteArray());
        // Ends the test before the text is built when the needle is no hex pattern. Cells that
        // cannot be split, have marks or use layout 5 go on to the text comparison.
        if (bytes.valid && bytes.layout != 5 && bytes.marks.isEmpty() && !IsHexPatternText(needle))
            return false;
    }
    const QVariant text = PACellText(m_cells[i], table->CellValueType(i), format, context.session);
    if (!text.isValid())
        return false;
    const QString hay = text.toString();
    // Every text contains the empty needle, so without this an empty cell of format 10 would match
    // it.
    if (format == 10 && hay.isEmpty())
        return false;
    return hay.contains(needle, Qt::CaseInsensitive);
}
