// The decode thread and the GUI thread at once (also run under ThreadSanitizer): a capture
// decoded in blocks on a worker while the chart drains and paints on the GUI thread ends with
// the points a decode on the GUI thread makes.
#include "apps/mixscope/protocol/modules/pwm/PWMModule.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/protocol/modules/pwm/tests/PWMLines.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "apps/mixscope/widgets/charts/JxGraphicView.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace P = PWMParamBlock;
using namespace pwmtest;

namespace pwmthreadstest {

// Registers the module for each test and removes it again; googletest runs TearDown even when the
// assertion in SetUp fails.
struct PWMChartThreads : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(RegisterPWMModule()); }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
};

// Two channels over 4,000 periods, as capture words.
patest::CaptureStreamWriter lines()
{
    Lines l;
    l.High(23, 0, 100);
    std::vector<uint64_t> highs;
    // High times of 5, 7, up to 197 samples, all below the period of 200, so each period has its
    // own falling edge and the duty runs from 2.5 to 98.5 percent.
    for (int i = 0; i < 97; ++i)
        highs.push_back(uint64_t(5 + i * 2));
    l.Pulse(0, 100, 200, highs, 4000);
    l.Pulse(1, 150, 300, {100, 200}, 2600);
    return l.Words();
}

// Decodes the same words either way and returns the points of both series. The chart is declared
// after the session, so it is destroyed first.
std::vector<std::vector<Point>> decode(const patest::CaptureStreamWriter &w, bool onWorker)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(P::kProtocolId), 1);
    KeepChannels(session.GetParamData(), 0);
    UseChannel(session.GetParamData(), 0, 0);
    UseChannel(session.GetParamData(), 1, 1);
    JxGraphicContainer chart;
    chart.resize(600, 300);
    chart.show();
    EXPECT_TRUE(session.AttachChart(&chart));
    auto run = [&] {
        session.RunProtocolDecode(nullptr, 0, 3);
        const int64_t block = 4096 * 8;
        // Blocks of 32768 bytes, the last cut to what is left, between an empty opening call and
        // an empty closing one.
        for (int64_t at = 0; at < w.Length(); at += block)
            session.RunProtocolDecode(w.Data() + at, std::min(block, w.Length() - at), 2);
        session.RunProtocolDecode(nullptr, 0, 0);
    };
    if (onWorker) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            run();
            done = true;
        });
        // Draining and painting go on here while the worker is still adding points, which is the
        // overlap under test.
        while (!done) {
            QCoreApplication::processEvents();
            chart.GetView(0)->repaint();
        }
        worker.join();
        // The worker may end with points still queued, so the event loop runs on until they are
        // taken.
        EXPECT_TRUE(WaitUntilDrained(static_cast<cPWMParam *>(session.m_pParam.get())->Chart()));
    } else {
        run();
    }
    auto *param = static_cast<cPWMParam *>(session.m_pParam.get());
    // In the single-thread run no events were processed, so zero here also shows that points made
    // on the GUI thread do not wait in the queue.
    EXPECT_EQ(param->Chart().PendingCount(), 0u);
    std::vector<std::vector<Point>> out;
    for (int s = 0; s < 2; ++s)
        out.push_back(PointsOf(param->Chart().Series(s)));
    return out;
}

TEST_F(PWMChartThreads, PointsFromAWorkerEqualThoseOfTheGuiThread)
{
    const patest::CaptureStreamWriter w = lines();
    const auto alone = decode(w, false);
    // Fixed counts, one point per period, come first; otherwise two empty results would compare as
    // equal.
    ASSERT_EQ(alone[0].size(), 4000u);
    ASSERT_EQ(alone[1].size(), 2600u);
    const auto threaded = decode(w, true);
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(threaded[size_t(s)].size(), alone[size_t(s)].size()) << s;
        for (size_t i = 0; i < alone[size_t(s)].size(); ++i) {
            // Exact comparison, also for the doubles, as both runs do the same arithmetic on the
            // same words.
            ASSERT_EQ(threaded[size_t(s)][i].x, alone[size_t(s)][i].x) << s << " " << i;
            ASSERT_EQ(threaded[size_t(s)][i].y, alone[size_t(s)][i].y) << s << " " << i;
        }
    }
}

} // namespace pwmthreadstest
