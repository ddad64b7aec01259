#pragma once
// One kind of row of the SPI report (idle, data, write, latency, read, partial word): collects
// the words of a run and writes them as one row, or as an SDI row and an SDO row, through the
// report writer.

#include "plugins/dec_spi/SpiValueTexts.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

// The ASCII column shows control bytes and bytes from 0x80 up as "."; of the rest the writer
// escapes the quote and the backslash.
struct SpiAsciiShown {
    char as[256];
    bool escaped[256];
    constexpr SpiAsciiShown() : as(), escaped()
    {
        for (int b = 0; b < 256; ++b) {
            as[b] = b < 0x20 || b > 0x7F ? '.' : char(b);
            escaped[b] = b == '"' || b == '\\';
        }
    }
};
inline constexpr SpiAsciiShown kAsciiShown;

class SpiReportLine
{
public:
    static constexpr int kCells = 32;

    SpiReportLine() = default;
    // rowPair: the colour pair that the lines sharing the writer last gave every column of a
    // row (-1 none yet); the writer keeps a column's colour from line to line.
    void Setup(ReportWriter *writer, int columns, bool reduced, int64_t nsPerSample, int *rowPair);
    // text: "Data", "Write" ... (a plain word, kept, not copied); two lines: "SDI" and "SDO" rows by `shown`
    // (0 SDI, 1 SDO, 2 both).
    void SetKind(const char *text, bool twoLines, int bits, uint32_t flags, uint32_t radix, int shown);

    // Starts a row at a clock (word count and ASCII bytes emptied).
    void Begin(int64_t clock);
    // Inline: the report calls it for every word.
    bool AddWord(uint32_t first, uint32_t second, int *step)
    {
        if (m_bits <= 1) {
            *step = m_bits == 0 ? 1 : 3;
            return false;
        }
        *step = 3;
        // Only the words are kept (both lines: a row shows the one it is for); their texts go
        // to the writer when the row is written.
        const int w = m_words;
        if (__builtin_expect(w >= kCells, 0))
            return ++m_words == m_columns;
        m_row[0][w] = first;
        m_row[1][w] = second;
        if (m_ascii7or8) {
            m_ascii[0][w] = kAsciiShown.as[first & 0xFF];
            m_ascii[1][w] = kAsciiShown.as[second & 0xFF];
            m_asciiEscaped |= kAsciiShown.escaped[first & 0xFF] | kAsciiShown.escaped[second & 0xFF] << 1;
        }
        return ++m_words == m_columns;
    }
    bool AddWideWord(uint32_t firstLow, uint32_t firstHigh, uint32_t secondLow, uint32_t secondHigh, int *step);
    void SetDuration(int64_t samples);
    void Flush();

private:
    // title: the row title's line cell, empty when it has none (then text shows as plain).
    void writeRow(int pair, const ReportWriter::LineCell &title, const char *text, int textLength, int line);
    void setRowColour(int pair);

    bool m_reduced = false;        // no ASCII and Information columns
    int m_total = 0;               // columns of a row
    const char *m_text = "";       // row title
    int m_textLength = 0;
    // The titles as a line shows them (the first of a row's run of line cells): m_text, "SDI"
    // and "SDO"; a title that has no line form is left empty.
    ReportWriter::LineCell m_title, m_sdi, m_sdo;
    bool m_twoLines = false;       // SDI and SDO rows
    int m_bits = 0;                // bits of the values; 0 no values, 1 latency
    int m_shown = 2;               // lines shown: 0 SDI, 1 SDO, 2 both
    int m_words = 0;               // words in the pending row, at most m_columns
    uint64_t m_row[2][kCells];     // the words of the pending row: SDI, SDO
    // Bytes of 7- and 8-bit words as the ASCII column shows them, per line, and which lines
    // hold one that needs escaping (a quote or a backslash; bit 0 SDI, bit 1 SDO).
    bool m_ascii7or8 = false;
    char m_ascii[2][kCells + 1];
    int m_asciiEscaped = 0;
    int m_columns = 8;             // data columns n, at most kCells
    int64_t m_nsPerSample = 0;
    int64_t m_clock = 0;           // clock of the pending row
    // The last duration's text: runs of one kind often last alike.
    int64_t m_durationSamples = 0; // 0 none yet
    char m_duration[64];
    int m_durationLength = 0;
    ReportWriter *m_writer = nullptr;
    int *m_rowPair = nullptr;      // shared with the other lines of the report
    SpiValueTexts m_texts;         // the texts of the value columns
};
