// Calls on the host's thread that meet the queue thread of a running capture: link checks while
// the thread refreshes the device's presence, the trigger information while the thread files
// status blocks, and a device search while the thread reads through the USB list. The faults
// here are data races, which the ThreadSanitizer pass shows; a plain build checks what the host
// is told.
#include "libs/acqlink/readqueue/tests/StreamLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct HostCallsDuringRead : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(lib.loaded()); }

    // Connects an analyser into slot 0 and starts its read queue on a 64 MiB stream; a status
    // request goes out every 2 s of the USB clock.
    void startQueue(uint32_t model, int32_t family, uint64_t bytesPerSecond)
    {
        dev = lib.connect(model, family);
        ASSERT_TRUE(dev);
        sim::SimStreamPlan plan;
        plan.totalBytes = 64ull << 20;
        plan.bytesPerSecond = bytesPerSecond;
        dev->setPlan(plan);
        ASSERT_EQ(lib.paInitReadQueue(0, 64, 4096), 1);
    }

    StreamLibrary lib;
    std::shared_ptr<sim::SimStreamAnalyser> dev;
};

} // namespace

TEST_F(HostCallsDuringRead, LinkChecksNeverSeeTheDeviceMissingWhileItsPresenceIsRefreshed)
{
    // The queue thread refreshes the presence as it starts the capture.
    ASSERT_NO_FATAL_FAILURE(startQueue(313, 3, 32ull << 20));
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(lib.paIsConnectDev(0), 0) << "check " << i;
        uint8_t *block = nullptr;
        int32_t length = 0;
        ASSERT_EQ(lib.paReadQueueData(0, &block, &length), 1) << "take " << i;
    }
    lib.paCloseReadQueue(0);
}

TEST_F(HostCallsDuringRead, TriggerInformationIsReadWhileStatusBlocksArrive)
{
    // A protocol analyser, whose trigger information the host may ask for, streaming slowly
    // enough that a status block comes every few dozen blocks.
    ASSERT_NO_FATAL_FAILURE(startQueue(200, 1, 1ull << 20));
    // The host asks for the information again and again while the queue thread reads the next
    // 32 blocks, then takes them.
    uint8_t info[1024];
    for (int round = 0; round < 10; ++round) {
        for (int asked = 0; lib.paReadQueueDataCnt(0) < 32 && asked < 1000000; ++asked)
            ASSERT_EQ(lib.paGetInfo(0, PA_INFO_TRIGGER_INFO, info), 1);
        for (int taken = 0, empty = 0; taken < 32 && empty < 2000;) {
            uint8_t *block = nullptr;
            int32_t length = 0;
            ASSERT_EQ(lib.paReadQueueData(0, &block, &length), 1);
            block ? ++taken : ++empty;
        }
    }
    EXPECT_GE(dev->statusBlocksSent(), 3);
    ASSERT_EQ(lib.paGetInfo(0, PA_INFO_TRIGGER_INFO, info), 1);
    uint32_t tag = 0;
    std::memcpy(&tag, info, 4);
    EXPECT_EQ(tag, ACQLINK_STATUS_TAG);   // the last status block, whole
    lib.paCloseReadQueue(0);
}

TEST_F(HostCallsDuringRead, DeviceSearchKeepsTheListTheReaderUses)
{
    ASSERT_NO_FATAL_FAILURE(startQueue(313, 3, 32ull << 20));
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
