#pragma once
// One row of a protocol table: its time, up to 20 cells described by the column table of the
// record's table, its flags and its table index. The byte image is what the file-backed record
// stores keep in their record-list files; matching tests a record against a search pattern by
// the texts the table shows.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class PAProtocolSession;

// What reading a record's cells needs: the column tables of the two record tables of the window
// a store or a search belongs to, and that window's session (record type names, module texts).
// Each store and each search keeps its own copy, so no window reads another's columns.
struct PARecordContext
{
    std::shared_ptr<const PAColumnTable> tables[2];
    PAProtocolSession *session = nullptr;

    const PAColumnTable *Table(int index) const { return index == 0 || index == 1 ? tables[index].get() : nullptr; }
};

struct PAReportRecord
{
    static constexpr int kCells = 20;
    static constexpr uint64_t kNoTime = ~uint64_t(0);
    static constexpr uint8_t kBookmarkMark = 0x20, kFindMark = 0x40, kTriggerMark = 0x80;

    uint64_t m_u64Time = 0;  // ps since the start of the capture; kNoTime: none
    QVariant m_cells[kCells]; // cell i is column i + 1: empty, an integer, a text or bytes
    uint8_t m_u8Flags = 0;   // bits 0-3 colour (15 none), 4 shade empty cells, 5 bookmark, 6 hit, 7 trigger
    uint8_t m_u8Table = 0;   // 0 first table, 1 second; selects the column table

    void ClearCells();

    // Image: 32-bit little-endian length N, then N bytes (time big-endian, flags, table, one item
    // per non-empty cell, 255). Cells are written for the columns of table (all 20, each by its
    // own kind, when there is none); a text in a column of numbers stays a text. Returns N + 4.
    int WriteImage(char *buffer, const PAColumnTable *table = nullptr) const;
    // Bytes WriteImage would write.
    int64_t ImageBytes(const PAColumnTable *table = nullptr) const;
    // Reads an image of N + 4 bytes; returns N + 4, or 0 (cells emptied) for an image that
    // breaks its own bounds: a cell index of 20 or more, a count beyond the image, an unknown
    // value type, no end byte.
    int ReadImage(const char *buffer);

    // The search pattern keeps the searched column in its flags (0 all, k cell k - 1) and the
    // text in cell 0 or k - 1.
    bool Matches(const PAReportRecord &pattern, const PARecordContext &context) const;
    bool CellMatches(int i, const PAReportRecord &pattern, const PARecordContext &context) const;
    static bool IsHexPatternText(const QString &text);
};
