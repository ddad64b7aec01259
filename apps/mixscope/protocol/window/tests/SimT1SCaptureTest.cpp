// End to end in one process: a protocol-analyser window on a simulated analyser switches to
// 10BASE-T1S in its protocol settings dialog (its page shown and confirmed, its filter widget in
// the filter panel), then captures the front end's capture words the analyser serves: an IPv4
// frame, a BEACON and a plain frame.
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SModule.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/tests/XBaseT1SBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simt1s_test {
namespace {

using pasimtest::ShownRecord;
namespace P = XBaseT1SParamBlock;

class SimT1SCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimT1SCapture() : SimProtocolCapture(P::kProtocolId, &RegisterXBaseT1SModule, "10BASE-T1S") {}
};

TEST_F(SimT1SCapture, T1SChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    t1stest::BusWords bus = t1stest::DemoCapture();
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cXBaseT1SSetDlg", "XBaseT1SFilterWidget"));

    uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, bus.stream.Words());
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("01-23-45-67-89-AB"));
    EXPECT_EQ(expected[0].cells[3].toString(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(expected[0].cells[4].toString(), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(expected[1].cells[10].toString(), QStringLiteral("BEACON (0x08)"));
    EXPECT_EQ(expected[2].cells[3].toString(), QStringLiteral("---"));

    std::vector<ShownRecord> shown;
    QStringList markers;
    Capture(expected.size(), shown, markers);
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/t1s_window.png"));
}

} // namespace
} // namespace pawindow_simt1s_test
