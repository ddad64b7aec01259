#include "common/controller/StoreSignatures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(StoreSignatures, ScopeModesFromTheFirstSixteenBytes)
{
    uint8_t head[16] = {};
    EXPECT_EQ(jxctl::scopeStoreMode(head), 0);
    std::memcpy(head, jxctl::kBootImageSignature, 16);
    EXPECT_EQ(jxctl::scopeStoreMode(head), 2);
    for (size_t k = 0; k < jxctl::kHeaderSignatureCount; ++k) {
        ASSERT_TRUE(jxctl::headerSignature(k, head));
        EXPECT_EQ(jxctl::scopeStoreMode(head), 1) << k;
    }
    ASSERT_TRUE(jxctl::headerSignature(4, head));
    const uint8_t expected[16] = {'C', 'Y', 0x19, 0xB2, 0x00, 0x05, 0x17, 0x5E, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(head, expected, 16), 0);
    head[15] = 1;
    EXPECT_EQ(jxctl::scopeStoreMode(head), 0);
    EXPECT_FALSE(jxctl::headerSignature(6, head));
}

} // namespace
