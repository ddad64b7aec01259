/*
 * Makes, copies and releases a label row together with the heap array of channel numbers it owns.
 * Copy construction goes through assignment, and assignment passes the list to SetChannels, which
 * does the allocating. Pointer and count change together there, so Channel can bound its reads by
 * iChCount.
 */
#include "common/labels/CHINFO.h"

#include <algorithm>
#include <cstring>

CHINFO::CHINFO()
    : szName{}, iType(kLabelSignal), iChCount(0), piChannel(nullptr), uiColor(0), iHeight(0), iDecodeIndex(-1),
      szDecodeName{}, szDisplayName{}, uiValueType(kValueHex), uiFlags(0), reserved132{}, i64VoltDiv(0), iOffset(0),
      reserved148{}
{
}

// The default constructor has to run first: the assignment ends in a delete[] of piChannel, which
// must be null by then and not indeterminate.
CHINFO::CHINFO(const CHINFO &other) : CHINFO()
{
    *this = other;
}

CHINFO &CHINFO::operator=(const CHINFO &other)
{
    if (this == &other)
        return *this;
    std::memcpy(szName, other.szName, sizeof szName);
    iType = other.iType;
    uiColor = other.uiColor;
    iHeight = other.iHeight;
    iDecodeIndex = other.iDecodeIndex;
    std::memcpy(szDecodeName, other.szDecodeName, sizeof szDecodeName);
    std::memcpy(szDisplayName, other.szDisplayName, sizeof szDisplayName);
    uiValueType = other.uiValueType;
    uiFlags = other.uiFlags;
    i64VoltDiv = other.i64VoltDiv;
    iOffset = other.iOffset;
    SetChannels(other.piChannel, other.piChannel ? other.iChCount : 0);
    return *this;
}

CHINFO::~CHINFO()
{
    delete[] piChannel;
}

void CHINFO::SetChannels(const int32_t *list, int32_t count)
{
    // The new array is filled before the old one is deleted, so list may point into this record's
    // own piChannel, and a failing new leaves the record's list as it was.
    int32_t *copy = nullptr;
    if (list && count > 0) {
        copy = new int32_t[size_t(count)];
        std::copy(list, list + count, copy);
    } else {
        count = 0;
    }
    delete[] piChannel;
    piChannel = copy;
    iChCount = count;
}

int32_t CHINFO::Channel(int32_t i, int32_t fallback) const
{
    return piChannel && i >= 0 && i < iChCount ? piChannel[i] : fallback;
}
