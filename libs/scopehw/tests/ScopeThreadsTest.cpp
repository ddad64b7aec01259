// The controller as a host drives it from two threads (libscopehw.so over usbport and simulated
// scopes): an acquisition worker applies settings, arms, polls, reads and stops while the GUI
// thread reads the instruments' numbered parameters and data blocks, as the window does while it
// starts and refreshes its panels. Run under ThreadSanitizer, which sees any unguarded access to
// the register images and the kept status.
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/tests/ScopeTestSettings.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/TimeFactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace DsoHwOrdinal;

template <typename F> F ord(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

TEST(ScopeThreads, ParameterReadsBesideAnAcquiringWorkerSeeWholeImages)
{
    // One instrument: the scan of two or more brings them up in pool tasks, whose waits the
    // thread checker cannot see into.
    ScopeBench bench;
    QList<QString> names{QStringLiteral("ZS-TH01")};
    sim::SimScope::Options o = ScopeBench::scope(500, "ZS-TH01");
    o.controller.storeMode = 1;
    o.logicProbe = true;
    bench.plug(o);
    DsoHwCtrl ctrl{QString()};
    ASSERT_EQ(ord<DevList>(kScanDevices)(&ctrl).size(), 1);
    ASSERT_EQ(ord<Open>(kOpenDevices)(&ctrl, names), 1);
    ASSERT_TRUE(ord<Apply>(kApplySettings)(&ctrl, scopetest::ChannelSettings(4, {0, 1})));
    ASSERT_TRUE(ord<RunFn>(kRun)(&ctrl, 1));

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::thread worker([&] {
        for (int round = 0; !stop.load(); ++round) {
            // Two channels on, then four: each arm sends another image.
            ord<Apply>(kApplySettings)(&ctrl, round % 2 ? scopetest::ChannelSettings(4, {0, 1, 2, 3}) : scopetest::ChannelSettings(4, {0, 1}));
            ord<RunFn>(kRun)(&ctrl, round == 0 ? 1 : 0);
            if (ord<Count>(kGetAcqStatus)(&ctrl) == 4 && ord<Read>(kReadWaveform)(&ctrl, 1)->dataPresent)
                ++reads;
            if (round % 3 == 2)
                ord<Flag>(kStop)(&ctrl);
        }
    });

    const auto param = ord<DevParam>(kGetDeviceParam);
    const auto data = ord<DevData>(kGetDeviceData);
    int seen = 0;
    // A worker that stops reading ends the test by the deadline rather than hanging it.
    const auto deadline = std::chrono::steady_clock::now() + jx::test::HangGuard();
    while (reads.load() < 20 && std::chrono::steady_clock::now() < deadline) {
        for (int dev = 0; dev < 1; ++dev) {
            int64_t mask = -1, analog = -1, model = -1, clock = -1, bits = -1;
            EXPECT_TRUE(param(&ctrl, dev, 8, &mask));
            EXPECT_TRUE(param(&ctrl, dev, 3, &analog));
            EXPECT_TRUE(param(&ctrl, dev, 11, &bits));
            EXPECT_TRUE(param(&ctrl, dev, 0x3060, &model));
            EXPECT_TRUE(param(&ctrl, dev, 4101, &clock));
            // The sent image is one of the two the worker sends (each read sees one whole; the
            // worker may arm the other between two reads).
            EXPECT_TRUE(mask == 0x3 || mask == 0xF) << mask;
            EXPECT_TRUE(analog == 2 || analog == 4) << analog;
            EXPECT_GT(bits, 0);
            EXPECT_EQ(model, 18);
            EXPECT_EQ(clock, 0);
            _DEV_INFO info;
            EXPECT_TRUE(data(&ctrl, dev, 0x1110, &info));
            EXPECT_EQ(info.name, names[dev]);
            QString pod;
            EXPECT_TRUE(data(&ctrl, dev, 0x1111, &pod));
            EXPECT_EQ(pod, QStringLiteral("ZLP16-2G"));
            ++seen;
        }
    }
    stop = true;
    worker.join();
    ord<Flag>(kStop)(&ctrl);
    EXPECT_GE(reads.load(), 20);
    EXPECT_GT(seen, 0);
}

} // namespace
