#pragma once
// One kind of row of the SPI report (idle, data, write, latency, read, partial word): collects
// the words of a run into value cells and writes them as one row, or as an SDI row and an SDO
// row, through the report writer.

#include "plugins/framework/format/ByteValueTexts.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>
#include <string>

class SpiReportLine
{
public:
    // Value cells are wide enough for the longest value text (64 binary digits), so no value
    // is ever cut.
    static constexpr int kCell = 72;
    static constexpr int kCells = 32;

    SpiReportLine() = default;
    // rowPair: the colour pair that the lines sharing the writer last gave every column of a
    // row (-1 none yet); the writer keeps a column's colour from line to line.
    void Setup(ReportWriter *writer, int columns, bool reduced, int64_t nsPerSample, int *rowPair);
    // text: "Data", "Write" ...; two lines: "SDI" and "SDO" rows by `shown` (0 SDI, 1 SDO, 2 both).
    void SetKind(const std::string &text, bool twoLines, int bits, uint32_t flags, uint32_t radix, int shown);

    // Starts a row at a clock (word count and ASCII bytes emptied).
    void Begin(int64_t clock);
    bool AddWord(uint32_t first, uint32_t second, int *step);
    bool AddWideWord(uint32_t firstLow, uint32_t firstHigh, uint32_t secondLow, uint32_t secondHigh, int *step);
    void SetDuration(int64_t samples);
    void Flush();

private:
    bool addValues(uint64_t first, uint64_t second, bool wide, int *step);
    void writeRow(int pair, const char *text, char (*cells)[kCell], int count, int line);
    void setRowColour(int pair);

    bool m_reduced = false;        // no ASCII and Information columns
    int m_total = 0;               // columns of a row
    std::string m_text;            // row title
    bool m_twoLines = false;       // SDI and SDO rows
    int m_bits = 0;                // bits of the values; 0 no values, 1 latency
    uint32_t m_flags = 0, m_radix = 0; // host display flags and radix
    int m_shown = 2;               // lines shown: 0 SDI, 1 SDO, 2 both
    int m_words = 0;               // words in the pending row
    char m_ascii[2][kCells];       // bytes of 7- and 8-bit words, per line
    int m_asciiLength[2] = {0, 0};
    char m_cells[2][kCells][kCell] = {};
    int m_filled[2] = {0, 0};
    int m_columns = 8;             // data columns n
    int64_t m_nsPerSample = 0;
    int64_t m_clock = 0;           // clock of the pending row
    ReportWriter *m_writer = nullptr;
    int *m_rowPair = nullptr;      // shared with the other lines of the report
    ByteValueTexts m_values{&FormatValueReport}; // word texts, each byte value formatted once
};
