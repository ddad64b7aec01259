/*
 * Checks the default cursor record byte by byte, so that both its starting values and its fixed
 * layout are covered.
 */
#include "common/labels/CursorInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <type_traits>

// A bytewise copy of the record is defined only while it stays trivially copyable; a member with
// its own copy constructor or destructor would break the build here.
static_assert(std::is_trivially_copyable_v<CURSOR_INFO>, "users copy the record whole");

TEST(CursorRecord, NewRecordShowsAToEAndSpacesTheCursors)
{
    // Built over dirty memory, so that every byte the default writes is seen.
    alignas(CURSOR_INFO) unsigned char storage[sizeof(CURSOR_INFO)];
    std::memset(storage, 0xCC, sizeof storage);
    const CURSOR_INFO *info = new (storage) CURSOR_INFO;
    const unsigned char *bytes = storage;

    int shown = 0;
    for (int k = 0; k < kCursorCount; ++k) {
        EXPECT_EQ(bytes[k], k < 5 ? 1 : 0) << char('A' + k);
        shown += info->fShow[k];
    }
    EXPECT_EQ(shown, 5);
    for (int k = 26; k < 32; ++k)
        EXPECT_EQ(bytes[k], 0) << k;
    for (int k = 0; k < kCursorCount; ++k) {
        int64_t at;
        // Cursor Z is read from 32 + 8 x 25 = 232, so its eight bytes are the last of the 240.
        std::memcpy(&at, bytes + 32 + 8 * k, 8);   // little-endian signed 64-bit from offset 32
        EXPECT_EQ(at, k * 500000000ll) << char('A' + k);
    }
    EXPECT_EQ(info->i64Position[25], 25 * 500000000ll);   // Z
}
