#pragma once
// The report texts of one kind of row's values, with their lengths: words of up to 8 bits are
// formatted once per value and then only looked up, also in the form a line shows them, wider
// words are formatted into a scratch cell each time. Every text is digits (a character radix
// shows as hex in the value columns), so the writer may take it without checking its bytes.

#include "plugins/framework/format/FormatValue64.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

class SpiValueTexts
{
public:
    // Value cells are wide enough for the longest value text (64 binary digits), so no value
    // is ever cut.
    static constexpr int kCell = 72;

    void SetKey(uint32_t flags, uint32_t radix, int bits)
    {
        m_flags = flags, m_radix = radix, m_bits = bits;
        std::memset(m_known, 0, sizeof m_known);
        std::fill(std::begin(m_lineOf), std::end(m_lineOf), nullptr);
    }

    // True when the words' values all have kept texts (words of up to 8 bits).
    bool Bytes() const { return m_bits <= 8; }
    // The kept text of a value below 256 (at most 8 binary digits).
    const ReportWriter::PlainCell &Byte(uint8_t value)
    {
        ReportWriter::PlainCell &k = m_kept[value];
        if (__builtin_expect(!m_known[value], 0)) {
            k = ReportWriter::PlainCell();
            k.length = uint8_t(FormatValueReport(m_flags, value, m_radix, m_bits, k.text, sizeof k.text));
            m_known[value] = true;
        }
        return k;
    }
    // The kept line cell of a value below 256; null for a text that has none (too long for one).
    const ReportWriter::LineCell *LineByte(uint8_t value)
    {
        const ReportWriter::LineCell *cell = m_lineOf[value];
        if (__builtin_expect(!cell, 0))
            cell = makeLineByte(value);
        return cell;
    }
    // The text of any value; *length its bytes. Valid until the next call.
    const char *Text(uint64_t value, int *length)
    {
        if (m_bits <= 8 && value < 256) {
            const ReportWriter::PlainCell &k = Byte(uint8_t(value));
            *length = k.length;
            return k.text;
        }
        *length = m_bits > 32 ? FormatValue64(m_flags, uint32_t(value), uint32_t(value >> 32), m_radix, m_bits, m_scratch,
                                              kCell, ReportCharNames())
                              : FormatValueReport(m_flags, uint32_t(value), m_radix, m_bits, m_scratch, kCell);
        return m_scratch;
    }

private:
    const ReportWriter::LineCell *makeLineByte(uint8_t value)
    {
        const ReportWriter::PlainCell &k = Byte(value);
        if (m_line[value].Make(k.text, k.length))
            m_lineOf[value] = &m_line[value];
        return m_lineOf[value];
    }

    uint32_t m_flags = 0, m_radix = 0; // host display flags and radix
    int m_bits = 0;                    // bits of the values
    bool m_known[256] = {};            // m_kept[value] is formatted
    ReportWriter::PlainCell m_kept[256];
    ReportWriter::LineCell m_line[256];                  // m_kept as a line shows them, where they fit
    const ReportWriter::LineCell *m_lineOf[256] = {};    // &m_line[value] once made and fitting
    char m_scratch[kCell];
};
