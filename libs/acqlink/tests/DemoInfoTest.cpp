// Demo models connect without an instrument and answer the information queries.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/RequireOrSkip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct DemoInfo : ::testing::Test
{
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(realStoreBuilt(), "the firmware store and its default pack are not built");
        ASSERT_EQ(lib.paInit(), 1);
    }
    int32_t intInfo(int32_t type, int32_t input = 0)
    {
        int32_t buf[64] = {input};
        EXPECT_EQ(lib.paGetInfo(0, type, buf), 1) << type;
        return buf[0];
    }
    std::string textInfo(int32_t type)
    {
        char buf[256] = {};
        lib.paGetInfo(0, type, buf);
        return buf;
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::Real};
};

} // namespace

// Every information type of the family-4 default demo model, in LA mode 2730.
TEST_F(DemoInfo, Model403AnswersEveryType)
{
    ASSERT_EQ(lib.paConnectDevLA(0, -1, 4), 1);
    EXPECT_EQ(lib.paIsConnectDev(0), 0);
    ASSERT_EQ(lib.paSelectProtocol(0, ACQLINK_MODE_FAMILY4_LA), 1);
    constexpr int32_t kAny = 0x7FFFFFFF;
    struct Case
    {
        int32_t type;
        int32_t input;
        uint8_t result;
        size_t at;        // byte offset of the int checked
        int32_t value;    // kAny: not checked
    };
    const Case cases[] = {
        {PA_INFO_MODE_COUNT, 0, 1, 0, 24}, {PA_INFO_MODE_ENTRY, 0, 1, 20, ACQLINK_MODE_FAMILY4_LA},
        {PA_INFO_MODE_ENTRY, 1, 1, 20, 2230}, {PA_INFO_MODE_ENTRY, 24, 0, 0, kAny}, {PA_INFO_CHANNEL_PORTS, 0, 1, 0, 2},
        {PA_INFO_PORT_CHANNELS, 0, 1, 0, 8}, {PA_INFO_MEMORY, 0, 1, 0, 1024},
        {PA_INFO_MODE_RATE_UNITS, 0, 1, 0, 20}, {PA_INFO_CHANNELS_AT_RATE, 3000, 1, 0, 16},
        {PA_INFO_LIMITS_WORD, 0, 1, 0, 0x3E80020}, {PA_INFO_TRIGGER_INFO, 0, 1, 0, 0},
        {PA_INFO_MODEL_FLAGS, 0, 1, 0, 4}, {PA_INFO_CAPABILITY_RECORD, 3, 1, 0, 3},
        {PA_INFO_EXTRA_MODE_COUNT, 0, 1, 0, kAny}, {PA_INFO_EXTRA_MODE_ENTRY, 0, 1, 20, kAny},
        {PA_INFO_EXTRA_MODE_ENTRY, 999, 0, 0, kAny}, {PA_INFO_MODEL_ID, 0, 1, 0, 403},
        {PA_INFO_SAMPLE_WIDTH, 0, 1, 0, 256}, {PA_INFO_PROTOCOL_COUNT, 0, 1, 0, 36},
        {PA_INFO_PROTOCOL_ENTRY, 0, 1, 20, 2770}, {PA_INFO_PROTOCOL_ENTRY, 36, 0, 0, kAny},
        {PA_INFO_PRODUCT_CODE, 0, 0, 0, 0}, {PA_INFO_STATUS_RECORD, 0, 1, 20, 64},
        {PA_INFO_RATE_FEATURE, 0, 1, 0, 1}, {PA_INFO_CAPABILITY_BIT, 0, 1, 0, 1},
        {PA_INFO_CALIBRATION, 0, 0, 0, kAny}, {PA_INFO_STACK_STATUS, 0, 1, 0, 0x26860000},
        {PA_INFO_MODE_RATE, ACQLINK_MODE_FAMILY4_LA, 1, 8, 2000000000 / 4},
        {31, 0, 0, 0, kAny},   // no such type
    };
    for (const Case &c : cases) {
        std::vector<int32_t> buf(2 * 8192 + 64, 0);
        buf[0] = c.input;
        EXPECT_EQ(lib.paGetInfo(0, c.type, buf.data()), c.result) << "type " << c.type;
        if (c.value == kAny)
            continue;
        if (c.type == PA_INFO_MODE_RATE) {
            uint64_t rate;
            std::memcpy(&rate, buf.data() + 2, 8);
            EXPECT_EQ(rate, 2000000000ull);
            EXPECT_EQ(buf[1] & 1, 1);   // the rate-dependent feature
        } else {
            EXPECT_EQ(buf[c.at / 4], c.value) << "type " << c.type;
        }
    }
    EXPECT_EQ(textInfo(PA_INFO_MODEL_NAME), "Orvia 20 403");
    EXPECT_EQ(textInfo(PA_INFO_IDENTITY), "");
    EXPECT_EQ(textInfo(PA_INFO_PRODUCT_FAMILY), "Orvia 20");
    char named[32] = {};
    ASSERT_EQ(lib.paGetInfo(0, PA_INFO_MODE_ENTRY, named), 1);
    EXPECT_STREQ(named + 4, "Orvia 20 LA");
    uint8_t probe[168];
    std::memset(probe, 0x5A, sizeof probe);
    ASSERT_EQ(lib.paGetInfo(0, PA_INFO_PROBE_RECORD, probe), 1);
    EXPECT_EQ(probe[0], 0x5A);   // a demo device leaves the record alone
    uint8_t cached[168] = {};
    ASSERT_EQ(lib.paGetInfo(0, PA_INFO_CACHED_PROBE_RECORD, cached), 1);
    EXPECT_EQ(cached[0], 0x5A);
    int32_t value = 77;
    EXPECT_EQ(lib.paSetInfo(0, PA_SET_FAN_LEVEL, &value), 0);
    EXPECT_EQ(lib.paSetInfo(0, PA_SET_STACK_IDENTITY, &value), 0);   // not in the stack-identity mode
}

// The other families' default demo models.
TEST_F(DemoInfo, FamilyDefaults)
{
    struct Case
    {
        int32_t family;
        int32_t model, groups, type7, type19, protocols;
        const char *familyName;
        int32_t code;
    };
    const Case cases[] = {
        {3, 313, 2, 8, 32, 36, "Lumarik", 271168},
        {1, 200, 2, 32, 256, 39, "Petrasol", 403008},
        {0, 100, 1, 16, 256, 24, "Ravolen", 65888},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(lib.paConnectDevLA(0, -1, c.family), 1) << c.family;
        EXPECT_EQ(intInfo(PA_INFO_MODEL_ID), c.model);
        EXPECT_EQ(intInfo(PA_INFO_CHANNEL_PORTS), c.groups) << c.family;
        EXPECT_EQ(intInfo(PA_INFO_PORT_CHANNELS), c.type7) << c.family;
        EXPECT_EQ(intInfo(PA_INFO_SAMPLE_WIDTH), c.type19) << c.family;
        EXPECT_EQ(intInfo(PA_INFO_PROTOCOL_COUNT), c.protocols) << c.family;
        EXPECT_EQ(textInfo(PA_INFO_PRODUCT_FAMILY), c.familyName);
        EXPECT_EQ(intInfo(PA_INFO_PRODUCT_CODE), c.code);
        ASSERT_EQ(lib.paDisConnectDev(0, 0), 1);
    }
}

TEST_F(DemoInfo, RateRuleAndDefaults)
{
    ASSERT_EQ(lib.paConnectDevLA(0, -1, 4), 1);
    ASSERT_EQ(lib.paSetDemoModel(0, 401, 4), 1);
    int32_t buf[8] = {ACQLINK_MODE_FAMILY4_LA, 0};
    ASSERT_EQ(lib.paGetInfo(0, PA_INFO_MODE_RATE, buf), 1);
    uint64_t rate;
    std::memcpy(&rate, buf + 2, 8);
    EXPECT_EQ(rate, 2000000000ull);
    int32_t code[4] = {};
    EXPECT_EQ(lib.paGetInfo(0, PA_INFO_PRODUCT_CODE, code), 0);   // no product code for 401
    char name[64] = {};
    EXPECT_EQ(lib.paQueryDemoModel(0, name, 5), 0u);
}
