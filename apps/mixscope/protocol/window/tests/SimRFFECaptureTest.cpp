// End to end in one process: a protocol-analyser window on a simulated analyser switches to MIPI
// RFFE in its protocol settings dialog (the RFFE page shown and confirmed, the RFFE filter widget
// in the filter panel), then captures the RFFE capture words the analyser serves: a register
// write and read, an extended read, a masked write and a parity error.
#include "apps/mixscope/protocol/modules/rffe/RFFEModule.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/protocol/modules/rffe/tests/RFFEBusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

namespace pawindow_simrffe_test {
namespace {

namespace P = RFFEParamBlock;

class SimRFFECapture : public pasimtest::SimProtocolCapture
{
protected:
    SimRFFECapture() : SimProtocolCapture(P::kProtocolId, &RegisterRffeModule, "RFFE") {}
};

const pasimtest::SimCaptureRow kRFFERow =
    pasimtest::SimCaptureRow("cRFFESetDlg", "RFFEFilterWidget", "rffe_window.png")
        .Served(pasimtest::DemoCaptureWords(&rffetest::DemoCapture))
        .Decoded(5, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("Power Control Module 1 (5)"));
            EXPECT_EQ(expected[0].cells[1].toInt(), 3);
            EXPECT_EQ(expected[2].cells[0].toString(), QStringLiteral("Antenna Switch Module 1 (B)"));
            EXPECT_EQ(expected[3].cells[1].toInt(), 14);
            EXPECT_EQ(expected[4].cells[6].toString(), QStringLiteral("Parity Error"));
            EXPECT_EQ(expected[4].flags, 0);
        });

TEST_F(SimRFFECapture, RffeChosenInTheProtocolDialogShowsTheSequencesTheAnalyserServes)
{
    RunRow(kRFFERow);
}

} // namespace
} // namespace pawindow_simrffe_test
