// End to end in one process: a protocol-analyser window on a simulated analyser switches to MIPI
// SPMI in its protocol settings dialog (the SPMI page shown and confirmed, the SPMI filter widget
// in the filter panel), then captures the SPMI capture words the analyser serves: a register
// write and read, an extended register write, a register 0 write and a reset without
// acknowledge.
#include "apps/mixscope/protocol/modules/spmi/SPMIModule.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/modules/spmi/tests/SPMIBusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

namespace pawindow_simspmi_test {
namespace {

namespace P = SPMIParamBlock;

class SimSPMICapture : public pasimtest::SimProtocolCapture
{
protected:
    SimSPMICapture() : SimProtocolCapture(P::kProtocolId, &RegisterSpmiModule, "SPMI") {}
};

const pasimtest::SimCaptureRow kSPMIRow =
    pasimtest::SimCaptureRow("cSPMISetDlg", "cSPMIFilterWidget", "spmi_window.png")
        .Served(pasimtest::DemoCaptureWords(&spmitest::DemoCapture))
        .Decoded(5, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("MPL0"));
            EXPECT_EQ(expected[0].cells[1].toString(), QStringLiteral("RW"));
            EXPECT_EQ(expected[0].cells[2].toString(), QStringLiteral("SA(3)"));
            EXPECT_EQ(expected[2].cells[0].toString(), QStringLiteral("SA(7)"));
            EXPECT_EQ(expected[2].cells[4].toString(), QStringLiteral("1(2)"));
            EXPECT_EQ(expected[3].cells[1].toString(), QStringLiteral("R0W"));
            EXPECT_EQ(expected[4].cells[6].toString(), QStringLiteral("NACK"));
            EXPECT_EQ(expected[4].flags, 0);
        });

TEST_F(SimSPMICapture, SpmiChosenInTheProtocolDialogShowsTheSequencesTheAnalyserServes)
{
    RunRow(kSPMIRow);
}

} // namespace
} // namespace pawindow_simspmi_test
