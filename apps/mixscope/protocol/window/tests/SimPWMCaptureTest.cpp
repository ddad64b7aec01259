// End to end in one process: a protocol-analyser window on a simulated analyser switches to PWM
// in its protocol settings dialog (the PWM page shown and confirmed, the PWM filter widget in
// the filter panel); the window then shows a chart in place of its record tables, and a capture
// of a line with a rising and falling duty cycle draws the same points a lone decode makes.
#include "apps/mixscope/protocol/modules/pwm/PWMModule.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/protocol/modules/pwm/tests/PWMLines.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/widgets/charts/GraphSeries.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "apps/mixscope/widgets/charts/JxGraphicView.h"
#include "common/stream/jXDataStream.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>
#include <QTableView>
#include <QThread>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pawindow_simpwm_test {
namespace {

namespace P = PWMParamBlock;
using pwmtest::Point;

class SimPWMCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimPWMCapture() : SimProtocolCapture(P::kProtocolId, &RegisterPWMModule, "PWM") {}
};

// The points a session of its own makes of the words with the block.
std::vector<Point> decodedAlone(const uint8_t *param, const std::vector<uint32_t> &words)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(P::kProtocolId), 1);
    EXPECT_TRUE(session.SetParamBlock(param));
    JxGraphicContainer chart;
    EXPECT_TRUE(session.AttachChart(&chart));
    std::vector<uint32_t> copy = words;
    session.RunProtocolDecode(reinterpret_cast<const uint8_t *>(copy.data()), int64_t(copy.size() * 4), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    return pwmtest::PointsOf(chart.GetSeriesList(0).value(0));
}

TEST_F(SimPWMCapture, PWMChosenInTheProtocolDialogShowsItsChart)
{
    // PWM #1 on input 0 as the page's defaults leave it, 1 MHz; input 23 high from the start.
    pwmtest::Lines l;
    l.High(23, 0, 100);
    std::vector<uint64_t> highs;
    for (int i = 0; i < 40; ++i)
        highs.push_back(uint64_t(20 + (i < 20 ? i : 40 - i) * 8));
    l.Pulse(0, 100, 200, highs, 40);
    patest::CaptureStreamWriter w = l.Words();
    w.IdleWide(200000);

    OpenWindowServing(w.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cPWMSetDlg", "PWMFilterWidget"));
    EXPECT_EQ(window->DisplayKind(), 1) << "the block's chart display byte chooses the chart";
    ASSERT_TRUE(window->GraphicContainer());
    EXPECT_TRUE(window->GraphicContainer()->isVisible());
    EXPECT_FALSE(window->findChild<QTableView *>("tableView")->isVisible());

    const uint8_t *param = window->Session()->GetParamData();
    const std::vector<Point> expected = decodedAlone(param, w.Words());
    ASSERT_EQ(expected.size(), 40u);

    ActAsRealDevice();
    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    // The capture made a new chart for its points.
    JxGraphicContainer *chart = window->GraphicContainer();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->ViewCount(), 1);
    GraphSeries *series = chart->GetSeriesList(0).value(0);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->GetName(), QStringLiteral("PWM #1"));
    ASSERT_TRUE(WaitUntil([&] { return series->TotalCount() >= expected.size(); }))
        << series->TotalCount() << " points while capturing";
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());
    QCoreApplication::processEvents();

    const std::vector<Point> shown = pwmtest::PointsOf(series);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(shown[i].y, expected[i].y) << i;
    }
    EXPECT_TRUE(chart->isVisible());
    chart->GetView(0)->ShowLastPoints(40);

    SaveWindowPicture("pwm_window.png");

    // Saved with its chart and opened again: the chart comes back with its points, and the
    // module draws into the series it brought.
    window->SetFileNameOnly(QStringLiteral("pwm.MSW"));
    QByteArray saved;
    {
        jXDataStream out(&saved, QIODevice::WriteOnly);
        ASSERT_TRUE(window->SaveToStream(&out, false, false, -1, -1, nullptr));
        ASSERT_TRUE(out.finish());
    }
    window->ClearGraphicItem();
    window->SetDisplayKind(false);
    // Read on a worker, as the main window's busy dialog does, the window's thread running its
    // events: the container is made on the window's thread.
    bool loaded = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        jXDataStream in(&saved, QIODevice::ReadOnly);
        loaded = window->LoadFromStream(&in, false);
    }));
    worker->start();
    ASSERT_TRUE(WaitUntil([&] { return worker->isFinished(); }));
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(window->GraphicContainer());
    EXPECT_EQ(window->GraphicContainer()->thread(), window->thread());
    EXPECT_EQ(window->DisplayKind(), 1);
    ASSERT_TRUE(window->FinishFileLoad());
    JxGraphicContainer *back = window->GraphicContainer();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->ViewCount(), 1);
    GraphSeries *restored = back->GetSeriesList(0).value(0);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->GetName(), QStringLiteral("PWM #1"));
    const std::vector<Point> reread = pwmtest::PointsOf(restored);
    ASSERT_EQ(reread.size(), shown.size());
    for (size_t i = 0; i < reread.size(); ++i)
        EXPECT_EQ(reread[i].x, shown[i].x) << i;
    auto *pwm = static_cast<cPWMParam *>(window->Session()->m_pParam.get());
    EXPECT_EQ(pwm->Chart().Series(0), restored);
}

} // namespace
} // namespace pawindow_simpwm_test
