// The MCTP-over-I3C plug-in's exports as a host calls them: identity and its column widths,
// quick set, channel names, defaults, ClearDataArray before and after a decode.
#include "plugins/dec_i3c/tests/I3cHostFixture.h"
#include "plugins/dec_mctp_i3c/tests/MctpTraffic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MctpExportsTest : public PluginHostFixture
{
protected:
    MctpExportsTest() : PluginHostFixture("dec_mctp_i3c", 100000000) {}
};

TEST_F(MctpExportsTest, IdentityQuickSetAndChannels)
{
    ASSERT_NO_FATAL_FAILURE(exporttest::ExpectIdentityAndWidths(
        host, "MCTPoverI3C", -1, {60, 70, 40, 40, 40, 40, 50, 40, 50, 40, 170, 410, 100, 0}));
    EXPECT_EQ(host.DisplayName().toStdString(), "MCTP over I3C");
    ASSERT_NO_FATAL_FAILURE(ExpectI3cQuickSetAndInputs(host, 2));
    EXPECT_NE(host.Symbol("ClearDataArray"), nullptr);
    EXPECT_EQ(host.Symbol("SearchPattern"), nullptr);
    EXPECT_EQ(host.Symbol("DecodeProc"), nullptr);
}

TEST_F(MctpExportsTest, DefaultsKeepTheOtherBitsOfWordZeroAndTheAddressList)
{
    _PLUGINCFG &c = host.Cfg();
    EXPECT_EQ(c.dwSettings[1], 0x76543210u);
    EXPECT_EQ(c.dwSettings[2], 0x0000BA98u);
    EXPECT_EQ(c.dwSettings[3], 256u);
    EXPECT_EQ(c.dwSettings[4], 32u);
    EXPECT_EQ(c.dwSettings[5], 1u);
    EXPECT_EQ(c.dwSettings[6], 1u);
    c.dwSettings[0] = 0x10000026u; // bit 28 and both range selectors
    c.dwSettings[9] = 0x12345678u;
    c.dwSettings[25] = 7;
    c.iChannelMap[0] = 5;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(c.dwSettings[0], 0x10000000u);
    EXPECT_EQ(c.dwSettings[9], 0x12345678u);
    EXPECT_EQ(c.dwSettings[25], 7u);
    EXPECT_EQ(c.iChannelMap[0], 0);
    EXPECT_EQ(c.iChannelMap[1], 1);
}

TEST_F(MctpExportsTest, ClearDataArrayBeforeAndAfterADecode)
{
    host.Bind().ClearDataArray(); // no decode yet: nothing to release
    I3cBus bus;
    WriteMctpPacket(bus, 0x30, {0x01, 0x08, 0x09, 0xC8, 0x00, 0x80, 0x02});
    const int n = Run(bus.Build(), 100000000);
    ASSERT_GT(n, 0);
    const std::vector<uint32_t> first = host.Codes();
    host.Bind().ClearDataArray();
    host.Bind().ClearDataArray();
    EXPECT_EQ(Run(bus.Build(), 100000000), n);
    EXPECT_EQ(host.Codes(), first);
}

// Cursor A to cursor B: only the packet between them.
TEST_F(MctpExportsTest, CursorRange)
{
    I3cBus bus;
    WriteMctpPacket(bus, 0x30, {0x01, 0x08, 0x09, 0xC8, 0x00, 0x80, 0x02});
    bus.Idle(40);
    const int64_t a = bus.Now();
    WriteMctpPacket(bus, 0x31, {0x01, 0x08, 0x09, 0xC8, 0x00, 0x80, 0x02});
    bus.Idle(40);
    const int64_t b = bus.Now();
    WriteMctpPacket(bus, 0x32, {0x01, 0x08, 0x09, 0xC8, 0x00, 0x80, 0x02});
    _PLUGINCFG &c = host.Cfg();
    c.i64Marks[2] = a;
    c.i64Marks[3] = b;
    c.dwSettings[0] = (c.dwSettings[0] & ~0xFFu) | 0x32u;
    Run(bus.Build(), 100000000);
    const std::vector<I3cRecord> r = ParseI3cRecords(host.Codes(), host.Positions());
    const std::vector<I3cRecord> addresses = OfType(r, 64);
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(addresses[0].Value(), 0x62u);
}

} // namespace
