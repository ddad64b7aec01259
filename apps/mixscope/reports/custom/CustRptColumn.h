#pragma once
// One column of the customised report as the settings dialog makes it, the handler keeps it and
// project files store it byte for byte (96 bytes).

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>

#pragma pack(push, 1)
struct CUST_RPT_COLUMN {
    char szLabelName[32];   // UTF-8, NUL-terminated
    char szDecodeName[16];  // Latin-1 short name of the label's decoder; zero for a channel column
    int32_t iOrder;         // 0, 1, ... in selection order; -1 in a list of all columns
    int32_t iKind;          // bit 0: a channel or bus value; clear: a field of the decoder report
    uint8_t reserved[8];
    char szColumnName[32];  // label name again (UTF-8) or the report field's title (Latin-1)
};
#pragma pack(pop)
static_assert(sizeof(CUST_RPT_COLUMN) == 96);
static_assert(offsetof(CUST_RPT_COLUMN, iOrder) == 48 && offsetof(CUST_RPT_COLUMN, iKind) == 52);
static_assert(offsetof(CUST_RPT_COLUMN, szColumnName) == 64);

constexpr int32_t kCustColumnIsLabel = 1;

inline CUST_RPT_COLUMN MakeEmptyColumn()
{
    CUST_RPT_COLUMN c;
    std::memset(&c, 0, sizeof c);
    return c;
}

// Copies bytes into a text field, cut to its size less the NUL; the rest of the field is zeroed.
template <size_t N>
void StoreColumnText(char (&field)[N], const QByteArray &bytes)
{
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N - 1, size_t(bytes.size())));
}

// The text of a NUL-terminated field that may fill its whole size.
template <size_t N>
QByteArray ColumnFieldBytes(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

inline bool SameColumn(const CUST_RPT_COLUMN &a, const CUST_RPT_COLUMN &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
