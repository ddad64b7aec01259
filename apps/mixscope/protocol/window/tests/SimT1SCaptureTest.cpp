// End to end in one process: a protocol-analyser window on a simulated analyser switches to
// 10BASE-T1S in its protocol settings dialog (its page shown and confirmed, its filter widget in
// the filter panel), then captures the front end's capture words the analyser serves: an IPv4
// frame, a BEACON and a plain frame.
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SModule.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/tests/XBaseT1SBusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

namespace pawindow_simt1s_test {
namespace {

namespace P = XBaseT1SParamBlock;

class SimT1SCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimT1SCapture() : SimProtocolCapture(P::kProtocolId, &RegisterXBaseT1SModule, "10BASE-T1S") {}
};

const pasimtest::SimCaptureRow kT1SRow =
    pasimtest::SimCaptureRow("cXBaseT1SSetDlg", "XBaseT1SFilterWidget", "t1s_window.png")
        .Served(pasimtest::DemoCaptureWords(&t1stest::DemoCapture))
        .Decoded(3, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("01-23-45-67-89-AB"));
            EXPECT_EQ(expected[0].cells[3].toString(), QStringLiteral("10.0.0.1"));
            EXPECT_EQ(expected[0].cells[4].toString(), QStringLiteral("192.168.1.10"));
            EXPECT_EQ(expected[1].cells[10].toString(), QStringLiteral("BEACON (0x08)"));
            EXPECT_EQ(expected[2].cells[3].toString(), QStringLiteral("---"));
        });

TEST_F(SimT1SCapture, T1SChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    RunRow(kT1SRow);
}

} // namespace
} // namespace pawindow_simt1s_test
