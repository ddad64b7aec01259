// End to end in one process: a protocol-analyser window on a simulated analyser switches to MIPI
// RFFE in its protocol settings dialog (the RFFE page shown and confirmed, the RFFE filter widget
// in the filter panel), then captures the RFFE capture words the analyser serves: a register
// write and read, an extended read, a masked write and a parity error.
#include "apps/mixscope/protocol/modules/rffe/RFFEModule.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/protocol/modules/rffe/tests/RFFEBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simrffe_test {
namespace {

using pasimtest::ShownRecord;
namespace P = RFFEParamBlock;

class SimRFFECapture : public pasimtest::SimProtocolCapture
{
protected:
    SimRFFECapture() : SimProtocolCapture(P::kProtocolId, &RegisterRffeModule, "RFFE") {}
};

TEST_F(SimRFFECapture, RffeChosenInTheProtocolDialogShowsTheSequencesTheAnalyserServes)
{
    rffetest::BusWords bus = rffetest::DemoCapture();
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cRFFESetDlg", "RFFEFilterWidget"));

    uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, bus.stream.Words());
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("Power Control Module 1 (5)"));
    EXPECT_EQ(expected[0].cells[1].toInt(), 3);
    EXPECT_EQ(expected[2].cells[0].toString(), QStringLiteral("Antenna Switch Module 1 (B)"));
    EXPECT_EQ(expected[3].cells[1].toInt(), 14);
    EXPECT_EQ(expected[4].cells[6].toString(), QStringLiteral("Parity Error"));
    EXPECT_EQ(expected[4].flags, 0);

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
    window->grab().save(folder + QStringLiteral("/rffe_window.png"));
}

} // namespace
} // namespace pawindow_simrffe_test
