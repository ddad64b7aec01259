// End to end in one process: a protocol-analyser window on a simulated analyser switches to DUZ3
// in its protocol settings dialog (the DUZ3 page shown and confirmed, the DUZ3 filter widget in
// the filter panel), then captures the DUZ3 capture words the analyser serves: a VID packet, an
// acknowledgement, a register write, a telemetry stream of two regulators and a global command.
#include "apps/mixscope/protocol/modules/duz3/DUZ3Module.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/tests/DUZ3BusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

namespace pawindow_simduz3_test {
namespace {

namespace P = DUZ3ParamBlock;

class SimDUZ3Capture : public pasimtest::SimProtocolCapture
{
protected:
    SimDUZ3Capture() : SimProtocolCapture(P::kProtocolId, &RegisterDuz3Module, "DUZ3") {}
};

const pasimtest::SimCaptureRow kDUZ3Row =
    pasimtest::SimCaptureRow("cDUZ3SetDlg", "DUZ3FilterWidget", "duz3_window.png")
        .Served(pasimtest::DemoCaptureWords(&duz3test::DemoCapture))
        .Decoded(8, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[1].toInt(), 8);                                   // VID
            EXPECT_EQ(expected[0].cells[4].toString(), QStringLiteral("064"));
            EXPECT_EQ(expected[1].cells[7].toInt(), 21);                                  // COMP ACK (1)
            EXPECT_EQ(expected[2].cells[5].toString(), QStringLiteral("Reg. Offset (22)"));
            EXPECT_EQ(expected[6].cells[10].toString(), QStringLiteral("Completed Telemetry Stream"));
            EXPECT_EQ(expected[7].cells[10].toString(), QStringLiteral("Enable CRC Verification"));
        });

TEST_F(SimDUZ3Capture, Duz3ChosenInTheProtocolDialogShowsThePacketsTheAnalyserServes)
{
    RunRow(kDUZ3Row);
}

} // namespace
} // namespace pawindow_simduz3_test
