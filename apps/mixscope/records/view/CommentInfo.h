#pragma once
// One user comment on the waveform: a marked area (a time range over some label rows) and the
// floating box beside it, a text note or a picture. The record is written byte for byte into the
// logic-analyser section of project and waveform files, so its 136 bytes are fixed (the 8 bytes
// of the data pointer mean nothing in a file). The view owns the record and its data buffer.

#include <cstddef>
#include <cstdint>

constexpr int kMaxComments = 10;
constexpr uint32_t kCommentRecordSize = 136;
constexpr int32_t kCommentShown = 100;
constexpr int32_t kCommentTextBytes = 1024;

enum CommentKind : int32_t { kCommentText = 0, kCommentPicture = 1 };

struct COMMENT_INFO
{
    uint32_t dwSize;          // always 136
    int32_t fPinned;          // 1: the box follows its time; 0: its time follows the box
    uint64_t i64MarkStartTS;  // ps
    uint64_t i64MarkEndTS;    // ps
    int32_t iMarkTop;         // view y plus the label rows' scroll offset when marked
    int32_t iMarkHeight;      // px
    int64_t i64BoxTS;         // ps at the box's left edge (may lie before the shown range)
    int32_t iBoxX, iBoxY;     // box corner in the analyser window's coordinates
    int32_t iBoxWidth, iBoxHeight;
    int32_t iType;            // CommentKind
    int32_t iColor;           // label palette index 0..15
    int32_t iShow;            // 100 shown, 0 hidden
    uint8_t reserved68[4];
    char szTitle[32];         // 8-bit text, NUL-terminated
    uint8_t reserved104[16];
    int32_t iDataLen;         // bytes at pData
    uint8_t reserved124[4];
    uint8_t *pData;           // text (1024 bytes) or PNG file bytes; null for a picture not chosen yet
};
using LPCOMMENT_INFO = COMMENT_INFO *;

static_assert(sizeof(COMMENT_INFO) == 136);
static_assert(offsetof(COMMENT_INFO, i64MarkStartTS) == 8 && offsetof(COMMENT_INFO, iMarkTop) == 24);
static_assert(offsetof(COMMENT_INFO, i64BoxTS) == 32 && offsetof(COMMENT_INFO, iBoxX) == 40);
static_assert(offsetof(COMMENT_INFO, iType) == 56 && offsetof(COMMENT_INFO, iShow) == 64);
static_assert(offsetof(COMMENT_INFO, szTitle) == 72 && offsetof(COMMENT_INFO, iDataLen) == 120);
static_assert(offsetof(COMMENT_INFO, pData) == 128);
