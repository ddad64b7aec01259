// What SetMsgInfo keeps and GetMsgInfo gives back.
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8File.h"

#include "common/plugin/PluginExports.h"

#include <gtest/gtest.h>

#include <cstring>

// Stores messages as a host would send them and reads them back through the getters. The store
// outlives a single test, so the fixture resets it before and after; within a test, later steps
// build on what earlier ones stored.
class MsgStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetMsgStore(); }
    void TearDown() override { ResetMsgStore(); }
};

TEST_F(MsgStoreTest, TimingBlockKeeps88Bytes)
{
    PluginTimingBlock block;
    // A non-zero pattern tells copied bytes from the zeroes in the receiving block.
    std::memset(&block, 0xAB, sizeof block);
    block.dwLength = 96;
    block.u64SampleRate = 100000000;
    StoreMsgInfo(kMsgTimingBlock, &block);
    PluginTimingBlock back;
    std::memset(&back, 0, sizeof back);
    back.dwLength = 96;
    ASSERT_TRUE(GetMsgInfo(kMsgTimingBlock, &back));
    EXPECT_EQ(back.dwLength, 88u);
    EXPECT_EQ(back.u64SampleRate, 100000000u);
    EXPECT_EQ(back.u64FirstSample, block.u64FirstSample);
    EXPECT_EQ(back.u64LastSample, 0u); // beyond the 88 bytes kept

    // The first word tells how much room the caller has. With 4 bytes only the length is written,
    // and the next word keeps its pattern.
    uint32_t small[2] = {4, 0x55555555};
    ASSERT_TRUE(GetMsgInfo(kMsgTimingBlock, small));
    EXPECT_EQ(small[0], 88u);
    EXPECT_EQ(small[1], 0x55555555u);
    StoreMsgInfo(kMsgTimingBlock, nullptr); // changes nothing
    back.dwLength = 0;
    GetMsgInfo(kMsgTimingBlock, &back);
    EXPECT_EQ(back.u64SampleRate, 100000000u);
}

TEST_F(MsgStoreTest, ChannelListKeepsSixteen)
{
    int32_t list[20];
    for (int i = 0; i < 20; ++i)
        list[i] = i;
    StoreMsgInfo(kMsgChannelList, list);
    int32_t back[20] = {};
    EXPECT_TRUE(GetMsgInfo(kMsgChannelList, back));
    EXPECT_EQ(back[15], 15);
    EXPECT_EQ(back[16], 0);
    // A leading -1 means an empty list. Only one integer is passed here, so nothing after the -1
    // may be read.
    int32_t none = -1;
    StoreMsgInfo(kMsgChannelList, &none);
    EXPECT_FALSE(GetMsgInfo(kMsgChannelList, back));
    EXPECT_EQ(back[0], -1);
}

TEST_F(MsgStoreTest, KeyedValuesFlagsAndFolder)
{
    int32_t v = 77;
    // The message number sits in the low 16 bits and the key above it; 24 is accepted, 25 is not.
    StoreMsgInfo(kMsgKeyedValue | (24u << 16), &v);
    StoreMsgInfo(kMsgKeyedValue | (25u << 16), &v); // no such key
    int32_t back = 0;
    EXPECT_TRUE(GetMsgInfo(kMsgKeyedValue | (24u << 16), &back));
    EXPECT_EQ(back, 77);
    EXPECT_FALSE(GetMsgInfo(kMsgKeyedValue | (25u << 16), &back));

    EXPECT_EQ(GetHostValue6(), 0);
    v = -9;
    StoreMsgInfo(kMsgHostValue6, &v);
    EXPECT_EQ(GetHostValue6(), -9);

    EXPECT_FALSE(GetMsgInfo(kMsgDeviceFamily, nullptr));
    // No data is needed: the message's arrival alone turns the answer to true.
    StoreMsgInfo(kMsgDeviceFamily, nullptr);
    EXPECT_TRUE(GetMsgInfo(kMsgDeviceFamily, nullptr));
    StoreMsgInfo(kMsgHostIdentity, const_cast<char *>("LA Tormex"));
    EXPECT_TRUE(GetMsgInfo(kMsgHostIdentity, nullptr));
    EXPECT_FALSE(GetMsgInfo(99, &back));

    char name[300];
    EXPECT_FALSE(MakeTempFileName(name, sizeof name)); // no folder yet
    StoreMsgInfo(kMsgDataFolder, const_cast<char *>("/tmp/"));
    ASSERT_TRUE(MakeTempFileName(name, sizeof name));
    // Seven characters cover the folder and the "Jx" that starts the name; the rest varies from
    // call to call.
    EXPECT_EQ(std::strncmp(name, "/tmp/Jx", 7), 0);
    char second[300];
    ASSERT_TRUE(MakeTempFileName(second, sizeof second));
    EXPECT_STRNE(name, second);
}
