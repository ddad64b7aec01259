// End to end in one process: a protocol-analyser window on a simulated analyser switches to SVID
// in its protocol settings dialog (the SVID page shown and confirmed, the SVID filter widget in
// the filter panel), then captures the SVID capture words the analyser serves: a SetVID-fast, a
// PROTOCOL_ID read, a SetPS, a SetRegADR, a STATUS1 read without acknowledge and a SetWP.
#include "apps/mixscope/protocol/modules/svid/SVIDModule.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/modules/svid/tests/SVIDBusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

namespace pawindow_simsvid_test {
namespace {

namespace P = SVIDParamBlock;

class SimSVIDCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimSVIDCapture() : SimProtocolCapture(P::kProtocolId, &RegisterSvidModule, "SVID") {}
};

const pasimtest::SimCaptureRow kSVIDRow =
    pasimtest::SimCaptureRow("cSVIDSetDlg", "SVIDFilterWidget", "svid_window.png")
        .Served(pasimtest::DemoCaptureWords(&svidtest::DemoCapture))
        .Decoded(6, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("0"));
            EXPECT_EQ(expected[0].cells[1].toInt(), 9);   // SetVID-fast(01h)
            EXPECT_EQ(expected[0].cells[2].toString(), QStringLiteral("1.000V (97h)"));
            EXPECT_EQ(expected[1].cells[3].toString(), QStringLiteral("VR12.0,IMVP7 (01h)"));
            EXPECT_EQ(expected[4].cells[4].toInt(), 1);   // NAK(1)
            EXPECT_EQ(expected[5].cells[2].toString(), QStringLiteral("WP3; Slew Rate: Slow; Alert# (2Bh)"));
        });

TEST_F(SimSVIDCapture, SvidChosenInTheProtocolDialogShowsTheTransactionsTheAnalyserServes)
{
    RunRow(kSVIDRow);
}

} // namespace
} // namespace pawindow_simsvid_test
