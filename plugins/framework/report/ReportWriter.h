#pragma once
// Writes a decoder's report as the coloured text lines the hosts parse: a header line
// "||000000FFFFFF<pairs>||Clock,<titles>" and data lines "|@01<codes>|@<clock>,<cells>", CR LF
// after each, NUL after all. Lines go into the named shared memory of _PLUGINCFG offset 264 (built
// in place there), a temporary file copied into it at the end (built in place in a window of
// memory that goes to the file whenever it fills), or the host's report-line callback. Lane mode
// merges lines that a decoder builds per lane into time order.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/report/ReportMapping.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class ReportWriter
{
public:
    // A kept short text that needs no escaping (the value texts a decoder shows again and
    // again): its bytes, zero from `length` on, and its length.
    struct PlainCell {
        char text[15] = {};
        uint8_t length = 0;
    };

    // A kept cell in the form a data line shows it: the opening quote, the text, the closing
    // quote and the separator, padded with zeros, and the form's length in the last byte, so that
    // a line takes it as one 16-byte copy.
    struct alignas(16) LineCell {
        static constexpr int kText = 12; // the longest text a form holds
        char form[15] = {};
        uint8_t length = 0;
        // The form of length bytes of text; false (the cell left as it was) for an empty text, a
        // longer one or one with a byte that the writer escapes or replaces.
        bool Make(const char *text, int length);
    };

    static constexpr int kColumns = 48;
    static constexpr int kPairs = 16;
    static constexpr int kCell = 256;
    static constexpr int kLanes = 4;
    static constexpr int kLaneSlots = 4;
    // The most memory a temporary report's lines are built in (less for a report that expects
    // fewer lines): a window written to the report's file whenever it fills, so that the lines
    // reach the file in few large writes. A report without a file starts its memory with as
    // much and doubles it as it grows.
    static constexpr size_t kTempWindow = size_t(1) << 20;

    ReportWriter();
    ~ReportWriter();
    ReportWriter(const ReportWriter &) = delete;
    ReportWriter &operator=(const ReportWriter &) = delete;
    void Destroy() {}

    bool Open(_PLUGINCFG *cfg, int64_t lines, bool tempFile);
    int SetColumnName(int column, const char *title);
    bool SetColorPair(int pair, uint32_t text, uint32_t fill);
    int WriteHeader();
    void SetClock(int64_t clock)
    {
        m_linePending = true;
        m_clock = clock;
    }
    int SetColumnColor(int column, int pair)
    {
        if (column < 0 || column >= kColumns || pair < 0 || pair >= m_pairs)
            return 0;
        setPair(column, pair);
        return 1;
    }
    // SetColumnPlain for count columns from first, each from its kept text; returns 1 when
    // every column was set.
    int SetColumnsPlain(int first, int count, const PlainCell *const *cells);
    // Shows count kept cells in the columns from first on the next line, each copied from its
    // form as the line is written: cells and what they point at stay as they are until FlushLine
    // or ClearColumns. A column set again before then shows its later text. Returns 0 and sets
    // nothing for a run past the last column or over a column with a byte count. Inline for the
    // usual run, over columns that nothing set since the last line.
    int SetColumnsLineCells(int first, int count, const LineCell *const *cells)
    {
        if (__builtin_expect(first < 0 || count <= 0 || count > m_columns - first || !cells, 0))
            return 0;
        const uint64_t run = ((uint64_t(1) << count) - 1) << first;
        if (__builtin_expect((run & (m_setColumns | m_countColumns)) != 0, 0))
            return setColumnsLineCellsAside(first, run, cells);
        m_run = cells;
        m_runFirst = first;
        m_runColumns = run;
        m_linePending = true;
        return 1;
    }
    // SetColumnColor for count columns from first; returns how many took the pair.
    int SetColumnsColor(int first, int count, int pair);
    int SetColumnText(int column, const char *text);
    // As SetColumnText for text that the caller vouches for: length bytes (no NUL among them)
    // none of which needs escaping, so the cell is copied without looking at its bytes. On a
    // byte-count column it is SetColumnText (text then holds the column's count of bytes).
    // Inline for the short texts of value columns.
    int SetColumnPlain(int column, const char *text, int length)
    {
        if (__builtin_expect(column < 0 || column >= m_columns || !text || length < 0 || length > 16, 0) ||
            __builtin_expect(m_byteCount[column] > 0 || m_extent[column] > length, 0))
            return setColumnPlainAside(column, text, length);
        copyShort(cell(column), text, size_t(length));
        m_extent[column] = m_length[column] = int16_t(length);
        m_plain[column] = true;
        m_setColumns |= uint64_t(1) << column;
        m_runColumns &= ~(uint64_t(1) << column);
        m_linePending = true;
        return 1;
    }
    bool SetColumnByteCount(int column, int count);
    void ClearColumns();
    void FlushLine();
    // The pending text of a column (at most kCell - 1 bytes and a NUL into a buffer of kCell);
    // false for a negative or unknown column or a null buffer.
    bool GetColumnText(int column, char *buffer) const;
    // Takes over another writer's pending line: its clock, pending mark, column texts and colour
    // choices (and its column count), never its output, so a line kept aside in an unopened
    // writer can later be written by this one as often as wanted.
    void AssignPending(const ReportWriter &other);
    // Ends the report; the handle keeps the named memory alive (null in callback mode or when
    // nothing was opened).
    ReportHandle Finish();

    // Lane mode.
    void SetLanes(bool strict, int32_t lanes, const int32_t *limits);
    void SetLaneDefaults(int32_t lane, const int32_t *pairs);
    void SetLaneClock(int64_t clock);
    bool SetLaneColumnColor(int column, int pair);
    int SetLaneColumnText(int column, const char *text);
    // As SetLaneColumnText for a text of length bytes, none of them a NUL (its length not
    // measured again).
    int SetLaneColumnText(int column, const char *text, int length);
    void EndLaneLine();
    void FlushLanes();
    void SetLaneTime(int32_t lane, int64_t time);
    int32_t OldestLane(const int64_t *times) const;
    bool IsLaneEarliest(const int64_t *times, int32_t lane) const;
    bool LaneMayProceed(int32_t lane, int32_t *stepCounter, const int64_t *times);
    bool LaneGate(int32_t lane, int32_t *stepCounter, int64_t time);

    int ColumnCount() const { return m_columns; }
    int PairCount() const { return m_pairs; }
    // True when a line did not fit the mapping and it and every later line were left out.
    bool Truncated() const { return m_truncated; }

private:
    struct LaneSlot {
        int64_t clock = -1;
        // Cells set since the slot was last reset: only these hold a text; the others read empty
        // whatever their bytes (a reset leaves them as they are).
        uint64_t written = 0;
        uint64_t setSince = 0; // columns set since the slot was last committed or reset
        uint64_t quoted = 0;   // written cells whose text has a byte the line escapes or replaces
        int16_t extent[kColumns] = {}; // a cell's bytes from here on are all 0
        int32_t pairs[kColumns];
        char cells[kColumns][kCell];
        char pastCells[16]; // room for the word read past the last cell's longest text
    };
    static_assert(kColumns <= 64, "LaneSlot::written has a bit a column");
    struct Lane {
        int64_t time = 0;
        int64_t lastClock = -1;
        int32_t defaults[kColumns];
        int32_t committed = 0;
        // The slot of the oldest line: a written line's slot goes round to the end instead of
        // the younger lines moving up (a slot is twelve kilobytes).
        int32_t first = 0;
        LaneSlot lines[kLaneSlots];
        LaneSlot &line(int i) { return lines[(first + i) % kLaneSlots]; }
        const LaneSlot &line(int i) const { return lines[(first + i) % kLaneSlots]; }
    };

    bool putLine(const char *line, size_t length);
    // Creates the named mapping with size bytes and maps it; false (nothing kept) on failure.
    bool mapNamed(const char *name, size_t size);
    // Creates the temporary report's file and its window; without a file the lines gather in
    // memory instead. False when not even that memory can be had.
    bool openTempFile(int64_t lines);
    // Writes the window's lines to the temporary report's file and empties the window; false
    // (the report truncated) when the file takes them not all.
    bool spillTemp();
    // Doubles a temporary report's memory (no file) until it holds end bytes; false when it cannot.
    bool growTemp(size_t end);
    // Room for need bytes at the write offset, their pages made: a temporary report's window
    // written out or its memory grown first. False when there is none (a temporary report is
    // then truncated).
    bool roomFor(size_t need);
    // Room to build a line in place at the write offset.
    bool roomInPlace();
    // Gives back the temporary report's memory, closes and deletes its file.
    void dropTemp();
    // Makes the mapping's pages up to a little past end at once.
    void populateTo(size_t end);
    // Zeros what lines built in place wrote past the report's NUL.
    void clearPastEnd();
    // Writes the quoted cell at out; returns the end.
    char *quoted(char *out, int column) const;
    // A cell's text as strncpy(cell, text, kCell - 1) leaves it.
    void putText(int column, const char *text);
    // putText of a text whose length (at most kCell - 1, no NUL among its bytes) is known.
    void putTextOfLength(int column, const char *text, size_t n);
    // SetColumnsLineCells over columns set since the last line or with a byte count.
    int setColumnsLineCellsAside(int first, uint64_t run, const LineCell *const *cells);
    // SetColumnPlain for a long text, a byte-count column or a cell a longer text left behind.
    int setColumnPlainAside(int column, const char *text, int length);
    // Copies up to 16 bytes without a call: two overlapping words, halves or bytes.
    [[gnu::always_inline]] static void copyShort(char *to, const char *from, size_t n)
    {
        if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    // Copies a cell's text of up to kCell - 1 bytes in 16-byte steps, the last one ending at n:
    // a call-free copy where a string move would pay its start-up on every short text.
    [[gnu::always_inline]] static void copyText(char *to, const char *from, size_t n)
    {
        if (n <= 16) {
            copyShort(to, from, n);
            return;
        }
        for (size_t i = 0; i + 16 < n; i += 16)
            std::memcpy(to + i, from + i, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    }
    // After a line or the header: the cell reads empty.
    void emptied(int column);
    // The cells part of a line: each column quoted, those known empty as a blank cell.
    char *cellsOfLine(char *out);
    // The kept cells of a run that are still shown, set as plain text (before the header takes
    // the cells or a byte count reads them).
    void keepRunInCells();
    // A column's pair: the two colour-code characters a line shows for it.
    void setPair(int column, int pair)
    {
        // Pair k shows as the colour codes 2k + 2 and 2k + 3, each one character 0-9 or A-Z.
        const int a = 2 * pair + 2, b = a + 1;
        m_codes[2 * column] = char(a < 10 ? '0' + a : 'A' + a - 10);
        m_codes[2 * column + 1] = char(b < 10 ? '0' + b : 'A' + b - 10);
    }
    void resetSlot(Lane &lane, int slot);
    // SetLaneColumnText of the text's first n bytes (at most kCell - 1).
    int setLaneText(int column, const char *text, size_t n);
    // Whether a byte of bytes[0, n) needs escaping or replacing (a word past n is read).
    static bool quotedBytes(const char *bytes, size_t n);
    // FlushLine for the line of a lane slot when nothing outside the lanes set a column: its
    // cells written from the slot's own, without a copy into the line's cells.
    void flushLaneLine(const LaneSlot &slot);
    template <class Cells> void writeLine(Cells cells);
    void writeLaneLine(int32_t laneIndex, bool zeroClockAsLast);
    bool plainLanes() const { return m_laneCount <= 1; }

    _PLUGINCFG *m_cfg = nullptr;
    uint8_t *m_view = nullptr;
    size_t m_mapSize = 0;
    size_t m_offset = 0;
    int m_fd = -1;
    int m_columns = 0;
    int m_pairs = 0;
    bool m_headerPending = false;
    bool m_linePending = false;
    bool m_truncated = false;
    uint32_t m_text[kColumns] = {};
    uint32_t m_fill[kColumns] = {};
    std::vector<char> m_cells;          // kColumns x kCell
    // Of a column set since the last line: its text's length (strnlen), -1 not known, and
    // whether that text is of known length and needs no escaping.
    int16_t m_length[kColumns] = {};
    bool m_plain[kColumns];
    int16_t m_extent[kColumns] = {};    // a cell's bytes from here on are all 0
    char m_codes[2 * kColumns];         // the colour codes of each column's pair, as a line starts with them
    // Columns whose cell was set since the last line: any other text cell reads empty (its
    // length 0, plain), so a line writes it as a blank cell without looking at it.
    uint64_t m_setColumns = 0;
    uint64_t m_countColumns = 0;        // columns with a byte count: always written from the cell
    // The kept cells of the next line (SetColumnsLineCells): the run's first column, its cells,
    // and the columns that still show them (none set since).
    int m_runFirst = 0;
    const LineCell *const *m_run = nullptr;
    uint64_t m_runColumns = 0;
    int32_t m_byteCount[kColumns] = {};
    int64_t m_clock = 0;
    bool m_tempMode = false;
    bool m_callbackMode = false;
    int m_tempFd = -1;      // the temporary report's file (-1: none, its lines built in memory)
    std::string m_tempName;
    size_t m_spilled = 0;   // bytes of the temporary report in its file, ahead of the window
    std::unique_ptr<char[]> m_window; // the window of a temporary report with a file
    size_t m_dirtyEnd = 0;  // lines built in place wrote no further than this
    size_t m_populated = 0; // the mapping's pages below this are made
    bool m_populate = true; // false once the kernel refused to make pages ahead
    std::string m_line;        // header under construction, reserved for the longest
    std::unique_ptr<char[]> m_out; // data line under construction, sized for the longest (never read before written)

    bool m_strict = false;
    int32_t m_laneCount = 1;
    int32_t m_stall = 0;
    int32_t m_limits[kLanes] = {};
    int32_t m_currentLane = 0;
    int32_t m_lastAllowed = -1;
    // Made on first use: most reports have one lane, and the lanes' cells are large.
    mutable std::vector<Lane> m_lanes;
    std::vector<Lane> &laneList() const
    {
        if (m_lanes.empty())
            m_lanes.resize(kLanes);
        return m_lanes;
    }
    Lane &laneAt(int32_t i) { return laneList()[size_t(i)]; }
    const Lane &laneAt(int32_t i) const { return laneList()[size_t(i)]; }

    char *cell(int c) { return m_cells.data() + size_t(c) * kCell; }
    const char *cell(int c) const { return m_cells.data() + size_t(c) * kCell; }
};

// Longest possible lines: the header with 16 pairs and 48 titles of 255 characters, and a data
// line of 48 cells of 256 bytes that all need escaping.
constexpr size_t kReportMaxHeader = 14 + 16 * 12 + 8 + 48 * 256 + 3;
constexpr size_t kReportMaxLine = 4 + 2 * 48 + 2 + 21 + 1 + 48 * (2 * 256 + 3) + 3;
