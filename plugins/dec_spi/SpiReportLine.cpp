#include "plugins/dec_spi/SpiReportLine.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstring>

void SpiReportLine::Setup(ReportWriter *writer, int columns, bool reduced, int64_t nsPerSample, int *rowPair)
{
    m_writer = writer;
    m_rowPair = rowPair;
    m_columns = columns;
    m_reduced = reduced;
    m_total = columns + 1 + (reduced ? 0 : 2);
    m_nsPerSample = nsPerSample;
    m_sdi.Make("SDI", 3);
    m_sdo.Make("SDO", 3);
}

void SpiReportLine::SetKind(const char *text, bool twoLines, int bits, uint32_t flags, uint32_t radix, int shown)
{
    m_text = text;
    m_textLength = int(std::strlen(text));
    m_title = ReportWriter::LineCell();
    m_title.Make(m_text, m_textLength);
    m_twoLines = twoLines;
    m_bits = bits;
    m_ascii7or8 = bits == 7 || bits == 8;
    // The D columns never show characters: the ASCII column does.
    m_texts.SetKey(flags, radix == kRadixAscii ? kRadixHex : radix, bits);
    m_shown = shown;
}

void SpiReportLine::Begin(int64_t clock)
{
    m_clock = clock;
    m_writer->SetClock(clock);
    m_words = 0;
    m_asciiEscaped = 0;
}

bool SpiReportLine::AddWideWord(uint32_t firstLow, uint32_t firstHigh, uint32_t secondLow, uint32_t secondHigh, int *step)
{
    if (m_bits <= 1) {
        *step = m_bits == 0 ? 1 : 5;
        return false;
    }
    *step = 5;
    const int w = m_words;
    if (__builtin_expect(w >= kCells, 0))
        return ++m_words == m_columns;
    m_row[0][w] = uint64_t(firstLow) | uint64_t(firstHigh) << 32;
    m_row[1][w] = uint64_t(secondLow) | uint64_t(secondHigh) << 32;
    return ++m_words == m_columns;
}

void SpiReportLine::SetDuration(int64_t samples)
{
    if (samples <= 0 || m_reduced)
        return;
    if (samples != m_durationSamples) {
        static constexpr char kTitle[] = "Duration: ";
        constexpr size_t kTitleLength = sizeof kTitle - 1;
        std::memcpy(m_duration, kTitle, kTitleLength);
        // From 10^12 ns on the text stays in seconds; a span beyond int64 nanoseconds shows the largest.
        int64_t ns = 0;
        if (__builtin_mul_overflow(samples, m_nsPerSample, &ns))
            ns = INT64_MAX;
        FormatDuration(ns, m_duration + kTitleLength, sizeof m_duration - kTitleLength, false);
        m_durationLength = int(std::strlen(m_duration));
        m_durationSamples = samples;
    }
    // Digits, a point, a space and the unit: nothing to escape.
    m_writer->SetColumnPlain(m_columns + 2, m_duration, m_durationLength);
}

void SpiReportLine::setRowColour(int pair)
{
    if (*m_rowPair == pair)
        return;
    m_writer->SetColumnsColor(0, m_total, pair);
    *m_rowPair = pair;
}

void SpiReportLine::writeRow(int pair, const ReportWriter::LineCell &title, const char *text, int textLength, int line)
{
    setRowColour(pair);
    // Locals: the writer's byte stores would otherwise have every member read again per value.
    ReportWriter *const writer = m_writer;
    SpiValueTexts &texts = m_texts;
    const uint64_t *words = m_row[line];
    const int count = m_words < kCells ? m_words : kCells;
    // The title and the kept values from the first column on go to the writer as one run of line
    // cells, which it copies into the line as it writes it; the values after them are set one by one.
    const ReportWriter::LineCell *run[1 + kCells];
    const bool titled = title.length > 0;
    const int first = titled ? 0 : 1;
    int runCount = 0;
    if (titled)
        run[runCount++] = &title;
    else
        writer->SetColumnPlain(0, text, textLength); // row titles are plain words
    int keptCount = 0;
    if (texts.Bytes()) {
        while (keptCount < count && words[keptCount] < 256) {
            const ReportWriter::LineCell *cell = texts.LineByte(uint8_t(words[keptCount]));
            if (!cell)
                break;
            run[runCount++] = cell;
            ++keptCount;
        }
    }
    if (runCount > 0 && !writer->SetColumnsLineCells(first, runCount, run)) {
        for (int i = 0; i < runCount; ++i)
            writer->SetColumnPlain(first + i, run[i]->form + 1, run[i]->length - 3);
    }
    for (int i = keptCount; i < count; ++i) {
        int length = 0;
        const char *value = texts.Text(words[i], &length);
        writer->SetColumnPlain(i + 1, value, length);
    }
    const int length = m_ascii7or8 ? count : 0;
    if (!m_reduced && length > 0) {
        char *shown = m_ascii[line];
        if (m_asciiEscaped >> line & 1) {
            shown[length] = 0;
            m_writer->SetColumnText(m_columns + 1, shown);
        } else {
            m_writer->SetColumnPlain(m_columns + 1, shown, length);
        }
    }
    m_writer->FlushLine();
}

void SpiReportLine::Flush()
{
    if (m_words == 0) {
        // The writer reads a run's cells through this pointer when it writes the line.
        const ReportWriter::LineCell *const title = &m_title;
        if (m_textLength > 0) {
            setRowColour(2);
            if (m_title.length == 0 || !m_writer->SetColumnsLineCells(0, 1, &title))
                m_writer->SetColumnPlain(0, m_text, m_textLength);
        }
        m_writer->FlushLine();
        m_words = 0;
        return;
    }
    if (!m_twoLines) {
        writeRow(0, m_title, m_text, m_textLength, 0);
    } else if (m_shown == 0) {
        writeRow(0, m_sdi, "SDI", 3, 0);
    } else if (m_shown == 1) {
        writeRow(1, m_sdo, "SDO", 3, 1);
    } else {
        writeRow(0, m_sdi, "SDI", 3, 0);
        writeRow(1, m_sdo, "SDO", 3, 1);
        // The blank line after the pair: every cell is known empty.
        m_writer->SetClock(m_clock);
        m_writer->FlushLine();
    }
    m_words = 0;
}
