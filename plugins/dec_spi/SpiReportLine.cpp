#include "plugins/dec_spi/SpiReportLine.h"

#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/format/FormatValue64.h"

#include <cstring>

void SpiReportLine::Setup(ReportWriter *writer, int columns, bool reduced, int64_t nsPerSample, int *rowPair)
{
    m_writer = writer;
    m_rowPair = rowPair;
    m_columns = columns;
    m_reduced = reduced;
    m_total = columns + 1 + (reduced ? 0 : 2);
    m_nsPerSample = nsPerSample;
}

void SpiReportLine::SetKind(const std::string &text, bool twoLines, int bits, uint32_t flags, uint32_t radix, int shown)
{
    m_text = text;
    m_twoLines = twoLines;
    m_bits = bits;
    m_flags = flags;
    // The D columns never show characters: the ASCII column does.
    m_radix = radix == kRadixAscii ? kRadixHex : radix;
    m_shown = shown;
}

void SpiReportLine::Begin(int64_t clock)
{
    m_clock = clock;
    m_writer->SetClock(clock);
    m_words = 0;
    m_filled[0] = m_filled[1] = 0;
    m_asciiLength[0] = m_asciiLength[1] = 0;
}

bool SpiReportLine::addValues(uint64_t first, uint64_t second, bool wide, int *step)
{
    if (m_bits == 0) {
        *step = 1;
        return false;
    }
    *step = wide ? 5 : 3;
    if (m_bits == 1)
        return false;
    const uint64_t values[2] = {first, second};
    for (int line = 0; line < 2; ++line) {
        if (line == 0 && m_twoLines && m_shown == 1)
            continue;
        if (line == 1 && !(m_twoLines && m_shown != 0))
            continue;
        if (m_words >= kCells)
            break;
        char *cell = m_cells[line][m_words];
        if (wide) {
            FormatValue64(m_flags, uint32_t(values[line]), uint32_t(values[line] >> 32), m_radix, m_bits, cell, kCell,
                          ReportCharNames());
        } else {
            m_values.Format(m_flags, uint32_t(values[line]), m_radix, m_bits, cell, kCell);
            if (m_bits == 7 || m_bits == 8)
                m_ascii[line][m_asciiLength[line]++] = char(values[line] & 0xFF);
        }
        m_filled[line] = m_words + 1;
    }
    ++m_words;
    return m_words == m_columns;
}

bool SpiReportLine::AddWord(uint32_t first, uint32_t second, int *step)
{
    return addValues(first, second, false, step);
}

bool SpiReportLine::AddWideWord(uint32_t firstLow, uint32_t firstHigh, uint32_t secondLow, uint32_t secondHigh, int *step)
{
    return addValues(uint64_t(firstLow) | uint64_t(firstHigh) << 32, uint64_t(secondLow) | uint64_t(secondHigh) << 32,
                     true, step);
}

void SpiReportLine::SetDuration(int64_t samples)
{
    if (samples <= 0 || m_reduced)
        return;
    static constexpr char kTitle[] = "Duration: ";
    constexpr size_t kTitleLength = sizeof kTitle - 1;
    char text[kTitleLength + 48];
    std::memcpy(text, kTitle, kTitleLength);
    // From 10^12 ns on the text stays in seconds; a span beyond int64 nanoseconds shows the largest.
    int64_t ns = 0;
    if (__builtin_mul_overflow(samples, m_nsPerSample, &ns))
        ns = INT64_MAX;
    FormatDuration(ns, text + kTitleLength, sizeof text - kTitleLength, false);
    m_writer->SetColumnText(m_columns + 2, text);
}

void SpiReportLine::setRowColour(int pair)
{
    if (*m_rowPair == pair)
        return;
    for (int c = 0; c < m_total; ++c)
        m_writer->SetColumnColor(c, pair);
    *m_rowPair = pair;
}

void SpiReportLine::writeRow(int pair, const char *text, char (*cells)[kCell], int count, int line)
{
    setRowColour(pair);
    m_writer->SetColumnText(0, text);
    for (int i = 0; i < count && i < m_columns; ++i)
        m_writer->SetColumnText(i + 1, cells[i]);
    const int length = m_asciiLength[line];
    if (!m_reduced && length > 0) {
        // Control bytes and bytes from 0x80 up read as "."; the writer escapes quotes itself.
        char shown[kCells + 1];
        for (int i = 0; i < length; ++i) {
            const char b = m_ascii[line][i];
            shown[i] = static_cast<signed char>(b) < 0x1E ? '.' : b;
        }
        shown[length] = 0;
        m_writer->SetColumnText(m_columns + 1, shown);
    }
    m_writer->FlushLine();
}

void SpiReportLine::Flush()
{
    if (m_words == 0) {
        if (!m_text.empty()) {
            setRowColour(2);
            m_writer->SetColumnText(0, m_text.c_str());
        }
        m_writer->FlushLine();
        m_words = 0;
        return;
    }
    if (!m_twoLines) {
        writeRow(0, m_text.c_str(), m_cells[0], m_filled[0], 0);
    } else if (m_shown == 0) {
        writeRow(0, "SDI", m_cells[0], m_filled[0], 0);
    } else if (m_shown == 1) {
        writeRow(1, "SDO", m_cells[1], m_filled[1], 1);
    } else {
        writeRow(0, "SDI", m_cells[0], m_filled[0], 0);
        writeRow(1, "SDO", m_cells[1], m_filled[1], 1);
        m_writer->SetClock(m_clock);
        m_writer->FlushLine();
    }
    m_words = 0;
}
