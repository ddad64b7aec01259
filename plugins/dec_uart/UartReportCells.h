#pragma once
// The value cells of the UART report, and the fields of the data record codes they are made from.
// A report writes the same few byte values again and again: each one's cell, with and without the
// error mark, is made once under the data bits' formatter width; any other value is formatted
// where it is written.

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

    explicit ReportCells(const _PLUGINCFG *cfg) : m_flags(cfg->dwFlags), m_radix(cfg->dwRadix) {}

    // The cell of a data record's value; text (kText bytes) holds it when it is not kept.
    Cell Of(uint32_t code, uint32_t value, char *text)
    {
        const uint32_t key = keyOf(code, value);
        if (key != kNoKey && m_made[key])
            return {m_kept[key].text, m_kept[key].length, m_plain[key]};
        return make(key, value, Marked(code), text);
    }

    // The kept cell of a data record's value as the writer takes a run of them, made on first
    // use; null for a value that has none (not kept, or escaped).
    const ReportWriter::PlainCell *PlainOf(uint32_t code, uint32_t value)
    {
        const uint32_t key = keyOf(code, value);
        if (key == kNoKey)
            return nullptr;
        if (!m_made[key]) {
            char text[kText];
            make(key, value, Marked(code), text);
        }
        return m_made[key] && m_plain[key] ? &m_kept[key] : nullptr;
    }

private:
    static constexpr uint32_t kNoKey = 512;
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

    const uint32_t m_flags, m_radix;
    uint32_t m_field = ~0u; // the data bits field the cells are made for
    int m_width = 0;
    bool m_made[kNoKey] = {};                 // m_kept[key] holds the value's cell
    bool m_plain[kNoKey] = {};                // and it needs no escaping
    ReportWriter::PlainCell m_kept[kNoKey];   // by value, + 256 with the error mark
};

} // namespace Uart
