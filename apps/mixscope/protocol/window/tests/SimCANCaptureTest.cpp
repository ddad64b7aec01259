// End to end in one process: a protocol-analyser window on a simulated analyser switches to CAN
// in its protocol settings dialog (the CAN page shown and confirmed, the CAN filter widget in
// the filter panel), then captures the CAN capture words the analyser serves: a base and an
// extended data frame, a remote frame, an FD frame and a frame with a CRC error.
#include "apps/mixscope/protocol/modules/can/CANModule.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/tests/CANBusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

namespace pawindow_simcan_test {
namespace {

namespace P = CANParamBlock;

class SimCANCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimCANCapture() : SimProtocolCapture(P::kProtocolId, &RegisterCanModule, "CAN") {}
};

const pasimtest::SimCaptureRow kCANRow =
    pasimtest::SimCaptureRow("cCANSetDlg", "CANFilterWidget", "can_window.png")
        .Served(pasimtest::DemoCaptureWords(&cantest::DemoCapture))
        .Decoded(5, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[0].toInt(), 0);
            EXPECT_EQ(expected[0].cells[1].toInt(), 0x123);
            EXPECT_EQ(expected[1].cells[0].toInt(), 1);
            EXPECT_EQ(expected[1].cells[1].toInt(), 0x1ABCDE12);
            EXPECT_EQ(expected[2].cells[0].toInt(), 2);
            EXPECT_EQ(expected[3].cells[2].toUInt(), 32u);
            EXPECT_EQ(expected[3].cells[7].toString(), QStringLiteral("SC:5"));
            EXPECT_EQ(expected[4].cells[6].toString(), QStringLiteral("CRC"));
            EXPECT_EQ(expected[4].flags, 0);
        });

TEST_F(SimCANCapture, CanChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    RunRow(kCANRow);
}

} // namespace
} // namespace pawindow_simcan_test
