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

    // A byte's entry, by the low 12 bits of its code (error flags and value): its ASCII
    // character, whether that is one the writer escapes, whether it has no line cell, and from
    // bit 16 where its line cell is. Made on first use, for the data bits the entries are for.
    static constexpr uint32_t kEntryBits = 0xFFF;
    static constexpr uint32_t kEscaped = 0x100, kNoLineCell = 0x200, kUnmade = 0x400;
    // Of a line's gathered entries: a value of other data bits than the entries', or entries
    // that serve no line.
    static constexpr uint32_t kOtherField = 0x7800;
    static constexpr uint32_t kFieldBits = 0xF00000; // a code's data bits field

    // The entries as the report's run loop looks each value up while it gathers a line.
    struct Entries {
        const uint32_t *of;  // by a code's low 12 bits
        const char *cells;   // the line cells, at an entry's offset
        uint32_t fieldBits;  // the data bits field they are for, in a code's place
        uint32_t none;       // kOtherField when they serve no line (wider values, none made yet)

        // A value's entry of the entries' data bits: its ASCII character into ascii, its line
        // cell into cell; returns the entry.
        uint32_t GatherSameField(uint32_t code, char *ascii, const ReportWriter::LineCell **cell) const
        {
            const uint32_t entry = of[code & kEntryBits];
            *ascii = char(entry);
            *cell = reinterpret_cast<const ReportWriter::LineCell *>(cells + (entry >> 16));
            return entry;
        }
        // As GatherSameField for any value: kOtherField with it when its data bits differ.
        uint32_t Gather(uint32_t code, char *ascii, const ReportWriter::LineCell **cell) const
        {
            return GatherSameField(code, ascii, cell) | ((code ^ fieldBits) & kFieldBits) >> 9;
        }
        // Of the entries gathered for a line: whether they give its cells, and its ASCII text.
        static bool GiveLine(uint32_t gathered) { return !(gathered & (kNoLineCell | kUnmade | kOtherField)); }
        static bool PlainAscii(uint32_t gathered) { return !(gathered & kEscaped); }
    };
    static_assert((kFieldBits >> 9) == kOtherField, "a value's other data bits land on kOtherField");

    // mask: the bits of a code's value that the report shows.
    ReportCells(const _PLUGINCFG *cfg, uint32_t mask) : m_flags(cfg->dwFlags), m_radix(cfg->dwRadix), m_mask(mask)
    {
        std::fill(std::begin(m_entries), std::end(m_entries), kUnmade);
    }

    // The entries now: those a line that LineOf served last made, until other data bits come.
    Entries EntriesNow() const
    {
        const bool serve = m_mask <= 0xFF && m_entriesField <= 4;
        return {m_entries, reinterpret_cast<const char *>(m_lineCells), serve ? m_entriesField << 20 : 0,
                serve ? 0 : kOtherField};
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
        uint32_t seen = lookUp(codes, count, cells, ascii);
        if (__builtin_expect(seen & kUnmade, 0)) {
            for (int i = 0; i < count; ++i)
                if (m_entries[codes[i] & kEntryBits] & kUnmade)
                    makeEntry(codes[i]);
            seen = lookUp(codes, count, cells, ascii);
        }
        *asciiPlain = Entries::PlainAscii(seen);
        return !(seen & (kNoLineCell | kOtherField));
    }

private:
    static constexpr uint32_t kNoKey = 512;

    // Each value's line cell and ASCII character from its entry; returns the entries gathered.
    uint32_t lookUp(const uint32_t *codes, int count, const ReportWriter::LineCell **cells, char *ascii) const
    {
        const Entries entries = EntriesNow();
        uint32_t seen = 0;
        for (int i = 0; i < count; ++i)
            seen |= entries.Gather(codes[i], ascii + i, cells + i);
        return seen;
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
