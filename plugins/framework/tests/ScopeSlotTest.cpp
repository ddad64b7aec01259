// The oscilloscope-side slot over a request of its own: the samples served through the private
// block, and the records handed back (positions as their low 32 bits, codes as converted).
#include "plugins/framework/scope/ScopeSlot.h"

#include <gtest/gtest.h>

namespace {

#pragma pack(push, 1)
struct TestRequest {
    uint8_t reserved0[32];
    char szName[32];
    uint8_t reserved64[4];
    uint64_t u64HostValue;
    uint64_t u64SampleRate;
    int32_t iSamples;
    uint32_t *pCodes;
    uint32_t *pPositions;
    uint64_t pSpare;
    int32_t iCount;
    const int32_t *pColumnWidths;
    uint8_t reserved124[1152];
};
#pragma pack(pop)
static_assert(sizeof(TestRequest) == 1276);

using Slot = ScopeSlot<TestRequest>;

} // namespace

TEST(ScopeSlot, ServesTheSamplesAndHandsBackLow32BitPositions)
{
    Slot &s = Slot::Current();
    char name[32];
    int32_t present = 0;
    EXPECT_EQ(s.Describe("DSPLUGINTEST", name, &present), 1);
    EXPECT_STREQ(name, "DSPLUGINTEST");
    EXPECT_STREQ(s.name, "DSPLUGINTEST_0");

    TestRequest r{};
    r.iSamples = 5;
    r.u64SampleRate = 1000;
    r.u64HostValue = 77;
    const uint16_t samples[5] = {1, 1, 0x8001, 0x8001, 2};
    ASSERT_TRUE(s.Begin(&r, samples));
    EXPECT_EQ(s.cfg.i64Marks[0], 5);
    EXPECT_EQ(s.cfg.u64Reserved168, 77u);
    EXPECT_EQ(s.cfg.pfnDataCheck(nullptr, nullptr, 0), 0u);
    uint8_t word[16];
    EXPECT_EQ(s.cfg.pfnSample(0, word), 2);
    EXPECT_EQ(s.cfg.pfnSample(2, word), 4);
    EXPECT_EQ(word[1], 0x80);
    EXPECT_EQ(s.cfg.pfnSample(4, word), -1);
    EXPECT_EQ(s.cfg.pfnSample(5, word), -1);

    uint32_t codes[4] = {1, 2, 3, 4};
    int64_t positions[4] = {0, int64_t(1) << 32, (int64_t(1) << 32) + 7, (int64_t(3) << 33) + 9};
    s.cfg.pCodes = codes;
    s.cfg.pPositions = positions;
    const auto odd = [](uint32_t code, uint32_t *out) {
        *out = code * 10;
        return (code & 1) == 0;
    };
    EXPECT_EQ(s.Publish(&r, 4, MissingViews::kNoRecords, odd), 1);
    ASSERT_EQ(r.iCount, 2);
    EXPECT_EQ(r.pCodes[0], 20u);
    EXPECT_EQ(r.pCodes[1], 40u);
    EXPECT_EQ(r.pPositions[0], 0u);
    EXPECT_EQ(r.pPositions[1], 9u);

    // Views missing after a decode: outputs kept (result 1), or no records (result 0).
    s.cfg.pCodes = nullptr;
    EXPECT_EQ(s.Publish(&r, 4, MissingViews::kKeepOutputs, odd), 1);
    EXPECT_EQ(r.iCount, 2);
    EXPECT_EQ(s.Publish(&r, 4, MissingViews::kNoRecords, odd), 0);
    EXPECT_EQ(r.iCount, 0);
    // No samples: nothing to decode.
    r.iSamples = 0;
    ASSERT_TRUE(s.Begin(&r, samples));
    EXPECT_EQ(s.cfg.pfnDataCheck(nullptr, nullptr, 0), 1u);
}
