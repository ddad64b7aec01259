// Calls on the host's thread that meet the queue thread of a running capture: link checks while
// the thread refreshes the device's presence, and a device search while the thread reads through
// the USB list. The faults here are data races, which the ThreadSanitizer pass shows; in a plain
// build the tests check what the host is told.
#include "libs/acqlink/readqueue/tests/StreamLibrary.h"

#include <gtest/gtest.h>

namespace {

struct HostCallsDuringRead : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded());
        dev = lib.connect(313, 3);
        ASSERT_TRUE(dev);
        sim::SimStreamPlan plan;
        plan.totalBytes = 64ull << 20;
        plan.bytesPerSecond = 32ull << 20;
        dev->setPlan(plan);
    }

    StreamLibrary lib;
    std::shared_ptr<sim::SimStreamAnalyser> dev;
};

} // namespace

TEST_F(HostCallsDuringRead, LinkChecksNeverSeeTheDeviceMissingWhileItsPresenceIsRefreshed)
{
    // The queue thread refreshes the presence as it starts the capture.
    ASSERT_EQ(lib.paInitReadQueue(0, 64, 4096), 1);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(lib.paIsConnectDev(0), 0) << "check " << i;
        uint8_t *block = nullptr;
        int32_t length = 0;
        ASSERT_EQ(lib.paReadQueueData(0, &block, &length), 1) << "take " << i;
    }
    lib.paCloseReadQueue(0);
}

TEST_F(HostCallsDuringRead, DeviceSearchKeepsTheListTheReaderUses)
{
    ASSERT_EQ(lib.paInitReadQueue(0, 64, 4096), 1);
    int blocks = 0;
    for (int empty = 0; blocks < 8 && empty < 2000;) {
        uint8_t *block = nullptr;
        int32_t length = 0;
        ASSERT_EQ(lib.paReadQueueData(0, &block, &length), 1);
        block ? ++blocks : ++empty;
    }
    ASSERT_EQ(blocks, 8);   // the capture runs
    // Each search lists the one instrument while the queue thread goes on reading through the list.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lib.DevFind(), 1) << "search " << i;
    lib.paCloseReadQueue(0);
    EXPECT_EQ(lib.paReadQueueDataCnt(0), 0);
}
