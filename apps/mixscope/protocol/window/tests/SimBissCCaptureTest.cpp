// End to end in one process: a protocol-analyser window on a simulated analyser switches to BiSS-C
// in its protocol settings dialog (the BiSS-C page shown and confirmed, the BiSS-C filter widget
// in the filter panel), then captures the BiSS-C cycles the analyser serves: a register write, a
// three-byte read, a broadcast and an addressed command and an access without data.
#include "apps/mixscope/protocol/modules/bissc/BissCModule.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCParam.h"
#include "apps/mixscope/protocol/modules/bissc/tests/BissCBusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

namespace pawindow_simbissc_test {
namespace {

namespace P = BissCParamBlock;

class SimBissCCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimBissCCapture() : SimProtocolCapture(P::kProtocolId, &RegisterBissCModule, "BiSS-C") {}
};

const pasimtest::SimCaptureRow kBissCRow =
    pasimtest::SimCaptureRow("cBissCSetDlg", "BissCFilterWidget", "bissc_window.png")
        .Served(pasimtest::DemoCaptureWords(&bissctest::DemoCapture))
        .Decoded(5, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[2].toUInt(), 0x12u);                               // the write's address
            EXPECT_EQ(expected[0].cells[3].toUInt(), 1u);                                  // Write
            EXPECT_EQ(expected[1].cells[4].toByteArray().mid(1, 3), QByteArray("\x11\x22\x33"));
            EXPECT_EQ(expected[2].cells[6].toString(), QStringLiteral("IDL = 12; Broadcast Command;"));
            EXPECT_EQ(expected[3].cells[6].toString(), QStringLiteral("IDL = 21; Addressed Command; IDA = 3C"));
            EXPECT_EQ(expected[4].cells[3].toUInt(), 3u);                                  // Non-implement
        });

TEST_F(SimBissCCapture, BissCChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    RunRow(kBissCRow);
}

} // namespace
} // namespace pawindow_simbissc_test
