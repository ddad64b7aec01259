#pragma once
// The value cells of the UART report, and the fields of the data record codes they are made from.
// A report writes the same few byte values again and again: each one's cell, with and without the
// error mark, is made once under the data bits' formatter width, also in the form a line shows it,
// and a line of bytes finds each value's cell and ASCII character by one look-up of its code's
// low bits; any other value is formatted where it is written.

#include "plugins/dec_uart/UartSettings.h"

#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWriter.h"

#include "common/plugin/PluginContract.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace Uart {

// A data record's code: bits 20-23 data bits - 4, bits 4.. the value, bits 0-3 error flags.
inline uint32_t BitsField(uint32_t code) { return (code >> 20) & 0xF; }
inline uint32_t ValueOf(uint32_t code, uint32_t mask) { return (code >> 4) & mask; }
inline bool Narrow(uint32_t code) { return BitsField(code) <= 4; } // up to 8 data bits
inline bool Marked(uint32_t code) { return (code & 0xF) != 0; }   // parity or framing error

// Whether a cell's text goes into the report as it is: no byte that the writer escapes or
// replaces.
inline bool PlainText(const char *text, int length)
{
    for (int i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b > 0x7F || b == '"' || b == '\\')
            return false;
    }
    return true;
}

class ReportCells
{
public:
    static constexpr int kText = 72;

    // A value's cell: its text, its length and whether it goes into the report as it is.
    struct Cell {
        const char *text;
        int length;
        bool plain;
    };

    // mask: the bits of a code's value that the report shows.
    ReportCells(const _PLUGINCFG *cfg, uint32_t mask) : m_flags(cfg->dwFlags), m_radix(cfg->dwRadix), m_mask(mask)
    {
    }

    // The cell of a data record's value; text (kText bytes) holds it when it is not kept.
    Cell Of(uint32_t code, uint32_t value, char *text)
    {
        const uint32_t key = keyOf(code, value);
        if (key != kNoKey && m_made[key])
            return {m_kept[key].text, m_kept[key].length, m_plain[key]};
        return make(key, value, Marked(code), text);
    }

    // The line cells of count data records and their ASCII text (count bytes, of which asciiPlain
    // tells whether none is one the writer escapes); false, with nothing to use, unless every
    // value is a byte of the same data bits up to 8 with a kept cell that needs no escaping.
    bool LineOf(const uint32_t *codes, int count, const ReportWriter::LineCell **cells, char *ascii,
                bool *asciiPlain)
    {
        if (m_mask > 0xFF || count <= 0 || !Narrow(codes[0]))
            return false;
        const uint32_t field = BitsField(codes[0]);
        if (field != m_field)
            keyOf(codes[0], 0);
        if (m_entriesField != field) {
            std::fill(std::begin(m_entries), std::end(m_entries), kUnmade);
            m_entriesField = field;
        }
        // The entries a line lacks are made after it and the line is looked up again: no call in
        // the loop, which keeps its values in registers.
        uint32_t seen = lookUp(codes, count, field << 20, cells, ascii);
        if (__builtin_expect(seen & kUnmade, 0)) {
            for (int i = 0; i < count; ++i)
                if (m_entries[codes[i] & kEntryBits] & kUnmade)
                    makeEntry(codes[i]);
            seen = lookUp(codes, count, field << 20, cells, ascii);
        }
        *asciiPlain = !(seen & kEscaped);
        return !(seen & (kNoLineCell | kOtherField));
    }

private:
    static constexpr uint32_t kNoKey = 512;
    // A byte's entry, by the low 12 bits of its code (error flags and value): its ASCII
    // character, whether that is one the writer escapes, whether it has no line cell, and from
    // bit 16 where its line cell is. Made on first use, for the data bits the entries are for.
    static constexpr uint32_t kEntryBits = 0xFFF;
    static constexpr uint32_t kEscaped = 0x100, kNoLineCell = 0x200, kUnmade = 0x400;
    static constexpr uint32_t kOtherField = 0xF00000; // where a code's data bits differ, as lookUp sees them

    // Each value's line cell and ASCII character from its entry; returns the entries' flags
    // together, and where any code's data bits differ from fieldBits.
    uint32_t lookUp(const uint32_t *codes, int count, uint32_t fieldBits, const ReportWriter::LineCell **cells,
                    char *ascii) const
    {
        const uint32_t *const entries = m_entries;
        const char *const lineCells = reinterpret_cast<const char *>(m_lineCells);
        uint32_t seen = 0, fields = 0;
        for (int i = 0; i < count; ++i) {
            const uint32_t code = codes[i];
            const uint32_t entry = entries[code & kEntryBits];
            seen |= entry;
            fields |= code ^ fieldBits;
            ascii[i] = char(entry);
            cells[i] = reinterpret_cast<const ReportWriter::LineCell *>(lineCells + (entry >> 16));
        }
        return (seen & (kEscaped | kNoLineCell | kUnmade)) | (fields & kOtherField);
    }
    // The longest kept text: a kept cell's bytes end in a NUL.
    static constexpr int kKeptLength = int(sizeof(ReportWriter::PlainCell::text)) - 1;

    // The value's entry (+ 256 with the error mark), kNoKey for a value kept nowhere; the
    // entries are made again when the data bits change.
    uint32_t keyOf(uint32_t code, uint32_t value)
    {
        if (BitsField(code) != m_field) {
            m_field = BitsField(code);
            m_width = DigitWidth(int(m_field) + 4);
            std::fill(std::begin(m_made), std::end(m_made), false);
            m_entriesField = ~0u;
        }
        if (value >= 256)
            return kNoKey;
        return Marked(code) ? value + 256 : value;
    }

    Cell make(uint32_t key, uint32_t value, bool error, char *text)
    {
        int n = FormatValueDefault(m_flags, value, m_radix, m_width, text, kText - 1);
        if (error)
            text[n++] = '*';
        text[n] = 0;
        const int length = int(strnlen(text, size_t(kText)));
        const bool plain = PlainText(text, length);
        if (key != kNoKey && length <= kKeptLength) {
            ReportWriter::PlainCell &cell = m_kept[key];
            cell = ReportWriter::PlainCell();
            std::memcpy(cell.text, text, size_t(length));
            cell.length = uint8_t(length);
            m_plain[key] = plain;
            m_made[key] = true;
        }
        return {text, length, plain};
    }

    // The entry of a byte's code under the data bits the cells are made for.
    uint32_t makeEntry(uint32_t code)
    {
        const uint32_t value = ValueOf(code, m_mask);
        const uint32_t key = Marked(code) ? value + 256 : value;
        if (!m_made[key]) {
            char text[kText];
            make(key, value, Marked(code), text);
        }
        const bool lineCell =
            m_made[key] && m_plain[key] && m_lineCells[key].Make(m_kept[key].text, m_kept[key].length);
        const char c = value >= 32 && value <= 126 ? char(value) : '.';
        // The key as the line cell's offset, which the look-up adds as it is.
        const uint32_t entry = uint32_t(uint8_t(c)) | (c == '"' || c == '\\' ? kEscaped : 0) |
                               (lineCell ? 0 : kNoLineCell) | uint32_t(key * sizeof(ReportWriter::LineCell)) << 16;
        m_entries[code & kEntryBits] = entry;
        return entry;
    }

    const uint32_t m_flags, m_radix, m_mask;
    uint32_t m_field = ~0u; // the data bits field the cells are made for
    int m_width = 0;
    bool m_made[kNoKey] = {};                 // m_kept[key] holds the value's cell
    bool m_plain[kNoKey] = {};                // and it needs no escaping
    ReportWriter::PlainCell m_kept[kNoKey];   // by value, + 256 with the error mark
    ReportWriter::LineCell m_lineCells[kNoKey]; // the same as a line shows them, where they fit
    uint32_t m_entriesField = ~0u;            // the data bits field m_entries are for
    uint32_t m_entries[kEntryBits + 1];
};

} // namespace Uart
