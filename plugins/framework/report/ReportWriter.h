#pragma once
// Writes a decoder's report as the coloured text lines the hosts parse: a header line
// "||000000FFFFFF<pairs>||Clock,<titles>" and data lines "|@01<codes>|@<clock>,<cells>", CR LF
// after each, NUL after all. Lines go into the named shared memory of _PLUGINCFG offset 264, a
// temporary file copied into it at the end, or the host's report-line callback. Lane mode merges
// lines that a decoder builds per lane into time order.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/report/ReportMapping.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class ReportWriter
{
public:
    static constexpr int kColumns = 48;
    static constexpr int kPairs = 16;
    static constexpr int kCell = 256;
    static constexpr int kLanes = 4;
    static constexpr int kLaneSlots = 4;

    ReportWriter();
    ~ReportWriter();
    ReportWriter(const ReportWriter &) = delete;
    ReportWriter &operator=(const ReportWriter &) = delete;
    void Destroy() {}

    bool Open(_PLUGINCFG *cfg, int64_t lines, bool tempFile);
    int SetColumnName(int column, const char *title);
    bool SetColorPair(int pair, uint32_t text, uint32_t fill);
    int WriteHeader();
    void SetClock(int64_t clock);
    int SetColumnColor(int column, int pair);
    int SetColumnText(int column, const char *text);
    bool SetColumnByteCount(int column, int count);
    void ClearColumns();
    void FlushLine();
    // Ends the report; the handle keeps the named memory alive (null in callback mode or when
    // nothing was opened).
    ReportHandle Finish();

    // Lane mode.
    void SetLanes(bool strict, int32_t lanes, const int32_t *limits);
    void SetLaneDefaults(int32_t lane, const int32_t *pairs);
    void SetLaneClock(int64_t clock);
    bool SetLaneColumnColor(int column, int pair);
    int SetLaneColumnText(int column, const char *text);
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
        int32_t setCount[kColumns] = {};
        int32_t pairs[kColumns];
        char cells[kColumns][kCell];
    };
    struct Lane {
        int64_t time = 0;
        int64_t lastClock = -1;
        int32_t defaults[kColumns];
        int32_t committed = 0;
        LaneSlot lines[kLaneSlots];
    };

    bool putLine(const char *line, size_t length);
    // Writes the quoted cell at out; returns the end.
    char *quoted(char *out, int column) const;
    // A cell's text as strncpy(cell, text, kCell - 1) leaves it.
    void putText(int column, const char *text);
    // After a line or the header: the cell reads empty.
    void emptied(int column);
    void resetSlot(Lane &lane, int slot);
    void writeLaneLine(int32_t laneIndex, bool zeroClockAsLast);
    bool plainLanes() const { return m_laneCount <= 1; }

    _PLUGINCFG *m_cfg = nullptr;
    uint8_t *m_view = nullptr;
    size_t m_mapSize = 0;
    uint32_t m_offset = 0;
    int m_fd = -1;
    int m_columns = 0;
    int m_pairs = 0;
    bool m_headerPending = false;
    bool m_linePending = false;
    bool m_truncated = false;
    uint32_t m_text[kColumns] = {};
    uint32_t m_fill[kColumns] = {};
    std::vector<char> m_cells;          // kColumns x kCell
    int16_t m_length[kColumns] = {};    // a text cell's length (strnlen), -1 not known
    bool m_plain[kColumns];             // a text cell of known length that needs no escaping
    int16_t m_extent[kColumns] = {};    // a cell's bytes from here on are all 0
    int32_t m_columnPair[kColumns] = {};
    int32_t m_byteCount[kColumns] = {};
    int64_t m_clock = 0;
    bool m_tempMode = false;
    bool m_callbackMode = false;
    FILE *m_file = nullptr;
    std::string m_tempName;
    std::string m_line;        // header under construction, reserved for the longest
    std::vector<char> m_out;   // data line under construction, sized for the longest

    bool m_strict = false;
    int32_t m_laneCount = 1;
    int32_t m_stall = 0;
    int32_t m_limits[kLanes] = {};
    int32_t m_currentLane = 0;
    int32_t m_lastAllowed = -1;
    std::vector<Lane> m_lanes;

    char *cell(int c) { return &m_cells[size_t(c) * kCell]; }
    const char *cell(int c) const { return &m_cells[size_t(c) * kCell]; }
};

// Longest possible lines: the header with 16 pairs and 48 titles of 255 characters, and a data
// line of 48 cells of 256 bytes that all need escaping.
constexpr size_t kReportMaxHeader = 14 + 16 * 12 + 8 + 48 * 256 + 3;
constexpr size_t kReportMaxLine = 4 + 2 * 48 + 2 + 21 + 1 + 48 * (2 * 256 + 3) + 3;
