#pragma once
// The options of the report search, one hit, and one place to test: shared by the search engine
// and the search bar, which edits the handler's options record in place.

#include <QtGlobal>

#include <cstdint>
#include <cstring>

class QAbstractItemModel;

struct SEARCH_OPTION
{
    static constexpr int kTextBytes = 64;
    static constexpr int kBoundBytes = 32;   // a range bound: low in bytes 0-31, high in 32-63

    uint64_t columnMask = ~uint64_t(0);  // column n selected when bit (n mod 64) is set
    int32_t op = 2;                      // 0 has text .. 5 not whole text, 6 value compare, 7 always
    int32_t flags = 0x12;                // bit 0 match case, bit 4 regular expression (text ops) or
                                         // the comparison in bits 0-2 (op 6); column logic in bits 8-11
    char text[kTextBytes] = {};          // Latin-1, NUL-terminated
    uint8_t separator = 44;              // ',' ';' or ' ': splits the text into terms

    bool operator==(const SEARCH_OPTION &o) const
    {
        return columnMask == o.columnMask && op == o.op && flags == o.flags && separator == o.separator &&
               std::memcmp(text, o.text, sizeof text) == 0;
    }
    bool operator!=(const SEARCH_OPTION &o) const { return !(*this == o); }
};

// Operators and flag fields.
enum SearchOperator : int32_t {
    kOpHasText = 0,
    kOpEmpty = 1,
    kOpInclude = 2,
    kOpNotInclude = 3,
    kOpWhole = 4,
    kOpNotWhole = 5,
    kOpValue = 6,
    kOpAlways = 7,
};
constexpr int32_t kFlagMatchCase = 0x01;
constexpr int32_t kFlagRegExp = 0x10;
constexpr int32_t kCompareMask = 0x07;      // op 6: 1 =, 2 !=, 3 >, 4 <, 5 in range, 6 out of range
constexpr int32_t kColumnLogicMask = 0xF00;
constexpr int32_t kSingleColumn = 0x100;
constexpr int32_t kAnyColumn = 0x200;       // multi-column, OR
constexpr int32_t kAllColumns = 0x300;      // multi-column, AND (0 acts the same)

struct SEARCH_HIT
{
    qint64 row = 0;
    qint32 column = 0;
    bool operator==(const SEARCH_HIT &o) const { return row == o.row && column == o.column; }
};

struct SEARCH_POS
{
    const QAbstractItemModel *model = nullptr;
    qint64 row = 0;
    qint32 column = 0;
    bool upward = false;
};

// Reading order: by row, then by column.
inline bool SearchBefore(qint64 rowA, int colA, qint64 rowB, int colB)
{
    return rowA < rowB || (rowA == rowB && colA < colB);
}
