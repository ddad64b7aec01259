#include "common/controller/IdentityCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

PA_EEP_IDENTITY sample()
{
    PA_EEP_IDENTITY r{};
    r.calA = 0x01020304;
    r.calB = 0x05060708;
    r.modelId = 502;
    std::strcpy(r.identity, "ZS-0042");
    for (auto &c : r.copy) {
        c.calA = r.calA;
        c.calB = r.calB;
        c.modelId = r.modelId;
        std::memcpy(c.identity, r.identity, 8);
    }
    return r;
}

TEST(IdentityCodec, PlainAndScrambledRecordsReadBackWhole)
{
    for (bool scrambled : {false, true}) {
        uint8_t stored[188];
        jxctl::encodeIdentity(sample(), stored, scrambled);
        PA_EEP_IDENTITY back;
        ASSERT_TRUE(jxctl::decodeIdentity(stored, back));
        EXPECT_EQ(back.storage, scrambled ? ACQLINK_EEP_SCRAMBLED : 0u);
        EXPECT_EQ(back.modelId, 502u);
        EXPECT_STREQ(back.identity, "ZS-0042");
        EXPECT_TRUE(jxctl::copyValid(back.copy[0]));
        EXPECT_TRUE(jxctl::copyValid(back.copy[1]));
        const char *text = "ZS-0042";
        const bool shown = std::search(stored, stored + sizeof stored, text, text + 7) != stored + sizeof stored;
        EXPECT_EQ(shown, !scrambled);   // a scrambled record does not show its fields
    }
}

TEST(IdentityCodec, ScrambledRecordOfAnotherScramblerIsUnreadable)
{
    uint8_t stored[188];
    jxctl::encodeIdentity(sample(), stored, false);
    const uint32_t scrambledTag = ACQLINK_EEP_SCRAMBLED;
    std::memcpy(stored + 4, &scrambledTag, 4);   // marked scrambled, stored plain
    PA_EEP_IDENTITY back;
    EXPECT_FALSE(jxctl::decodeIdentity(stored, back));
}

TEST(IdentityCodec, FirstUsableCopyGivesTheFieldsAndRepairsTheOther)
{
    PA_EEP_IDENTITY r = sample();
    jxctl::sealCopy(r.copy[0]);
    jxctl::sealCopy(r.copy[1]);
    r.copy[0].check ^= 1;   // damaged
    r.copy[1].modelId = 503;
    jxctl::sealCopy(r.copy[1]);
    ASSERT_TRUE(jxctl::applyCopies(r));
    EXPECT_EQ(r.modelId, 503u);
    EXPECT_EQ(r.copy[0].modelId, 503u);
    EXPECT_TRUE(jxctl::copyValid(r.copy[0]));

    PA_EEP_IDENTITY none{};
    EXPECT_FALSE(jxctl::applyCopies(none));
}

} // namespace
