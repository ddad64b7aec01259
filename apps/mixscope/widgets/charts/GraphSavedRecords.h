#pragma once
// The fixed records of the chart section of project files: a view's state (128 bytes) and a
// series' line (28 bytes), little-endian, and the Latin-1 texts they and the saved series carry.

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the chart records are written as they lie in memory");

#pragma pack(push, 1)
struct GraphViewRecord
{
    int32_t iViewMode;      // 0-3
    uint8_t unused0[4];
    uint64_t u64Points;     // N of mode 1
    uint64_t u64Period;     // P of mode 2, picoseconds
    uint64_t u64XStart;
    uint64_t u64XEnd;
    double dbYMin;
    double dbYMax;
    uint8_t fUserRange;     // 0 or 1
    uint8_t unused1[3];
    int32_t iSeriesCount;   // informative; a reader counts the series items instead
    char szXUnit[32];       // Latin-1, NUL-terminated
    char szYUnit[32];
};

struct GraphLineRecord
{
    int32_t iColorModel;    // 1 = RGB
    uint16_t u16Alpha;      // an 8-bit component c is stored as c x 257
    uint16_t u16Red;
    uint16_t u16Green;
    uint16_t u16Blue;
    uint16_t u16Zero;
    uint8_t unused0[2];
    int32_t iFlag;
    int32_t iWidth;
    uint8_t fHidden;        // 1 when the series' hide button is down
    uint8_t unused1[3];
};
#pragma pack(pop)

static_assert(sizeof(GraphViewRecord) == 128, "view record");
static_assert(offsetof(GraphViewRecord, fUserRange) == 56, "view record");
static_assert(offsetof(GraphViewRecord, iSeriesCount) == 60, "view record");
static_assert(offsetof(GraphViewRecord, szXUnit) == 64, "view record");
static_assert(offsetof(GraphViewRecord, szYUnit) == 96, "view record");
static_assert(sizeof(GraphLineRecord) == 28, "line record");
static_assert(offsetof(GraphLineRecord, iFlag) == 16, "line record");
static_assert(offsetof(GraphLineRecord, fHidden) == 24, "line record");

// text as Latin-1 into a field of `size` bytes: at most size - 1 characters (a longer text is
// cut), a character outside Latin-1 as "?", NUL-filled after it.
void WriteLatin1Field(const QString &text, char *field, int size);

// The text of a field up to its first NUL (at most size - 1 characters).
QString ReadLatin1Field(const char *field, int size);
