// End to end in one process: a protocol-analyser window on a simulated analyser switches to CAN
// in its protocol settings dialog (the CAN page shown and confirmed, the CAN filter widget in
// the filter panel), then captures the CAN capture words the analyser serves: a base and an
// extended data frame, a remote frame, an FD frame and a frame with a CRC error.
#include "apps/mixscope/protocol/modules/can/CANModule.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/tests/CANBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simcan_test {
namespace {

using pasimtest::ShownRecord;
namespace P = CANParamBlock;

class SimCANCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimCANCapture() : SimProtocolCapture(P::kProtocolId, &RegisterCanModule, "CAN") {}
};

TEST_F(SimCANCapture, CanChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    cantest::BusWords bus = cantest::DemoCapture();
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cCANSetDlg", "CANFilterWidget"));

    uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, bus.stream.Words());
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0].cells[0].toInt(), 0);
    EXPECT_EQ(expected[0].cells[1].toInt(), 0x123);
    EXPECT_EQ(expected[1].cells[0].toInt(), 1);
    EXPECT_EQ(expected[1].cells[1].toInt(), 0x1ABCDE12);
    EXPECT_EQ(expected[2].cells[0].toInt(), 2);
    EXPECT_EQ(expected[3].cells[2].toUInt(), 32u);
    EXPECT_EQ(expected[3].cells[7].toString(), QStringLiteral("SC:5"));
    EXPECT_EQ(expected[4].cells[6].toString(), QStringLiteral("CRC"));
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
    window->grab().save(folder + QStringLiteral("/can_window.png"));
}

} // namespace
} // namespace pawindow_simcan_test
