/*
 * Stores single bookmarks to a stream and keeps vectors of them ordered by record index. Find,
 * insert and remove all rest on one binary search, so a list that reaches them out of order gives
 * wrong answers. Callers who fill a list by other means must keep it sorted and free of
 * duplicates.
 */
#include "apps/mixscope/protocol/bookmarks/PABookmark.h"

#include "common/stream/jXDataStream.h"

#include <algorithm>
#include <cstring>

PABookmark::PABookmark() : iSize(kSize), iRecord(0), iReserved(0), iValue(0)
{
    std::memset(szText, 0, sizeof(szText));
}

void PABookmark::Set(int32_t record, int32_t value, const char *text)
{
    iRecord = record;
    iValue = value;
    // Null text leaves the stored text as it was, while an empty string clears it.
    if (text) {
        std::memset(szText, 0, sizeof(szText));
        // At most 31 characters are copied, so the last of the 32 bytes stays zero from the
        // memset.
        std::strncpy(szText, text, sizeof(szText) - 1);
    }
}

void PABookmark::Serialize(jXDataStream &stream, bool save)
{
    if (save) {
        stream << qint32(iSize) << qint32(iRecord) << qint32(iReserved) << qint32(iValue)
               << static_cast<const char *>(szText);
        return;
    }
    qint32 size = 0, record = 0, reserved = 0, value = 0;
    stream >> size >> record >> reserved >> value;
    // The text has to be read even though it is dropped, or the next bookmark would start in the
    // middle of this one.
    char *text = nullptr;
    stream >> text;
    delete[] text;
    iSize = kSize; // the record's own size, whatever the file claims
    iRecord = record;
    iReserved = reserved;
    iValue = value;
    std::memset(szText, 0, sizeof(szText));
}

namespace {

PABookmarkList::const_iterator LowerBound(const PABookmarkList &list, int32_t record)
{
    // Gives the first entry not below record, or end. In a list of records 2, 5, 9, both 6 and 9
    // lead to index 2.
    return std::lower_bound(list.begin(), list.end(), record,
                            [](const PABookmark &b, int32_t r) { return b.iRecord < r; });
}

} // namespace

int PAFindBookmark(const PABookmarkList &list, int32_t record)
{
    const auto it = LowerBound(list, record);
    return it != list.end() && it->iRecord == record ? int(it - list.begin()) : -1;
}

bool PAInsertBookmark(PABookmarkList &list, int32_t record)
{
    const auto it = LowerBound(list, record);
    if (it != list.end() && it->iRecord == record)
        return false;
    PABookmark bookmark;
    bookmark.Set(record, 0, nullptr);
    // The search result is also the place that keeps the order: 5 goes into 2, 9 just before the
    // 9.
    list.insert(it, bookmark);
    return true;
}

bool PARemoveBookmark(PABookmarkList &list, int32_t record)
{
    const int i = PAFindBookmark(list, record);
    if (i < 0)
        return false;
    list.erase(list.begin() + i);
    return true;
}
