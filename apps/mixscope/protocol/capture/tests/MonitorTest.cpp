// Monitor mode on the stand-in run time: the wait (ended by the window, or by the device
// reporting its memory full), the transfer of the device memory in 4 MiB reads with the
// information header cut from the first block only where the block holds it, the limits of
// the transfer (none for a memory size of 0, which divides nothing), and the decode after it.
#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"
#include "testing/TimeFactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace pacapture_test {
namespace {

constexpr uint32_t kTag = 0x96946217u;

std::vector<uint8_t> data(size_t n, uint8_t seed)
{
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(seed + (i % 200));
    return b;
}

std::vector<uint8_t> withTagAt(std::vector<uint8_t> b, size_t at)
{
    if (at + 4 <= b.size())
        std::memcpy(b.data() + at, &kTag, 4);
    return b;
}

struct MonitorCase
{
    const char *name;
    bool waitTrigger;
    int fwResult;                        // GetFwConfig's answer (negative: no trigger condition)
    int memoryMiB;
    uint32_t amountUnits;                // captured amount in 64-byte units
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<uint8_t> expected;       // what reaches the work file and the module
    int blocksLeft;                      // reads never made
};

class Monitor : public StandInWorld, public ::testing::WithParamInterface<MonitorCase>
{
};

TEST_P(Monitor, TransfersTheDeviceMemoryAndDecodesItAfterwards)
{
    const MonitorCase &c = GetParam();
    moduleRecord().fwConfigResult = c.fwResult;
    RecordingMonitor monitor;
    monitor.memoryMiB = c.memoryMiB;
    monitor.waitTrigger = c.waitTrigger;
    monitor.deviceBytes = int64_t(c.memoryMiB) * 1048576;
    // The firmware information: valid, the amount captured, complete.
    uint8_t fw[1024] = {};
    for (int i = 0; i < 8; ++i)
        std::memcpy(fw + 4 * i, &kTag, 4);
    std::memcpy(fw + 40, &c.amountUnits, 4);
    const uint16_t write = 1;
    std::memcpy(fw + 44, &write, 2);
    fw[48] = 1;
    standIn.setBytes("laReadFWInfo", 0, fw, 1024);
    for (const auto &b : c.blocks)
        standIn.queueBytes("laRead", 0, b.data(), int32_t(b.size()));

    static const int slotList[2] = {0, -1};
    auto *cap = new PACapture(slotList, 1, &session, nullptr, PACapture::kMonitor, nullptr, &monitor);
    start(cap);
    if (!c.waitTrigger) {
        // Waiting for stop: the window ends the wait (the monitor page's Stop).
        const auto deadline = std::chrono::steady_clock::now() + jx::test::HangGuard();
        while (monitor.statusCalls.load() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(monitor.statusCalls.load(), 2);   // "Preparing...", then the waiting pass
        cap->EndMonitorWait();
        EXPECT_GE(cap->MonitorPhase(), 2);
    }
    ASSERT_TRUE(join());
    EXPECT_EQ(cap->MonitorPhase(), 4);
    EXPECT_FALSE(cap->IsMonitorTransferring());
    EXPECT_EQ(standIn.queuedCount("laRead", 0), c.blocksLeft);
    EXPECT_EQ(moduleRecord().bytes(), c.expected);
    EXPECT_EQ(monitor.transferred.load(), int64_t(c.expected.size()));
    if (c.memoryMiB == 0) {
        EXPECT_EQ(cap->MonitorProgress(), 0);
    }
    const auto calls = standIn.calls();
    const auto has = [&calls](const std::string &s) { return std::find(calls.begin(), calls.end(), s) != calls.end(); };
    EXPECT_TRUE(has("laStop(0)"));
    if (c.waitTrigger && c.fwResult < 0) {
        EXPECT_TRUE(monitor.noTrigger.load());
        EXPECT_TRUE(has("paSetDDRParam(0,0,1)"));
        EXPECT_TRUE(has("laSetTrigState(0,0)"));
        ASSERT_FALSE(monitor.statuses.empty());
        EXPECT_EQ(monitor.statuses.back(), 5);   // "Device memory full..."
        EXPECT_EQ(monitor.runs, (std::vector<bool>{true, false}));
    } else {
        EXPECT_TRUE(has("laSetTrigPos(0," + std::to_string(c.memoryMiB) + ",99,0)"));
    }
    delete capture;
    capture = nullptr;
}

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<uint8_t> tail(const std::vector<uint8_t> &b, size_t from) { return {b.begin() + from, b.end()}; }

const auto kA = data(2048, 1), kB = data(100, 50), kC = data(4096, 7), kD = data(4096, 9);
const auto kHeadFirst = withTagAt(data(2048, 1), 0), kHeadSecond = withTagAt(data(2048, 1), 512);
const auto kShortHead = withTagAt(data(600, 3), 512);

INSTANTIATE_TEST_SUITE_P(
    Transfer, Monitor,
    ::testing::Values(
        MonitorCase{"HeaderInTheFirstHalf", false, 4, 1, 16384, {kHeadFirst, kB}, cat({tail(kHeadFirst, 1024), kB}), 0},
        MonitorCase{"HeaderInTheSecondHalf", false, 4, 1, 16384, {kHeadSecond, kB}, cat({tail(kHeadSecond, 1536), kB}),
                    0},
        MonitorCase{"NoHeader", false, 4, 1, 16384, {kA, kB}, cat({kA, kB}), 0},
        // The header test needs the bytes it reads; a block shorter than the skip writes nothing.
        MonitorCase{"BlockShorterThanTheSkip", false, 4, 1, 16384, {kShortHead, kB}, kB, 0},
        MonitorCase{"BlockShorterThanTheTest", false, 4, 1, 16384, {data(3, 5), kB}, cat({data(3, 5), kB}), 0},
        // A memory size of 0: progress 0 and the transfer ends at the first empty read.
        MonitorCase{"MemorySize0", false, 4, 0, 0, {kC, kD}, cat({kC, kD}), 0},
        MonitorCase{"EndsAtTheExpectedSize", false, 4, 1, 64, {kC, kD}, kC, 1},
        MonitorCase{"EndsAtTheMemorySize", false, 4, 1, 1u << 20, {data(1048576, 2), kD}, data(1048576, 2), 1},
        MonitorCase{"NoTriggerConditionFillsTheMemory", true, -4, 1, 16384, {kA}, kA, 0}),
    [](const ::testing::TestParamInfo<MonitorCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace pacapture_test
