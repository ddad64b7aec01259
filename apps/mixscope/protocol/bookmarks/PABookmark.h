#pragma once
// One bookmark of a protocol table: the record it marks, with the value and text fields that
// projects carry. Lists of bookmarks are kept sorted by record index, each record at most once.

#include <cstdint>
#include <vector>

class jXDataStream;

struct PABookmark
{
    static constexpr int32_t kSize = 48;
    static constexpr int kTextChars = 32;

    PABookmark();
    void Set(int32_t record, int32_t value, const char *text);
    // The stream form: size, record index, reserved, value, then the text; reading discards the
    // text (it stays empty).
    void Serialize(jXDataStream &stream, bool save);

    int32_t iSize;
    int32_t iRecord;
    int32_t iReserved;
    int32_t iValue;
    char szText[kTextChars];
};
static_assert(sizeof(PABookmark) == 48, "PABookmark is 48 bytes");

using PABookmarkList = std::vector<PABookmark>;

// The entry of record in a sorted list, or -1.
int PAFindBookmark(const PABookmarkList &list, int32_t record);
// Inserts a new bookmark of record in order; false when the list has it already.
bool PAInsertBookmark(PABookmarkList &list, int32_t record);
bool PARemoveBookmark(PABookmarkList &list, int32_t record);
