/*
 * Checks that the label record's fields keep their sequence and that each copy of a record has a
 * channel list of its own.
 */
#include "common/labels/CHINFO.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

TEST(LabelRecord, FieldsKeepTheirOrder)
{
    const size_t order[] = {offsetof(CHINFO, szName),       offsetof(CHINFO, iType),
                            offsetof(CHINFO, iChCount),     offsetof(CHINFO, piChannel),
                            offsetof(CHINFO, uiColor),      offsetof(CHINFO, iHeight),
                            offsetof(CHINFO, iDecodeIndex), offsetof(CHINFO, szDecodeName),
                            offsetof(CHINFO, szDisplayName), offsetof(CHINFO, uiValueType),
                            offsetof(CHINFO, uiFlags),      offsetof(CHINFO, i64VoltDiv),
                            offsetof(CHINFO, iOffset)};
    for (size_t i = 1; i < sizeof order / sizeof order[0]; ++i)
        EXPECT_LT(order[i - 1], order[i]) << i;
}

TEST(LabelRecord, CopiesOwnTheirChannelList)
{
    CHINFO a;
    EXPECT_EQ(a.iChCount, 0);
    EXPECT_EQ(a.piChannel, nullptr);
    EXPECT_EQ(a.iDecodeIndex, -1);
    const int32_t list[] = {5, 6, 7};
    a.SetChannels(list, 3);
    std::strcpy(a.szName, "Bus");
    // 0x10000 is a bit without a name in the header; it is set here so that the copy is seen to
    // carry unnamed bits along too.
    a.uiFlags = kChFlagUserDefined | 0x10000;

    CHINFO b(a);
    ASSERT_NE(b.piChannel, a.piChannel);
    // Writing through one record and reading the other shows that the arrays are separate, beyond
    // the pointers being different.
    b.piChannel[0] = 9;
    EXPECT_EQ(a.piChannel[0], 5);
    EXPECT_STREQ(b.szName, "Bus");
    EXPECT_EQ(b.uiFlags, a.uiFlags);

    CHINFO c;
    c = a;
    c = c; // a self-assignment keeps the list
    ASSERT_EQ(c.iChCount, 3);
    EXPECT_EQ(c.Channel(2), 7);
    // Index 3 is the first one past the three entries, so the caller's fallback comes back in
    // place of a list value.
    EXPECT_EQ(c.Channel(3, -5), -5);

    // A positive count with a null list must not keep the 4, or Channel would have a count without
    // an array behind it.
    c.SetChannels(nullptr, 4); // no list: no entries
    EXPECT_EQ(c.iChCount, 0);
    EXPECT_EQ(c.Channel(0, 7), 7);
}
